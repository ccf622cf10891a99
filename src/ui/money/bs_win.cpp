#include "ui/money/bs_win.h"

#include "platform/guarded.h"
#include "settings/catalogue.h"
#include "settings/keys/checkout.h"
#include "site/rules/label_fields.h"
#include "ui/money/money_widgets.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using merxly::settings::Settings;
using merxly::site::rules::kBillingLabelFields;
using merxly::site::rules::kLabelFieldHeight;
using merxly::site::rules::kShippingLabelFields;
using merxly::site::rules::LabelField;
using merxly::ui::widgets::placeAt;

namespace merxly::ui::money {

namespace {

namespace p = keys::prefs;
namespace sc = keys::shoppingcart;

const QString kIntro = QStringLiteral("This gives details about the items above. Just move your "
                                      "mouse over each item for more details.");

const char* const kBillingHelp[20] = {
    "Enable the billing options?",
    "Enable the billing name option",
    "Enable the billing address option",
    "Enable the billing city option",
    "Enable the billing state option",
    "Enable the billing zip option",
    "Enable the billing country option",
    "Enable the billing phone option",
    "Enable the billing fax option",
    "Enable the billing email option",
    "Enable the billing Credit Card 1 option",
    "Enable the billing Credit Card 2 option",
    "Enable the billing Credit Card 3 option",
    "Enable the billing Credit Card 4 option",
    "Enable the billing Checks option",
    "Enable the billing PO option",
    "Enable the billing Cash option",
    "Enable the billing bank Account option",
    "Enable the billing Company option",
    "Enable the billing Credit Card Password option",
};

QString member(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// A label field and the caption-less box of the same index just left of it,
// placed in the group from window coordinates.
void placePair(QGroupBox* group, const char* boxArray, const char* fieldArray,
               const LabelField& label) {
    const QPoint origin = group->geometry().topLeft();
    placeAt(new QCheckBox(group), member(boxArray, label.index),
            QRect(label.left - 22 - origin.x(), label.top - origin.y(), 20, kLabelFieldHeight));
    auto* field = placeAt(
        new widgets::EditSelectAllField(group), member(fieldArray, label.index),
        QRect(label.left - origin.x(), label.top - origin.y(), label.width, kLabelFieldHeight));
    field->setText(QLatin1String(label.designText));
}

} // namespace

BSWin::BSWin(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("BSWin"));
    setWindowTitle(QStringLiteral("Billing and Shipping Options"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(597, 485);
    setFont(systemFont(10));

    buildBillingGroup();
    buildShippingGroup();
    buildBottomRow();
    missing_ +=
        widgets::bindEnabling(*this, {{QStringLiteral("fBI(19)"), {QStringLiteral("fCCPassText")}},
                                      {QStringLiteral("fBI(0)"), {QStringLiteral("fBIHeadText")}},
                                      {QStringLiteral("fSI(0)"), {QStringLiteral("fSIHeadText")}}});

    connectHoverHelp();

    bindings_.emplace(*this, bindingRows());
    missing_ += bindings_->missingControls();
    platform::guarded(QStringLiteral("error on opening billing and shipping window"), false,
                      [this] {
                          bindings_->loadAll(settings_);
                          return true;
                      });
    edits_ = new widgets::EditGuard(*this);
}

// The billing boxes and their captions, and the payment fields.
void BSWin::buildBillingGroup() {
    auto* billing = placeAt(new QGroupBox(QStringLiteral("Billing Options"), this),
                            QStringLiteral("GroupBoxx(0)"), QRect(6, 6, 585, 304));
    billing->setFont(systemFont());
    const auto inBilling = [billing](int left, int top, int width, int height) {
        return QRect(left - 6, top - 6, width, height);
    };
    auto* include = placeAt(new QCheckBox(QStringLiteral("Include"), billing),
                            QStringLiteral("fBI(0)"), inBilling(16, 30, 80, 20));
    include->setChecked(true);
    placeAt(new QLineEdit(billing), QStringLiteral("fBIHeadText"), inBilling(100, 30, 200, 20))
        ->setText(QStringLiteral("Billing Information"));
    for (const LabelField& label : kBillingLabelFields)
        placePair(billing, "fBI", "fBIText", label);
    placeLabel(billing, QStringLiteral("StaticText1"),
               QStringLiteral("(enter how to find this number below)."),
               inBilling(304, 185, 270, kLabelFieldHeight));
    placeAt(new widgets::EditSelectAllArea(billing), QStringLiteral("fCCPassText"),
            inBilling(81, 208, 490, 44))
        ->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeAt(new QLineEdit(billing), QStringLiteral("fBIpmText"), inBilling(16, 258, 150, 20))
        ->setText(QStringLiteral("Payment Method"));
    placeLabel(billing, QStringLiteral("StaticText2"),
               QStringLiteral("- the group heading for payment options on the checkout page"),
               inBilling(172, 258, 400, 20));
    placeAt(new QLineEdit(billing), QStringLiteral("fBIptText"), inBilling(81, 284, 150, 20))
        ->setText(QStringLiteral("Payment Type"));
    placeAt(new QLineEdit(billing), QStringLiteral("fbiCCNText"), inBilling(238, 284, 160, 20))
        ->setText(QStringLiteral("Credit Card Number"));
    placeAt(new QLineEdit(billing), QStringLiteral("fBIcceText"), inBilling(405, 284, 170, 20))
        ->setText(QStringLiteral("Credit Card Expiration date"));
}

void BSWin::buildShippingGroup() {
    auto* shipping = placeAt(new QGroupBox(QStringLiteral("Shipping Options"), this),
                             QStringLiteral("GroupBoxx(1)"), QRect(6, 314, 585, 130));
    shipping->setFont(systemFont());
    const auto inShipping = [](int left, int top, int width, int height) {
        return QRect(left - 6, top - 314, width, height);
    };
    placeAt(new QCheckBox(QStringLiteral("Include"), shipping), QStringLiteral("fSI(0)"),
            inShipping(16, 336, 80, 20))
        ->setChecked(true);
    placeAt(new QLineEdit(shipping), QStringLiteral("fSIHeadText"), inShipping(100, 336, 200, 20))
        ->setText(QStringLiteral("Shipping Information"));
    placeAt(new QCheckBox(shipping), QStringLiteral("fSISameBI"),
            inShipping(59, 364, 20, kLabelFieldHeight));
    placeAt(new widgets::EditSelectAllField(shipping), QStringLiteral("fSISameBIText"),
            inShipping(81, 364, 215, kLabelFieldHeight))
        ->setText(QStringLiteral("Same as billing address"));
    for (const LabelField& label : kShippingLabelFields)
        placePair(shipping, "fSI", "fSIText", label);
}

// Cancel, the help line and Save.
void BSWin::buildBottomRow() {
    auto* cancel = placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                           QStringLiteral("CancelButton1"), QRect(10, 454, 80, 24));
    msgText_ = placeLabel(this, QStringLiteral("msgText"), kIntro, QRect(100, 448, 397, 34));
    msgText_->setWordWrap(true);
    msgText_->setAlignment(Qt::AlignCenter);
    auto* save = placeAt(new QPushButton(QStringLiteral("Save"), this),
                         QStringLiteral("SaveButton1"), QRect(507, 454, 80, 24));
    for (QPushButton* button : {cancel, save}) {
        button->setFont(systemFont());
        button->setAutoDefault(false);
    }
    save->setDefault(true);
    clickOnReturn(*this, *save);
    connect(cancel, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });
}

void BSWin::connectHoverHelp() {
    // The help line: boxes explain themselves, the first label of each
    // block and the other fields empty it, the other labels leave it.
    const QString empty;
    QList<Hover> hovers;
    for (int i = 0; i < 20; ++i)
        hovers.append({member("fBI", i), QString::fromUtf8(kBillingHelp[i]), empty});
    hovers.append({QStringLiteral("fBIHeadText"),
                   QStringLiteral("Enter Text for the billing information header. This will show "
                                  "up on the checkout page"),
                   empty});
    for (int i = 1; i <= 19; ++i)
        hovers.append({member("fBIText", i), i == 1 ? std::optional(empty) : std::nullopt, empty});
    for (int i = 0; i <= 8; ++i)
        hovers.append({member("fSI", i), i == 1 ? std::optional(empty) : std::nullopt, empty});
    for (int i = 1; i <= 8; ++i)
        hovers.append(
            {member("fSIText", i), i == 1 ? std::optional(empty) : std::nullopt, std::nullopt});
    for (const char* name : {"SaveButton1", "CancelButton1", "fCCPassText", "fSISameBIText",
                             "fSIHeadText", "fBIptText", "fbiCCNText", "fBIcceText", "fBIpmText"})
        hovers.append({QLatin1String(name), empty, empty});
    missing_ += connectHovers(*this, *msgText_, hovers);
}

QList<widgets::SettingBinding> BSWin::bindingRows() {
    namespace bind = widgets::bind;
    QList<widgets::SettingBinding> rows = {
        bind::checkBox(QStringLiteral("fSISameBI"), p::SISameBI),
        bind::text(QStringLiteral("fSISameBIText"), sc::SISameBIText),
        bind::checkBox(QStringLiteral("fBI(0)"), p::BI[0]),
        bind::checkBox(QStringLiteral("fSI(0)"), p::SI[0]),
        bind::text(QStringLiteral("fCCPassText"), sc::CCPassText),
    };
    for (int i = 1; i < p::BI.count(); ++i) {
        rows.append(bind::checkBox(member("fBI", i), p::BI[i]));
        rows.append(bind::text(member("fBIText", i), sc::BIText[i]));
    }
    for (int i = 1; i < p::SI.count(); ++i) {
        rows.append(bind::checkBox(member("fSI", i), p::SI[i]));
        rows.append(bind::text(member("fSIText", i), sc::SIText[i]));
    }
    rows += {
        bind::text(QStringLiteral("fBIHeadText"), sc::BIHeadText),
        bind::text(QStringLiteral("fSIHeadText"), sc::SIHeadtext),
        bind::text(QStringLiteral("fBIpmText"), sc::biPMText),
        bind::text(QStringLiteral("fBIcceText"), sc::BIcceText),
        bind::text(QStringLiteral("fbiCCNText"), sc::biccnText),
        bind::text(QStringLiteral("fBIptText"), sc::BIptText),
    };
    return rows;
}

void BSWin::SaveButton1_Action() {
    const bool saved = platform::guarded(
        QStringLiteral("error in Billing and shipping window close"), false, [this] {
            bindings_->saveAll(settings_);
            return true;
        });
    if (saved)
        close();
}

} // namespace merxly::ui::money
