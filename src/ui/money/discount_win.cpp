/*
 * Edits the discount settings: a master switch, two texts, and three rules with their levels. The
 * builders create the controls and collect those that depend on the switch, and a table of
 * bindings then pairs each stored control with its settings key. Loading and saving both go
 * through that table, so a control and its key are matched in one place. Save stores everything
 * and closes, while Cancel and the close shortcut leave through the edit guard without storing.
 */
#include "ui/money/discount_win.h"

#include "settings/catalogue.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "ui/money/money_widgets.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

using merxly::settings::Settings;
using merxly::ui::widgets::placeAt;

namespace merxly::ui::money {

namespace {

namespace sc = keys::shoppingcart;

// Builds the indexed names given to the labels, so member(13) is "StaticTextx(13)". The numbers
// are part of the names and do not follow the order on screen.
QString member(int index) {
    return QStringLiteral("StaticTextx(%1)").arg(index);
}

} // namespace

DiscountWin::DiscountWin(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("DiscountWin"));
    setWindowTitle(QStringLiteral("Discount Configuration"));
    // The window frees itself on closing, so it must be created with new and not be used by its
    // opener afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(540, 597);
    setFont(systemFont());

    // The builders must run before the rest of the constructor: they set the pointers that
    // bindingRows copies and fill the followers_ list that enableWith receives. A control added
    // after them would miss both.
    buildTexts();
    buildRules();
    buildButtons();

    // Every rule, the tiered one too, and both texts are off while discounts are.
    widgets::enableWith(*enabled_, followers_);

    bindings_.emplace(*this, bindingRows());
    missing_ += bindings_->missingControls();
    // The stored values replace the defaults set by the builders, such as the checked first rule.
    // The guard is created after this, when the controls show what is stored.
    bindings_->loadAll(settings_);
    edits_ = new widgets::EditGuard(*this);
}

// Whether discounts are on, and the texts the shopper reads.
void DiscountWin::buildTexts() {
    placeLabel(this, member(0),
               QStringLiteral("Discounts can be applied in two different ways: per total cost, or "
                              "per total quantity. All that you need to do is pick how to apply "
                              "the discount, enter the level to give the discount, and enter the "
                              "discount to give."),
               QRect(20, 10, 500, 50))
        ->setWordWrap(true);
    // The switch is kept out of followers_. If it followed itself, turning discounts off would
    // also disable the one control that can turn them on again.
    enabled_ = placeAt(new QCheckBox(QStringLiteral("Enable Discounts"), this),
                       QStringLiteral("DiscountBox"), QRect(20, 64, 220, 20));
    followers_.append(
        placeLabel(this, member(3), QStringLiteral("Checkout page Text:"), QRect(20, 94, 170, 20)));
    checkoutText_ = placeAt(new QLineEdit(this), QStringLiteral("DiscountCheckoutTextfield"),
                            QRect(196, 94, 324, 22));
    followers_.append(checkoutText_);
    followers_.append(placeLabel(this, member(4), QStringLiteral("Discount Popup window text"),
                                 QRect(20, 122, 170, 20)));
    popText_ = placeAt(new QPlainTextEdit(this), QStringLiteral("DiscountPopTextField"),
                       QRect(196, 122, 324, 56));
    // A permanent scroll bar keeps the width for text constant, so lines do not wrap anew when the
    // text outgrows the box.
    popText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    followers_.append(popText_);
    // The factory text names a level and a discount of its own; shoppers
    // read it as the shop's offer, whatever is set below.
    QLabel* hint = placeLabel(this, QStringLiteral("DiscountPopTextHint"),
                              QStringLiteral("Shown as written: name your own level and discount."),
                              QRect(20, 144, 170, 34));
    hint->setWordWrap(true);
    QFont small = widgets::scaledFont(hint->font(), 0.85);
    small.setItalic(true);
    hint->setFont(small);
}

// The three ways to discount, each with its levels.
void DiscountWin::buildRules() {
    // The rule buttons all have the window as parent, and Qt makes radio buttons with the same
    // parent exclusive, so checking one clears the others without a button group.
    const auto radioAt = [this](const char* name, const char* text, int top) {
        auto* rule = placeAt(new QRadioButton(QLatin1String(text), this), QLatin1String(name),
                             QRect(20, top, 500, 20));
        followers_.append(rule);
        return rule;
    };
    // The unit is bound by its index, not its text: 0 is the percentage and 1 the dollar amount.
    // Swapping these entries or inserting one before them would change the meaning of settings
    // already stored.
    const QStringList units = {QStringLiteral("% of order"), QStringLiteral("$ off")};
    // A start row (label, number field, "in total cost") and a discount row
    // (label, number field, unit pop-up).
    const auto levelRows = [&](int startLabel, const QString& startText, const QString& startField,
                               const QString& costLabel, int levelLabel, const QString& levelText,
                               const QString& levelField, const QString& popup, int top) {
        // Places both rows and returns pointers to the three input controls; the window owns them
        // as their parent. The second row sits 26 pixels below the first, so top 238 gives rows at
        // 238 and 264. Labels join followers_ too, so that they follow the switch together with
        // their fields.
        Level level;
        followers_.append(placeLabel(this, member(startLabel), startText, QRect(44, top, 262, 20)));
        level.start = placeAt(new widgets::EditNumField(this), startField, QRect(310, top, 70, 22));
        followers_.append(level.start);
        followers_.append(
            placeLabel(this, costLabel, QStringLiteral("in total cost"), QRect(388, top, 120, 20)));
        followers_.append(
            placeLabel(this, member(levelLabel), levelText, QRect(44, top + 26, 262, 20)));
        level.discount =
            placeAt(new widgets::EditNumField(this), levelField, QRect(310, top + 26, 70, 22));
        followers_.append(level.discount);
        level.unit = placeAt(new QComboBox(this), popup, QRect(388, top + 26, 120, 22));
        level.unit->addItems(units);
        followers_.append(level.unit);
        return level;
    };

    byCost_ = radioAt("DiscountType1button", "Apply discount per total cost of the order", 190);
    // Gives the set a choice from the start. Qt ignores setChecked(false) on the checked button of
    // an exclusive set, so this rule stays chosen until another one is checked.
    byCost_->setChecked(true);
    byNumber_ =
        radioAt("DiscountType2Button", "Apply the discount per the number of items ordered", 212);
    // Entry 0 is the single level placed under the first two rules, which have no separate fields
    // of their own. Entries 1 to 3 are the tiers from bottom to top, and bindingRows depends on
    // this numbering.
    levels_[0] = levelRows(1, QStringLiteral("Specify the Number to start discounts at"),
                           QStringLiteral("discountStartfield"), QStringLiteral("StaticText2"), 2,
                           QStringLiteral("Specify the discount to give"),
                           QStringLiteral("DiscountLevelField"), QStringLiteral("PopupMenu1"), 238);
    byTiers_ = radioAt("DiscountType3Button",
                       "Apply the discount per the number of items ordered (multi-tiered)", 300);
    followers_.append(placeLabel(this, member(13),
                                 QStringLiteral("Enter information for as many tiers as you need"),
                                 QRect(44, 322, 460, 20)));
    levels_[1] =
        levelRows(6, QStringLiteral("Bottom Tier- Specify the Number to start at"),
                  QStringLiteral("discountStartfield1"), QStringLiteral("StaticText3"), 5,
                  QStringLiteral("Bottom Tier - Specify the discount to give"),
                  QStringLiteral("DiscountLevelField1"), QStringLiteral("PopupMenu2"), 348);
    levels_[2] =
        levelRows(8, QStringLiteral("Middle Tier- Specify the Number to start at"),
                  QStringLiteral("discountStartfield2"), QStringLiteral("StaticText4"), 7,
                  QStringLiteral("Middle Tier- Specify the discount to give"),
                  QStringLiteral("DiscountLevelField2"), QStringLiteral("PopupMenu3"), 410);
    levels_[3] =
        levelRows(10, QStringLiteral("Top Tier- Specify the Number to start at"),
                  QStringLiteral("discountStartfield3"), QStringLiteral("StaticText5"), 9,
                  QStringLiteral("Top Tier- Specify the discount to give"),
                  QStringLiteral("DiscountLevelField3"), QStringLiteral("PopupMenu4"), 472);
}

void DiscountWin::buildButtons() {
    auto* cancel = placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                           QStringLiteral("PushButton1"), QRect(20, 560, 80, 24));
    cancel->setAutoDefault(false);
    auto* save = placeAt(new QPushButton(QStringLiteral("Save"), this),
                         QStringLiteral("SaveButton"), QRect(440, 560, 80, 24));
    // Qt acts on a default button only inside a QDialog, and this window is a plain QWidget, so
    // clickOnReturn is called as well.
    save->setDefault(true);
    clickOnReturn(*this, *save);
    connect(cancel, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveButton_Action(); });
    // Closing from the keyboard takes the same route as Cancel, so both treat unsaved edits alike.
    // On macOS, Qt maps this modifier to the Command key.
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKey, &QShortcut::activated, this, [this] { edits_->cancel(); });
}

// Call this only after the builders, since it copies the control pointers as they are at that
// moment. A new control needs a row here to be loaded and saved.
QList<widgets::SettingBinding> DiscountWin::bindingRows() const {
    namespace bind = widgets::bind;
    // The rule is stored as three separate flags, though only one button can be checked. As
    // checking one clears the others, a later row wins if several stored flags are true: with
    // types 1 and 3 both set, the tiered rule ends up chosen. In the level rows, the number ending
    // a key matches the index in levels_, and keys without a number belong to entry 0.
    return {
        bind::checkBox(enabled_, sc::Discount),
        bind::checkBox(byCost_, sc::DiscountType1),
        bind::checkBox(byNumber_, sc::DiscountType2),
        bind::text(levels_[0].start, sc::Discountstart),
        bind::text(levels_[0].discount, sc::DiscountLevel),
        bind::text(checkoutText_, sc::DiscountCheckoutText),
        bind::text(popText_, sc::DiscountPopText),
        bind::index(levels_[0].unit, sc::DiscountUnit),
        bind::checkBox(byTiers_, sc::DiscountType3),
        bind::text(levels_[1].start, sc::discountstart1),
        bind::text(levels_[1].discount, sc::DiscountLevel1),
        bind::text(levels_[2].start, sc::discountstart2),
        bind::text(levels_[2].discount, sc::DiscountLevel2),
        bind::text(levels_[3].start, sc::discountstart3),
        bind::text(levels_[3].discount, sc::DiscountLevel3),
        bind::index(levels_[1].unit, sc::DiscountUnit1),
        bind::index(levels_[2].unit, sc::DiscountUnit2),
        bind::index(levels_[3].unit, sc::DiscountUnit3),
    };
}

// Everything is stored before close(), including levels that belong to a rule not chosen, so their
// numbers are still there if the user switches rules later.
void DiscountWin::SaveButton_Action() {
    bindings_->saveAll(settings_);
    close();
}

} // namespace merxly::ui::money
