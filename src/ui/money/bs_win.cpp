/*
 * Edits which billing and shipping fields the checkout has, and their captions. The constructor
 * builds the two groups and the bottom row, ties some fields to check boxes, connects the hover
 * help, then binds the controls to settings and loads them. After that, bindingRows is the single
 * map between controls and settings: Save writes through the same rows that were loaded. Box, text
 * and setting arrays share one index, where 0 is a group's Include box and the rest are label
 * fields. Most positions are written in window coordinates and converted to the group's own.
 */
#include "ui/money/bs_win.h"

#include "platform/guarded.h"
#include "settings/catalogue.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/checkout/checkout_texts.h"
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

// Entry i describes billingBoxes_[i]: entry 0 is the Include box and entry 19 the card password
// box. The order has to follow the label indexes, and the length has to match the loop in
// connectHoverHelp.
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

// Builds an object name with its index in brackets: member("fBI", 3) gives fBI(3).
QString member(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// A label field and the caption-less box of the same index just left of it,
// placed in the group from window coordinates, into the box and field
// arrays at that index.
void placePair(QGroupBox* group, const char* boxArray, QCheckBox** boxes, const char* fieldArray,
               QLineEdit** fields, const LabelField& label) {
    // A child is placed relative to its group, so the group's corner is taken off. In the shipping
    // group at (6, 314), a label at left 81, top 364 puts the field at (75, 50) and the box at 81
    // - 22 - 6 = 53. The box is 20 wide, which leaves a gap of 2 pixels.
    const QPoint origin = group->geometry().topLeft();
    // The index comes straight from the label table and is not checked against the array, so a new
    // table entry needs a slot in both arrays.
    boxes[label.index] =
        placeAt(new QCheckBox(group), member(boxArray, label.index),
                QRect(label.left - 22 - origin.x(), label.top - origin.y(), 20, kLabelFieldHeight));
    fields[label.index] = placeAt(
        new widgets::EditSelectAllField(group), member(fieldArray, label.index),
        QRect(label.left - origin.x(), label.top - origin.y(), label.width, kLabelFieldHeight));
    fields[label.index]->setText(QLatin1String(label.designText));
}

} // namespace

BSWin::BSWin(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("BSWin"));
    setWindowTitle(QStringLiteral("Billing and Shipping Options"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(597, 485);
    setFont(systemFont(10));

    // All controls have to exist before the steps that follow: the ties dereference the check
    // boxes, and the hover list and the binding rows take the control pointers as they are at that
    // moment.
    buildBillingGroup();
    buildShippingGroup();
    buildBottomRow();
    // Box 19 is created from the billing label table, not by name, so that table must contain
    // index 19 for this line to work.
    widgets::enableWith(*billingBoxes_[19], {ccPass_});
    widgets::enableWith(*billingBoxes_[0], {billingHead_});
    widgets::enableWith(*shippingBoxes_[0], {shippingHead_});

    connectHoverHelp();

    bindings_.emplace(*this, bindingRows());
    // connectHoverHelp has already added its own count, so this adds to missing_ instead of
    // setting it.
    missing_ += bindings_->missingControls();
    // The result is not used: if loading fails, the window still opens, with whatever the controls
    // hold at that point.
    platform::guarded(QStringLiteral("error on opening billing and shipping window"), false,
                      [this] {
                          bindings_->loadAll(settings_);
                          return true;
                      });
    // Created last, after the settings are in the controls. The Cancel button was connected
    // earlier, but its lambda reads edits_ only when clicked.
    edits_ = new widgets::EditGuard(*this);
}

// The billing boxes and their captions, and the payment fields.
void BSWin::buildBillingGroup() {
    auto* billing = placeAt(new QGroupBox(QStringLiteral("Billing Options"), this),
                            QStringLiteral("GroupBoxx(0)"), QRect(6, 6, 585, 304));
    billing->setFont(systemFont());
    // Takes off the corner of the group rectangle above: (16, 30) in the window becomes (10, 24)
    // in the group. If the group moves, the two sixes must change with it.
    const auto inBilling = [](int left, int top, int width, int height) {
        return QRect(left - 6, top - 6, width, height);
    };
    billingBoxes_[0] = placeAt(new QCheckBox(QStringLiteral("Include"), billing), member("fBI", 0),
                               inBilling(16, 30, 80, 20));
    billingBoxes_[0]->setChecked(true);
    billingHead_ =
        placeAt(new QLineEdit(billing), QStringLiteral("fBIHeadText"), inBilling(100, 30, 200, 20));
    // The texts set while building are starting values; loadAll runs afterwards over the bound
    // fields.
    billingHead_->setText(QStringLiteral("Billing Information"));
    // Fills the numbered pairs. The Include box at index 0 is made by hand above, since it has a
    // caption and a header field instead of a label text. The loops further down read the texts
    // from index 1 up, so the table has to cover 1 to 19.
    for (const LabelField& label : kBillingLabelFields)
        placePair(billing, "fBI", billingBoxes_, "fBIText", billingTexts_, label);
    placeLabel(billing, QStringLiteral("StaticText1"),
               QStringLiteral("(enter how to find this number below)."),
               inBilling(304, 185, 270, kLabelFieldHeight));
    ccPass_ = placeAt(new widgets::EditSelectAllArea(billing), QStringLiteral("fCCPassText"),
                      inBilling(81, 208, 490, 44));
    ccPass_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    paymentMethod_ =
        placeAt(new QLineEdit(billing), QStringLiteral("fBIpmText"), inBilling(16, 258, 150, 20));
    paymentMethod_->setText(QStringLiteral("Payment Method"));
    placeLabel(billing, QStringLiteral("StaticText2"),
               QStringLiteral("- the group heading for payment options on the checkout page"),
               inBilling(172, 258, 400, 20));
    paymentType_ =
        placeAt(new QLineEdit(billing), QStringLiteral("fBIptText"), inBilling(81, 284, 150, 20));
    paymentType_->setText(QStringLiteral("Payment Type"));
    cardNumber_ =
        placeAt(new QLineEdit(billing), QStringLiteral("fbiCCNText"), inBilling(238, 284, 160, 20));
    cardNumber_->setText(QStringLiteral("Credit Card Number"));
    cardExpiry_ =
        placeAt(new QLineEdit(billing), QStringLiteral("fBIcceText"), inBilling(405, 284, 170, 20));
    cardExpiry_->setText(QStringLiteral("Credit Card Expiration date"));
}

void BSWin::buildShippingGroup() {
    auto* shipping = placeAt(new QGroupBox(QStringLiteral("Shipping Options"), this),
                             QStringLiteral("GroupBoxx(1)"), QRect(6, 314, 585, 130));
    shipping->setFont(systemFont());
    // The same conversion for this group, whose corner is at (6, 314): a top of 336 becomes 22.
    const auto inShipping = [](int left, int top, int width, int height) {
        return QRect(left - 6, top - 314, width, height);
    };
    shippingBoxes_[0] = placeAt(new QCheckBox(QStringLiteral("Include"), shipping),
                                member("fSI", 0), inShipping(16, 336, 80, 20));
    shippingBoxes_[0]->setChecked(true);
    shippingHead_ = placeAt(new QLineEdit(shipping), QStringLiteral("fSIHeadText"),
                            inShipping(100, 336, 200, 20));
    shippingHead_->setText(QStringLiteral("Shipping Information"));
    // This pair stands outside the numbered arrays and has a binding of its own. It keeps the
    // spacing of placePair: the box at 81 - 22 = 59, the field at 81.
    sameAsBilling_ = placeAt(new QCheckBox(shipping), QStringLiteral("fSISameBI"),
                             inShipping(59, 364, 20, kLabelFieldHeight));
    sameAsBillingText_ =
        placeAt(new widgets::EditSelectAllField(shipping), QStringLiteral("fSISameBIText"),
                inShipping(81, 364, 215, kLabelFieldHeight));
    sameAsBillingText_->setText(QStringLiteral("Same as billing address"));
    for (const LabelField& label : kShippingLabelFields)
        placePair(shipping, "fSI", shippingBoxes_, "fSIText", shippingTexts_, label);
}

// Cancel, the help line and Save.
void BSWin::buildBottomRow() {
    cancel_ = placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                      QStringLiteral("CancelButton1"), QRect(10, 454, 80, 24));
    QPushButton* cancel = cancel_;
    msgText_ = placeLabel(this, QStringLiteral("msgText"), kIntro, QRect(100, 448, 397, 34));
    msgText_->setWordWrap(true);
    msgText_->setAlignment(Qt::AlignCenter);
    save_ = placeAt(new QPushButton(QStringLiteral("Save"), this), QStringLiteral("SaveButton1"),
                    QRect(507, 454, 80, 24));
    QPushButton* save = save_;
    for (QPushButton* button : {cancel, save}) {
        button->setFont(systemFont());
        button->setAutoDefault(false);
    }
    save->setDefault(true);
    // Qt acts on default buttons only inside a QDialog. BSWin is a plain QWidget, so Return has to
    // be connected to Save separately.
    clickOnReturn(*this, *save);
    connect(cancel, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });
}

void BSWin::connectHoverHelp() {
    // The help line: boxes explain themselves, the first label of each
    // block and the other fields empty it, the other labels leave it.
    const QString empty;
    QList<Hover> hovers;
    // The count is fixed at 20, the length of kBillingHelp. A further billing box needs a help
    // text and a higher bound here.
    for (int i = 0; i < 20; ++i)
        hovers.append({billingBoxes_[i], QString::fromUtf8(kBillingHelp[i]), empty});
    hovers.append({billingHead_,
                   QStringLiteral("Enter Text for the billing information header. This will show "
                                  "up on the checkout page"),
                   empty});
    // An empty string and nullopt are different instructions: the first clears the help line, the
    // second leaves it as it is. So i = 1 clears and i = 2 to 19 do not. The std::optional around
    // the string is needed because the two branches of the conditional must share a type.
    for (int i = 1; i <= 19; ++i)
        hovers.append({billingTexts_[i], i == 1 ? std::optional(empty) : std::nullopt, empty});
    for (int i = 0; i <= 8; ++i)
        hovers.append({shippingBoxes_[i], i == 1 ? std::optional(empty) : std::nullopt, empty});
    // Unlike the billing texts, these have nullopt as their last value too.
    for (int i = 1; i <= 8; ++i)
        hovers.append(
            {shippingTexts_[i], i == 1 ? std::optional(empty) : std::nullopt, std::nullopt});
    // The controls have different classes, so the list type is spelled out to hold them all as
    // QWidget pointers.
    for (QWidget* control :
         std::initializer_list<QWidget*>{save_, cancel_, ccPass_, sameAsBillingText_, shippingHead_,
                                         paymentType_, cardNumber_, cardExpiry_, paymentMethod_})
        hovers.append({control, empty, empty});
    missing_ += connectHovers(*this, *msgText_, hovers);
}

// Each row joins one control to one setting, and loadAll and saveAll both work from this list. A
// control left out here would be neither filled nor stored. The rows hold pointers, so the list
// can only be made once the controls are built.
QList<widgets::SettingBinding> BSWin::bindingRows() const {
    namespace bind = widgets::bind;
    QList<widgets::SettingBinding> rows = {
        bind::checkBox(sameAsBilling_, p::SISameBI),
        bind::text(sameAsBillingText_, sc::SISameBIText),
        bind::checkBox(billingBoxes_[0], p::BI[0]),
        bind::checkBox(shippingBoxes_[0], p::SI[0]),
        bind::text(ccPass_, sc::CCPassText),
    };
    // Index 0 is skipped because the Include box was added above and has no text beside it. The
    // settings decide the count, so their arrays must not be longer than the control arrays, or
    // the loop would read past the end.
    for (int i = 1; i < p::BI.count(); ++i) {
        rows.append(bind::checkBox(billingBoxes_[i], p::BI[i]));
        rows.append(bind::text(billingTexts_[i], sc::BIText[i]));
    }
    for (int i = 1; i < p::SI.count(); ++i) {
        rows.append(bind::checkBox(shippingBoxes_[i], p::SI[i]));
        rows.append(bind::text(shippingTexts_[i], sc::SIText[i]));
    }
    rows += {
        bind::text(billingHead_, sc::BIHeadText), bind::text(shippingHead_, sc::SIHeadtext),
        bind::text(paymentMethod_, sc::biPMText), bind::text(cardExpiry_, sc::BIcceText),
        bind::text(cardNumber_, sc::biccnText),   bind::text(paymentType_, sc::BIptText),
    };
    return rows;
}

// The lambda returns true only after saveAll has finished. On any other outcome the window stays
// open with the entries as typed, so the user can try again or cancel.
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
