#include "ui/money/ship_win.h"

#include "platform/guarded.h"
#include "settings/catalogue.h"
#include "settings/keys/money.h"
#include "site/rules/shipping_tiers.h"
#include "ui/money/money_widgets.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/setting_bindings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

using merxly::settings::Settings;
using merxly::ui::widgets::placeAt;

namespace merxly::ui::money {

namespace {

namespace p = keys::prefs;
namespace sc = keys::shoppingcart;

// The cost and bound fields and their settings; an empty setting is put to
// "0" when the window opens.
struct MoneyField {
    const char* control;
    settings::Key<QString> key;
};
const MoneyField kMoneyFields[] = {
    {"S1", p::S1Text},   {"S2", p::S2Text},   {"S3", p::S3Text},   {"M1", p::M1Text},
    {"M2", p::M2Text},   {"M3", p::M3Text},   {"M4", p::M4Text},   {"M11", p::M11Text},
    {"M21", p::M21Text}, {"M31", p::M31Text}, {"M41", p::M41Text}, {"M12", p::M12Text},
    {"M22", p::M22Text}, {"M32", p::M32Text}, {"M42", p::M42Text}, {"M13", p::M13Text},
    {"M23", p::M23Text}, {"M33", p::M33Text}, {"M43", p::M43Text},
};

// Columns of the three methods, in window coordinates: the check box's left
// edge; the caption field and the cost fields start 22 further right.
constexpr int kMethodLeft[3] = {158, 298, 438};
const char* const kMethodBox[3] = {"fGroundBox", "ftwodayBox", "fovernightBox"};
const char* const kMethodField[3] = {"groundField", "twodayField", "overnightField"};
const char* const kMethodCaption[3] = {"Ground", "Second Day Air", "Overnight Air"};

const QString kIntro = QStringLiteral("This gives details about the items above. Just move your "
                                      "mouse over each item for more details.");

} // namespace

ShipWin::ShipWin(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      settings_(settings) {
    setObjectName(QStringLiteral("ShipWin"));
    setWindowTitle(QStringLiteral("Shipping Options Configuration Window"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(597, 500);
    setFont(systemFont(10));

    auto* save = placeAt(new QPushButton(QStringLiteral("Save"), this),
                         QStringLiteral("SaveButton1"), QRect(507, 466, 80, 24));
    save->setFont(systemFont());
    save->setDefault(true);
    clickOnReturn(*this, *save);

    auto* group1 = placeAt(new QGroupBox(QStringLiteral("Shipping Options"), this),
                           QStringLiteral("GroupBox1"), QRect(10, 6, 577, 284));
    group1->setFont(systemFont());
    auto* group4 = placeAt(new QGroupBox(QStringLiteral("Multiple Shipping Options"), group1),
                           QStringLiteral("GroupBox4"), QRect(8, 152, 561, 126));
    auto* group5 = placeAt(new QGroupBox(QStringLiteral("One Shipping Cost"), group1),
                           QStringLiteral("GroupBox5"), QRect(8, 96, 561, 52));
    for (QGroupBox* inner : {group4, group5})
        inner->setFont(systemFont());

    const auto smallField = [](QLineEdit* edit) {
        edit->setFont(systemFont(10));
        return edit;
    };
    // The method columns in a group's own coordinates.
    const auto column = [](int method, const QWidget* group) {
        return kMethodLeft[method] + 22 - group->geometry().left() - 8;
    };
    for (int j = 0; j < 3; ++j) {
        auto* caption = smallField(placeAt(new widgets::EditSelectAllField(group1),
                                           QLatin1String(kMethodField[j]),
                                           QRect(kMethodLeft[j] + 22, 70, 112, 20)));
        caption->setText(QLatin1String(kMethodCaption[j]));
    }
    for (int j = 0; j < 3; ++j) {
        smallField(placeAt(new widgets::EditNumField(group5), QStringLiteral("S%1").arg(j + 1),
                           QRect(column(j, group5), 20, 70, 20)))
            ->setText(QStringLiteral("0"));
    }
    const int tierTop[4] = {20, 45, 70, 95};
    const char* const bounds[4] = {"5", "10", "20", "30"};
    for (int i = 0; i < 4; ++i) {
        smallField(placeAt(new widgets::EditNumField(group4), QStringLiteral("M%1").arg(i + 1),
                           QRect(66, tierTop[i], 46, 20)))
            ->setText(QLatin1String(bounds[i]));
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 4; ++i) {
            smallField(placeAt(new widgets::EditNumField(group4),
                               QStringLiteral("M%1%2").arg(i + 1).arg(j + 1),
                               QRect(column(j, group4), tierTop[i], 70, 20)))
                ->setText(QStringLiteral("0"));
        }
    }

    auto* cancel = placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                           QStringLiteral("CancelButton1"), QRect(10, 466, 80, 24));
    cancel->setFont(systemFont());
    cancel->setAutoDefault(false);

    const auto radioAt = [group1](const char* name, const char* text, const QRect& rect) {
        return placeAt(new QRadioButton(QLatin1String(text), group1), QLatin1String(name), rect);
    };
    radioAt("NoShipButton", "No Shipping", QRect(12, 20, 120, 20))->setChecked(true);
    radioAt("oneshipButton", "One Shipping Cost for entire order", QRect(352, 20, 215, 20));
    radioAt("SomeShipButton", "Shipping Cost Per Number Ordered", QRect(12, 42, 220, 20));

    const char* const tierLabels[4] = {"0 to", "6 to", "11 to", "21 to"};
    const char* const tierNames[4] = {"StaticText2", "Multi1Text", "Multi2Text", "Multi3Text"};
    for (int i = 0; i < 4; ++i) {
        placeLabel(group4, QLatin1String(tierNames[i]), QLatin1String(tierLabels[i]),
                   QRect(6, tierTop[i], 56, 20))
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int j = 0; j < 3; ++j) {
        placeAt(new QCheckBox(group1), QLatin1String(kMethodBox[j]),
                QRect(kMethodLeft[j], 70, 20, 20));
    }
    box(QStringLiteral("fGroundBox"))->setChecked(true);
    // The fifteen "$" labels: 6, 11, 16 before S1 to S3; 7 to 10, 12 to 15
    // and 17 to 20 before the tier costs of each method.
    for (int j = 0; j < 3; ++j) {
        placeLabel(group5, QStringLiteral("StaticText%1").arg(6 + 5 * j), QStringLiteral("$"),
                   QRect(column(j, group5) - 12, 20, 12, 20));
        for (int i = 0; i < 4; ++i) {
            placeLabel(group4, QStringLiteral("StaticText%1").arg(7 + 5 * j + i),
                       QStringLiteral("$"), QRect(column(j, group4) - 12, tierTop[i], 12, 20));
        }
    }

    auto* group2 = placeAt(new QGroupBox(QStringLiteral("Zero Ship Option"), this),
                           QStringLiteral("GroupBox2"), QRect(10, 294, 577, 52));
    group2->setFont(systemFont());
    placeAt(new QCheckBox(QStringLiteral("Include Zero Ship Option"), group2),
            QStringLiteral("fzeroshipbox"), QRect(12, 22, 190, 20))
        ->setFont(systemFont(10));
    smallField(placeAt(new widgets::EditSelectAllField(group2), QStringLiteral("fzeroshiptext"),
                       QRect(206, 22, 359, 20)));
    radioAt("indShipButton", "Each item has its own shipping", QRect(136, 20, 212, 20));

    auto* group3 =
        placeAt(new QGroupBox(
                    QStringLiteral("Shipping Captions (show up on the checkout.html page)"), this),
                QStringLiteral("GroupBox3"), QRect(10, 350, 577, 78));
    group3->setFont(systemFont());
    const auto captionField = [&](const char* name, const char* text, const QRect& rect) {
        smallField(placeAt(new QLineEdit(group3), QLatin1String(name), rect))
            ->setText(QLatin1String(text));
    };
    captionField("TextShipSelectField", "Select how you want your items shipped",
                 QRect(12, 48, 364, 20));
    captionField("TextShipTypeField", "Type of Shipping", QRect(12, 22, 176, 20));
    captionField("TextShipCostField", "Cost", QRect(200, 22, 176, 20));
    captionField("TextShipQuantityField", "Quantity", QRect(388, 22, 177, 20));

    msgText_ = placeLabel(this, QStringLiteral("msgText"), kIntro, QRect(100, 432, 397, 62));
    msgText_->setWordWrap(true);
    msgText_->setAlignment(Qt::AlignCenter);
    msgText_->setFont(systemFont(10));

    for (int i = 0; i < 4; ++i) {
        placeLabel(group4, QStringLiteral("StaticText1(%1)").arg(i), QStringLiteral("units"),
                   QRect(114, tierTop[i], 34, 20));
    }
    placeLabel(group5, QStringLiteral("StaticText3"), QStringLiteral("All quantities ordered"),
               QRect(8, 20, 140, 20));
    radioAt("SomeShip2Button", "Shipping Cost Per Total Order Cost", QRect(240, 42, 230, 20));
    for (QRadioButton* button : group1->findChildren<QRadioButton*>())
        button->setFont(systemFont(10));
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label != msgText_)
            label->setFont(systemFont(10));
    }

    // Each method's box switches its caption, its single cost and its four
    // tier costs; the mode rules below then have the last word on the costs.
    missing_ += widgets::bindEnabling(
        *this,
        {
            {QStringLiteral("fzeroshipbox"), {QStringLiteral("fzeroshiptext")}},
            {QStringLiteral("fGroundBox"),
             {QStringLiteral("groundField"), QStringLiteral("S1"), QStringLiteral("M11"),
              QStringLiteral("M21"), QStringLiteral("M31"), QStringLiteral("M41")}},
            {QStringLiteral("ftwodayBox"),
             {QStringLiteral("twodayField"), QStringLiteral("S2"), QStringLiteral("M12"),
              QStringLiteral("M22"), QStringLiteral("M32"), QStringLiteral("M42")}},
            {QStringLiteral("fovernightBox"),
             {QStringLiteral("M43"), QStringLiteral("M33"), QStringLiteral("M23"),
              QStringLiteral("M13"), QStringLiteral("S3"), QStringLiteral("overnightField")}},
        });

    // Every mode button takes part in the rules, "each item has its own
    // shipping" too, so no cost field stays enabled from the mode before.
    for (const char* name :
         {"NoShipButton", "indShipButton", "oneshipButton", "SomeShipButton", "SomeShip2Button"}) {
        connect(radio(QLatin1String(name)), &QRadioButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            SetEnabled();
            // The tier bounds count items, or money in the order-cost mode.
            const bool byCost = radio(QStringLiteral("SomeShip2Button"))->isChecked();
            const QString sign = settings_.get(keys::prefs::dollars).trimmed();
            for (int i = 0; i < 4; ++i)
                findChild<QLabel*>(QStringLiteral("StaticText1(%1)").arg(i))
                    ->setText(!byCost          ? QStringLiteral("units")
                              : sign.isEmpty() ? QStringLiteral("$")
                                               : sign);
        });
    }
    for (const char* name : kMethodBox)
        connect(box(QLatin1String(name)), &QCheckBox::toggled, this, [this] { SetEnabled(); });
    for (int i = 1; i <= 3; ++i) {
        QLineEdit* bound = field(QStringLiteral("M%1").arg(i));
        auto* label = findChild<QLabel*>(QStringLiteral("Multi%1Text").arg(i));
        connect(bound, &QLineEdit::textChanged, label,
                [label](const QString& text) { label->setText(site::rules::nextTierLabel(text)); });
    }
    connect(save, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (widgets::mayDiscardEdits(hasChanges()))
            close();
    });

    const auto message = [](const char* control, const char* text) {
        return Hover{QLatin1String(control), QString::fromUtf8(text), QString()};
    };
    missing_ += connectHovers(
        *this, *msgText_,
        {
            message("SaveButton1", "Save your settings?"),
            message("NoShipButton", "This is the option for no shipping."),
            message("indShipButton", "Each product has its own shipping cost. You set that "
                                     "shipping cost where you set each products cost."),
            message("oneshipButton", "The entire order will one base shipping cost for ground, "
                                     "next day, overnight"),
            message("SomeShipButton",
                    "Multiple shipping costs based upon how many products are ordered."),
            message("SomeShip2Button",
                    "Multiple shipping costs based upon the total cost of the order."),
            message("fGroundBox", "Click this to enable ground shipping"),
            message("ftwodayBox", "Click this to enable two day shipping"),
            message("fovernightBox", "Click this to enable overnight shipping"),
            message("groundField", "Enter the text for the ground shipping option"),
            message("twodayField", "Enter the text for the two day shipping option"),
            message("overnightField", "Enter the text for the overnight shipping option"),
            message("S1", "Ground cost when using one shipping cost"),
            message("S2", "Second Day cost when using one shipping cost"),
            message("S3", "Overnight cost when using one shipping cost"),
            message("fzeroshipbox",
                    "Click to enable the zero shipping option (when they can pickup products)"),
            message("fzeroshiptext", "Enter Text for the zero shipping option."),
            message("TextShipSelectField",
                    "This is the text that goes next to the Shipping pulldown"),
            message("TextShipTypeField", "This is the column header for type of shipping column"),
            message("TextShipCostField",
                    "This is the column header text for the actual shipping cost"),
            message("TextShipQuantityField",
                    "This is the column header text for the quantity or total cost"),
        });

    bindings_.emplace(*this, bindingRows());
    missing_ += bindings_->missingControls();
    Event_Open();
    openedOver_ = settings_;
    opened_ = written(openedOver_);
}

settings::Settings ShipWin::written(const settings::Settings& over) const {
    Settings draft = over;
    writeControls(draft);
    return draft;
}

bool ShipWin::hasChanges() const {
    return written(openedOver_) != opened_;
}

QLineEdit* ShipWin::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

QRadioButton* ShipWin::radio(const QString& name) const {
    return findChild<QRadioButton*>(name);
}

QCheckBox* ShipWin::box(const QString& name) const {
    return findChild<QCheckBox*>(name);
}

QList<widgets::SettingBinding> ShipWin::bindingRows() {
    namespace bind = widgets::bind;
    QList<widgets::SettingBinding> rows = {
        bind::text(QStringLiteral("groundField"), p::Ground),
        bind::checkBox(QStringLiteral("fGroundBox"), p::GroundBox),
        bind::text(QStringLiteral("twodayField"), p::twoday),
        bind::checkBox(QStringLiteral("ftwodayBox"), p::twodaybox),
        bind::text(QStringLiteral("overnightField"), p::overnight),
        bind::checkBox(QStringLiteral("fovernightBox"), p::overnightBox),
    };
    for (const MoneyField& money : kMoneyFields) {
        const auto key = money.key;
        // A field emptied and left by Return (no focus change) still
        // stores "0", as leaving it would have made it.
        rows.append({QLatin1String(money.control),
                     [key](QWidget& w, const Settings& s) {
                         widgets::detail::setControlText(w, s.get(key));
                     },
                     [key](const QWidget& w, Settings& s) {
                         s.set(key, site::rules::moneyFieldText(widgets::detail::controlText(w)));
                     }});
    }
    rows += {
        bind::text(QStringLiteral("fzeroshiptext"), p::zeroshiptext),
        bind::checkBox(QStringLiteral("fzeroshipbox"), p::zeroshipbox),
        bind::checkBox(QStringLiteral("indShipButton"), p::indship),
        bind::text(QStringLiteral("TextShipCostField"), sc::TextShipCost),
        bind::text(QStringLiteral("TextShipQuantityField"), sc::TextShipQuantity),
        bind::text(QStringLiteral("TextShipSelectField"), sc::TextShipSelect),
        bind::text(QStringLiteral("TextShipTypeField"), sc::TextShipType),
    };
    return rows;
}

void ShipWin::Event_Open() {
    const char* mode = "NoShipButton";
    if (settings_.get(p::NoShip))
        mode = "NoShipButton";
    else if (settings_.get(p::oneship))
        mode = "oneshipButton";
    else if (settings_.get(p::SomeShip))
        mode = "SomeShipButton";
    else if (settings_.get(sc::SomeShip2))
        mode = "SomeShip2Button";
    radio(QLatin1String(mode))->setChecked(true);

    // An empty cost or bound is stored as "0" at once, even if the window
    // is then cancelled.
    for (const MoneyField& money : kMoneyFields) {
        if (settings_.get(money.key).isEmpty())
            settings_.set(money.key, QStringLiteral("0"));
    }
    // "Each item has its own shipping" wins over the other flags; its row
    // only ever turns the button on, since unticking a radio button does
    // nothing.
    bindings_->loadAll(settings_);
    SetEnabled();
}

void ShipWin::SetEnabled() {
    const bool ground = box(QStringLiteral("fGroundBox"))->isChecked();
    const bool twoday = box(QStringLiteral("ftwodayBox"))->isChecked();
    const bool overnight = box(QStringLiteral("fovernightBox"))->isChecked();
    const bool methods[3] = {ground, twoday, overnight};

    const bool one = radio(QStringLiteral("oneshipButton"))->isChecked();
    for (int j = 0; j < 3; ++j)
        field(QStringLiteral("S%1").arg(j + 1))->setEnabled(one && methods[j]);

    const bool byNumber = radio(QStringLiteral("SomeShipButton"))->isChecked();
    const bool byTotal = radio(QStringLiteral("SomeShip2Button"))->isChecked();
    if (byNumber || byTotal) {
        QLineEdit* quantity = field(QStringLiteral("TextShipQuantityField"));
        if (byTotal && quantity->text().compare(u"Quantity", Qt::CaseInsensitive) == 0)
            quantity->setText(QStringLiteral("Total Cost"));
        if (byNumber && quantity->text().compare(u"Total Cost", Qt::CaseInsensitive) == 0)
            quantity->setText(QStringLiteral("Quantity"));
    }
    const bool tiers = byNumber || byTotal;
    for (int i = 1; i <= 4; ++i) {
        field(QStringLiteral("M%1").arg(i))->setEnabled(tiers);
        for (int j = 0; j < 3; ++j)
            field(QStringLiteral("M%1%2").arg(i).arg(j + 1))->setEnabled(tiers && methods[j]);
    }
}

void ShipWin::writeControls(Settings& s) const {
    s.set(p::NoShip, false);
    s.set(p::oneship, false);
    s.set(p::SomeShip, false);
    s.set(sc::SomeShip2, false);
    if (radio(QStringLiteral("NoShipButton"))->isChecked())
        s.set(p::NoShip, true);
    else if (radio(QStringLiteral("oneshipButton"))->isChecked())
        s.set(p::oneship, true);
    else if (radio(QStringLiteral("SomeShipButton"))->isChecked())
        s.set(p::SomeShip, true);
    else if (radio(QStringLiteral("SomeShip2Button"))->isChecked())
        s.set(sc::SomeShip2, true);
    else
        s.set(p::NoShip, true);

    bindings_->saveAll(s);
}

void ShipWin::SaveButton1_Action() {
    const bool saved =
        platform::guarded(QStringLiteral("Error saving shipping configuration"), false, [this] {
            writeControls(settings_);
            return true;
        });
    if (saved)
        close();
}

} // namespace merxly::ui::money
