/*
 * Lets the merchant choose how shipping is charged: not at all, per item, one cost per order, or
 * four tiers by quantity or order total, for up to three methods. The constructor builds the
 * controls, connects the rules and only then loads the settings, so that loading drives the same
 * rules as a click. SetEnabled derives which cost fields can be edited from the mode and the
 * method boxes. Both Save and the test for unsaved edits go through writeControls, once on the
 * real settings and once on a copy, so they agree on what would be stored.
 */
#include "ui/money/ship_win.h"

#include "platform/guarded.h"
#include "platform/user_interaction.h"
#include "project/shipping_tier_check.h"
#include "settings/catalogue.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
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

// The settings of the cost and bound fields: each method's single cost, the
// tiers' bounds, and the tier costs by method and tier. An empty one is put
// to "0" when the window opens.
const settings::Key<QString> kOneCostKeys[3] = {p::S1Text, p::S2Text, p::S3Text};
const settings::Key<QString> kTierBoundKeys[4] = {p::M1Text, p::M2Text, p::M3Text, p::M4Text};
// Indexed by method and then tier, while the key names and tierCosts_ put the tier first. M21Text
// is tier 2 of method 1, so it sits at [0][1] here and belongs to tierCosts_[1][0].
const settings::Key<QString> kTierCostKeys[3][4] = {
    {p::M11Text, p::M21Text, p::M31Text, p::M41Text},
    {p::M12Text, p::M22Text, p::M32Text, p::M42Text},
    {p::M13Text, p::M23Text, p::M33Text, p::M43Text},
};

// Columns of the three methods, in window coordinates: the check box's left
// edge; the caption field and the cost fields start 22 further right.
constexpr int kMethodLeft[3] = {158, 298, 438};
const char* const kMethodBox[3] = {"fGroundBox", "ftwodayBox", "fovernightBox"};
const char* const kMethodField[3] = {"groundField", "twodayField", "overnightField"};
const char* const kMethodCaption[3] = {"Ground", "Second Day Air", "Overnight Air"};

const QString kIntro = QStringLiteral("This gives details about the items above. Just move your "
                                      "mouse over each item for more details.");

// The label, bound, unit and costs of a tier share its entry here, which keeps them on one line.
constexpr int kTierTop[4] = {20, 45, 70, 95};

// Fields inside a group box would inherit the group's larger font, so each one is given the small
// font itself. The pointer keeps its type, which lets the call wrap placeAt.
template <typename Field> Field* smallField(Field* edit) {
    edit->setFont(systemFont(10));
    return edit;
}

// A method's cost column in a group's own coordinates.
int column(int method, const QWidget* group) {
    // The group must already be placed, because its left edge is read here. For the first method
    // in a group at left 8 this gives 158 + 22 - 8 - 8 = 164.
    return kMethodLeft[method] + 22 - group->geometry().left() - 8;
}

QRadioButton* modeRadio(QWidget* group, const char* name, const char* text, const QRect& rect) {
    return placeAt(new QRadioButton(QLatin1String(text), group), QLatin1String(name), rect);
}

} // namespace

ShipWin::ShipWin(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      settings_(settings) {
    setObjectName(QStringLiteral("ShipWin"));
    setWindowTitle(QStringLiteral("Shipping Options Configuration Window"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(597, 500);
    setFont(systemFont(10));

    saveButton_ = placeAt(new QPushButton(QStringLiteral("Save"), this),
                          QStringLiteral("SaveButton1"), QRect(507, 466, 80, 24));
    saveButton_->setFont(systemFont());
    saveButton_->setDefault(true);
    clickOnReturn(*this, *saveButton_);

    // The later build calls need the group boxes made here as parents. Creation order is also Qt's
    // default tab order, so moving a call changes where the Tab key goes.
    buildCostFields();
    cancelButton_ = placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                            QStringLiteral("CancelButton1"), QRect(10, 466, 80, 24));
    cancelButton_->setFont(systemFont());
    cancelButton_->setAutoDefault(false);
    buildModesAndMethods();
    buildZeroShipAndCaptions();
    buildUnitsAndHelpLine();

    // The rules are connected before Event_Open loads the values, so stored bounds reach the tier
    // labels and a stored mode reaches the unit labels.
    connectRules();
    connectHoverMessages();
    bindings_.emplace(*this, bindingRows());
    missing_ += bindings_->missingControls();
    Event_Open();
    // Taken after Event_Open, which may itself write zeros to the settings and change the quantity
    // caption. Neither then counts as an edit by the user.
    openedOver_ = settings_;
    opened_ = written(openedOver_);
    // Cancel asks for itself; the guard asks at the close box.
    new widgets::EditGuard(*this, [this] { return hasChanges(); });
}

// The three methods' captions, their single costs and the four tiers with
// their bounds and costs.
void ShipWin::buildCostFields() {
    modeGroup_ = placeAt(new QGroupBox(QStringLiteral("Shipping Options"), this),
                         QStringLiteral("GroupBox1"), QRect(10, 6, 577, 284));
    modeGroup_->setFont(systemFont());
    tiersGroup_ = placeAt(new QGroupBox(QStringLiteral("Multiple Shipping Options"), modeGroup_),
                          QStringLiteral("GroupBox4"), QRect(8, 152, 561, 126));
    oneCostGroup_ = placeAt(new QGroupBox(QStringLiteral("One Shipping Cost"), modeGroup_),
                            QStringLiteral("GroupBox5"), QRect(8, 96, 561, 52));
    for (QGroupBox* inner : {tiersGroup_, oneCostGroup_})
        inner->setFont(systemFont());

    for (int j = 0; j < 3; ++j) {
        methodCaptions_[j] = smallField(placeAt(new widgets::EditSelectAllField(modeGroup_),
                                                QLatin1String(kMethodField[j]),
                                                QRect(kMethodLeft[j] + 22, 70, 112, 20)));
        methodCaptions_[j]->setText(QLatin1String(kMethodCaption[j]));
    }
    for (int j = 0; j < 3; ++j) {
        oneCosts_[j] = smallField(placeAt(new widgets::EditNumField(oneCostGroup_),
                                          QStringLiteral("S%1").arg(j + 1),
                                          QRect(column(j, oneCostGroup_), 20, 70, 20)));
        oneCosts_[j]->setText(QStringLiteral("0"));
    }
    // These bounds match the fixed labels made in buildModesAndMethods: a tier ending at 5 is
    // followed by "6 to", 10 by "11 to" and 20 by "21 to". A stored bound equal to its default
    // emits no textChanged, so the two sets have to agree from the start.
    const char* const bounds[4] = {"5", "10", "20", "30"};
    for (int i = 0; i < 4; ++i) {
        tierBounds_[i] =
            smallField(placeAt(new widgets::EditNumField(tiersGroup_),
                               QStringLiteral("M%1").arg(i + 1), QRect(66, kTierTop[i], 46, 20)));
        tierBounds_[i]->setText(QLatin1String(bounds[i]));
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 4; ++i) {
            tierCosts_[i][j] =
                smallField(placeAt(new widgets::EditNumField(tiersGroup_),
                                   QStringLiteral("M%1%2").arg(i + 1).arg(j + 1),
                                   QRect(column(j, tiersGroup_), kTierTop[i], 70, 20)));
            tierCosts_[i][j]->setText(QStringLiteral("0"));
        }
    }
}

// The first three modes, the tiers' captions, the methods' boxes and the
// "$" before each cost.
void ShipWin::buildModesAndMethods() {
    // All five mode buttons have modeGroup_ as parent, which is what makes them exclude one
    // another. A mode button placed in another group could be checked along with these.
    noShip_ = modeRadio(modeGroup_, "NoShipButton", "No Shipping", QRect(12, 20, 120, 20));
    noShip_->setChecked(true);
    oneShip_ = modeRadio(modeGroup_, "oneshipButton", "One Shipping Cost for entire order",
                         QRect(352, 20, 215, 20));
    byNumber_ = modeRadio(modeGroup_, "SomeShipButton", "Shipping Cost Per Number Ordered",
                          QRect(12, 42, 220, 20));

    const char* const tierLabels[4] = {"0 to", "6 to", "11 to", "21 to"};
    const char* const tierNames[4] = {"StaticText2", "Multi1Text", "Multi2Text", "Multi3Text"};
    for (int i = 0; i < 4; ++i) {
        QLabel* tier = placeLabel(tiersGroup_, QLatin1String(tierNames[i]),
                                  QLatin1String(tierLabels[i]), QRect(6, kTierTop[i], 56, 20));
        tier->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The first tier starts at 0 whatever the bounds are, so only the other three labels are
        // kept for updating.
        if (i > 0)
            nextTierLabels_[i - 1] = tier;
    }
    for (int j = 0; j < 3; ++j) {
        methodBoxes_[j] = placeAt(new QCheckBox(modeGroup_), QLatin1String(kMethodBox[j]),
                                  QRect(kMethodLeft[j], 70, 20, 20));
    }
    methodBoxes_[0]->setChecked(true);
    // The fifteen "$" labels: 6, 11, 16 before S1 to S3; 7 to 10, 12 to 15
    // and 17 to 20 before the tier costs of each method.
    for (int j = 0; j < 3; ++j) {
        // The label is 12 wide and starts 12 to the left of the cost, so it ends where the field
        // begins.
        placeLabel(oneCostGroup_, QStringLiteral("StaticText%1").arg(6 + 5 * j),
                   QStringLiteral("$"), QRect(column(j, oneCostGroup_) - 12, 20, 12, 20));
        for (int i = 0; i < 4; ++i) {
            placeLabel(tiersGroup_, QStringLiteral("StaticText%1").arg(7 + 5 * j + i),
                       QStringLiteral("$"),
                       QRect(column(j, tiersGroup_) - 12, kTierTop[i], 12, 20));
        }
    }
}

// The pick-up choice, "each item has its own shipping", and the captions of
// the checkout page.
void ShipWin::buildZeroShipAndCaptions() {
    auto* group2 = placeAt(new QGroupBox(QStringLiteral("Zero Ship Option"), this),
                           QStringLiteral("GroupBox2"), QRect(10, 294, 577, 52));
    group2->setFont(systemFont());
    zeroShipBox_ = placeAt(new QCheckBox(QStringLiteral("Include Zero Ship Option"), group2),
                           QStringLiteral("fzeroshipbox"), QRect(12, 22, 190, 20));
    zeroShipBox_->setFont(systemFont(10));
    zeroShipText_ = smallField(placeAt(new widgets::EditSelectAllField(group2),
                                       QStringLiteral("fzeroshiptext"), QRect(206, 22, 359, 20)));
    // Although built with the zero-ship controls, this button goes into modeGroup_ and is the
    // fifth of the exclusive modes.
    ownShip_ = modeRadio(modeGroup_, "indShipButton", "Each item has its own shipping",
                         QRect(136, 20, 212, 20));

    auto* group3 =
        placeAt(new QGroupBox(
                    QStringLiteral("Shipping Captions (show up on the checkout.html page)"), this),
                QStringLiteral("GroupBox3"), QRect(10, 350, 577, 78));
    group3->setFont(systemFont());
    // Gives each caption field a default text, which loading the bindings replaces with the stored
    // one.
    const auto captionField = [&](const char* name, const char* text, const QRect& rect) {
        QLineEdit* caption = smallField(placeAt(new QLineEdit(group3), QLatin1String(name), rect));
        caption->setText(QLatin1String(text));
        return caption;
    };
    selectCaption_ = captionField("TextShipSelectField", "Select how you want your items shipped",
                                  QRect(12, 48, 364, 20));
    typeCaption_ = captionField("TextShipTypeField", "Type of Shipping", QRect(12, 22, 176, 20));
    costCaption_ = captionField("TextShipCostField", "Cost", QRect(200, 22, 176, 20));
    quantityCaption_ = captionField("TextShipQuantityField", "Quantity", QRect(388, 22, 177, 20));
}

// The help line, the tiers' units, the order-cost mode, and the small font.
void ShipWin::buildUnitsAndHelpLine() {
    msgText_ = placeLabel(this, QStringLiteral("msgText"), kIntro, QRect(100, 432, 397, 62));
    msgText_->setWordWrap(true);
    msgText_->setAlignment(Qt::AlignCenter);
    msgText_->setFont(systemFont(10));

    for (int i = 0; i < 4; ++i) {
        unitLabels_[i] = placeLabel(tiersGroup_, QStringLiteral("StaticText1(%1)").arg(i),
                                    QStringLiteral("units"), QRect(114, kTierTop[i], 34, 20));
    }
    placeLabel(oneCostGroup_, QStringLiteral("StaticText3"),
               QStringLiteral("All quantities ordered"), QRect(8, 20, 140, 20));
    byTotal_ = modeRadio(modeGroup_, "SomeShip2Button", "Shipping Cost Per Total Order Cost",
                         QRect(240, 42, 230, 20));
    // Has to follow the last button and label that are created, since findChildren sees only those
    // that exist by now. The group boxes use the larger font and would otherwise pass it on to
    // these children.
    for (QRadioButton* button : modeGroup_->findChildren<QRadioButton*>())
        button->setFont(systemFont(10));
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label != msgText_)
            label->setFont(systemFont(10));
    }
}

void ShipWin::connectRules() {
    // Each method's box switches its caption, its single cost and its four
    // tier costs; the mode rules below then have the last word on the costs.
    widgets::enableWith(*zeroShipBox_, {zeroShipText_});
    // Connected before SetEnabled is connected to the same boxes further down. Qt runs slots in
    // the order they were connected, so ticking a method under "No Shipping" may enable its costs
    // for a moment, and SetEnabled then disables them.
    for (int j = 0; j < 3; ++j)
        widgets::enableWith(*methodBoxes_[j],
                            {methodCaptions_[j], oneCosts_[j], tierCosts_[0][j], tierCosts_[1][j],
                             tierCosts_[2][j], tierCosts_[3][j]});

    // Every mode button takes part in the rules, "each item has its own
    // shipping" too, so no cost field stays enabled from the mode before.
    for (QRadioButton* mode : {noShip_, ownShip_, oneShip_, byNumber_, byTotal_}) {
        connect(mode, &QRadioButton::toggled, this, [this](bool on) {
            // Changing the mode toggles two buttons, the old one off and the new one on. Acting
            // only on the new one runs the rules once, when the choice is complete.
            if (!on)
                return;
            SetEnabled();
            // The tier bounds count items, or money in the order-cost mode.
            const bool byCost = byTotal_->isChecked();
            // Read at each mode change, so the current currency sign is used. Surrounding spaces
            // are dropped, and a blank sign shows as "$".
            const QString sign = settings_.get(keys::prefs::dollars).trimmed();
            for (QLabel* units : unitLabels_)
                units->setText(!byCost          ? QStringLiteral("units")
                               : sign.isEmpty() ? QStringLiteral("$")
                                                : sign);
        });
    }
    for (QCheckBox* method : methodBoxes_)
        connect(method, &QCheckBox::toggled, this, [this] { SetEnabled(); });
    // Bound i - 1 ends one tier and so sets the label of the next. The fourth bound has no tier
    // after it and needs no connection.
    for (int i = 1; i <= 3; ++i) {
        QLabel* label = nextTierLabels_[i - 1];
        connect(tierBounds_[i - 1], &QLineEdit::textChanged, label,
                [label](const QString& text) { label->setText(site::rules::nextTierLabel(text)); });
    }
    connect(saveButton_, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        if (widgets::mayDiscardEdits(hasChanges()))
            close();
    });
}

void ShipWin::connectHoverMessages() {
    const auto message = [](QWidget* control, const char* text) {
        // The leave text is set but empty, so moving off a control blanks the line. The
        // introduction is therefore seen only until the pointer first reaches one of these
        // controls.
        return Hover{control, QString::fromUtf8(text), QString()};
    };
    missing_ += connectHovers(
        *this, *msgText_,
        {
            message(saveButton_, "Save your settings?"),
            message(noShip_, "This is the option for no shipping."),
            message(ownShip_, "Each product has its own shipping cost. You set that "
                              "shipping cost where you set each products cost."),
            message(oneShip_, "The entire order will one base shipping cost for ground, "
                              "next day, overnight"),
            message(byNumber_, "Multiple shipping costs based upon how many products are ordered."),
            message(byTotal_, "Multiple shipping costs based upon the total cost of the order."),
            message(methodBoxes_[0], "Click this to enable ground shipping"),
            message(methodBoxes_[1], "Click this to enable two day shipping"),
            message(methodBoxes_[2], "Click this to enable overnight shipping"),
            message(methodCaptions_[0], "Enter the text for the ground shipping option"),
            message(methodCaptions_[1], "Enter the text for the two day shipping option"),
            message(methodCaptions_[2], "Enter the text for the overnight shipping option"),
            message(oneCosts_[0], "Ground cost when using one shipping cost"),
            message(oneCosts_[1], "Second Day cost when using one shipping cost"),
            message(oneCosts_[2], "Overnight cost when using one shipping cost"),
            message(zeroShipBox_,
                    "Click to enable the zero shipping option (when they can pickup products)"),
            message(zeroShipText_, "Enter Text for the zero shipping option."),
            message(selectCaption_, "This is the text that goes next to the Shipping pulldown"),
            message(typeCaption_, "This is the column header for type of shipping column"),
            message(costCaption_, "This is the column header text for the actual shipping cost"),
            message(quantityCaption_,
                    "This is the column header text for the quantity or total cost"),
        });
}

// Works on a copy, so callers can see what Save would store without touching the settings passed
// in.
settings::Settings ShipWin::written(const settings::Settings& over) const {
    Settings draft = over;
    writeControls(draft);
    return draft;
}

bool ShipWin::hasChanges() const {
    // Both sides are written over the same snapshot, so only the controls can make them differ,
    // not settings changed elsewhere while the window is open. Comparing with openedOver_ itself
    // would not do: if no mode flag was stored, writing sets NoShip, and an untouched window would
    // seem edited.
    return written(openedOver_) != opened_;
}

// The one place that pairs the 3 single costs, 4 bounds and 12 tier costs with their keys.
// Event_Open uses it to replace empty values and bindingRows to load and save, so a field added
// here takes part in both.
QList<std::pair<QLineEdit*, settings::Key<QString>>> ShipWin::moneyFields() const {
    QList<std::pair<QLineEdit*, settings::Key<QString>>> fields;
    for (int j = 0; j < 3; ++j)
        fields.append({oneCosts_[j], kOneCostKeys[j]});
    for (int i = 0; i < 4; ++i)
        fields.append({tierBounds_[i], kTierBoundKeys[i]});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            fields.append({tierCosts_[i][j], kTierCostKeys[j][i]});
    return fields;
}

QList<widgets::SettingBinding> ShipWin::bindingRows() const {
    namespace bind = widgets::bind;
    QList<widgets::SettingBinding> rows = {
        bind::text(methodCaptions_[0], p::Ground),
        bind::checkBox(methodBoxes_[0], p::GroundBox),
        bind::text(methodCaptions_[1], p::twoday),
        bind::checkBox(methodBoxes_[1], p::twodaybox),
        bind::text(methodCaptions_[2], p::overnight),
        bind::checkBox(methodBoxes_[2], p::overnightBox),
    };
    for (const auto& [field, key] : moneyFields()) {
        // A field emptied and left by Return (no focus change) still
        // stores "0", as leaving it would have made it.
        rows.append({field,
                     [key = key](QWidget& w, const Settings& s) {
                         // Loading shows the stored text as it is; only the saving side below
                         // passes it through moneyFieldText.
                         widgets::detail::setControlText(w, s.get(key));
                     },
                     [key = key](const QWidget& w, Settings& s) {
                         s.set(key, site::rules::moneyFieldText(widgets::detail::controlText(w)));
                     }});
    }
    // The row for ownShip_ depends on being loaded after Event_Open has checked one of the other
    // modes, since it has to override that choice.
    rows += {
        bind::text(zeroShipText_, p::zeroshiptext),
        bind::checkBox(zeroShipBox_, p::zeroshipbox),
        bind::checkBox(ownShip_, p::indship),
        bind::text(costCaption_, sc::TextShipCost),
        bind::text(quantityCaption_, sc::TextShipQuantity),
        bind::text(selectCaption_, sc::TextShipSelect),
        bind::text(typeCaption_, sc::TextShipType),
    };
    return rows;
}

void ShipWin::Event_Open() {
    // The flags are tried in a fixed order and the first one set wins: with both oneship and
    // SomeShip stored, the single cost is chosen. With none set, the mode stays "No Shipping".
    QRadioButton* mode = noShip_;
    if (settings_.get(p::NoShip))
        mode = noShip_;
    else if (settings_.get(p::oneship))
        mode = oneShip_;
    else if (settings_.get(p::SomeShip))
        mode = byNumber_;
    else if (settings_.get(sc::SomeShip2))
        mode = byTotal_;
    // For noShip_ this emits nothing, as the button was already checked when it was built. That is
    // one reason why SetEnabled is called directly at the end.
    mode->setChecked(true);

    // An empty cost or bound is stored as "0" at once, even if the window
    // is then cancelled.
    for (const auto& [field, key] : moneyFields()) {
        // Comes before loadAll, so the field shows the "0" as well.
        if (settings_.get(key).isEmpty())
            settings_.set(key, QStringLiteral("0"));
    }
    // "Each item has its own shipping" wins over the other flags; its row
    // only ever turns the button on, since unticking a radio button does
    // nothing.
    bindings_->loadAll(settings_);
    // Runs again after loading because the stored method boxes and quantity caption are in place
    // only now. In the order-cost mode, a stored caption "Quantity" becomes "Total Cost" here.
    SetEnabled();
}

// Depends only on the checked buttons, the method boxes and the caption, so it can be called at
// any time and repeated without further effect.
void ShipWin::SetEnabled() {
    const bool methods[3] = {methodBoxes_[0]->isChecked(), methodBoxes_[1]->isChecked(),
                             methodBoxes_[2]->isChecked()};

    const bool one = oneShip_->isChecked();
    // A single cost needs both its mode and its method. With "One Shipping Cost" chosen and only
    // the first method ticked, just S1 can be edited.
    for (int j = 0; j < 3; ++j)
        oneCosts_[j]->setEnabled(one && methods[j]);

    const bool byNumber = byNumber_->isChecked();
    const bool byTotal = byTotal_->isChecked();
    if (byNumber || byTotal) {
        QLineEdit* quantity = quantityCaption_;
        // Only the two stock captions are swapped, in any letter case. A caption the merchant has
        // worded differently is kept through a change of mode.
        if (byTotal && quantity->text().compare(u"Quantity", Qt::CaseInsensitive) == 0)
            quantity->setText(QStringLiteral("Total Cost"));
        if (byNumber && quantity->text().compare(u"Total Cost", Qt::CaseInsensitive) == 0)
            quantity->setText(QStringLiteral("Quantity"));
    }
    const bool tiers = byNumber || byTotal;
    // "No Shipping" and "Each item has its own shipping" both leave tiers false, which disables
    // every bound and tier cost. The bounds apply to all methods, so they depend on the mode
    // alone.
    for (int i = 0; i < 4; ++i) {
        tierBounds_[i]->setEnabled(tiers);
        for (int j = 0; j < 3; ++j)
            tierCosts_[i][j]->setEnabled(tiers && methods[j]);
    }
}

void ShipWin::writeControls(Settings& s) const {
    // The four flags are cleared first so that exactly one of them is set afterwards, whichever
    // was stored before.
    s.set(p::NoShip, false);
    s.set(p::oneship, false);
    s.set(p::SomeShip, false);
    s.set(sc::SomeShip2, false);
    // With "Each item has its own shipping" checked, none of these four buttons is, so the last
    // branch sets NoShip. The bindings then store indship as true, and on opening Event_Open first
    // picks noShip_ before loadAll switches to ownShip_.
    if (noShip_->isChecked())
        s.set(p::NoShip, true);
    else if (oneShip_->isChecked())
        s.set(p::oneship, true);
    else if (byNumber_->isChecked())
        s.set(p::SomeShip, true);
    else if (byTotal_->isChecked())
        s.set(sc::SomeShip2, true);
    else
        s.set(p::NoShip, true);

    // Stores the remaining controls, disabled ones included, so the costs of a mode not in use are
    // kept for later.
    bindings_->saveAll(s);
}

void ShipWin::SaveButton1_Action() {
    // A tier out of order would be stored and then charged as the tier
    // before it: the merchant mends it first.
    if (const project::TierProblem tiers = project::shippingTierProblem(written(settings_));
        tiers.row != 0) {
        // The check ran on a draft, so nothing has been stored at this point and the window stays
        // open.
        platform::showMessage(tiers.message);
        // Rows are numbered from 1, with 0 meaning no problem: row 3 leads to tierBounds_[2], the
        // field M3. Selecting its text lets the next typing replace the bound.
        tierBounds_[tiers.row - 1]->setFocus(Qt::OtherFocusReason);
        tierBounds_[tiers.row - 1]->selectAll();
        return;
    }
    const bool saved =
        platform::guarded(QStringLiteral("Error saving shipping configuration"), false, [this] {
            writeControls(settings_);
            return true;
        });
    // Closes only if the guarded write yields true; otherwise the entries stay on screen for
    // another try.
    if (saved)
        close();
}

} // namespace merxly::ui::money
