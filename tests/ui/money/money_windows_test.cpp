/*
 * Tests the windows for shipping, required fields, billing and shipping options, tax regions,
 * discounts and coupons. A typical test puts values into one Settings object, opens a window on
 * it, works the controls by object name, saves or cancels and reads the settings back, which
 * covers the way from setting to control and back. A closing window is deleted later, so closed()
 * flushes that deletion before it looks at the pointer. Messages, questions and file choices pass
 * through the inherited ui object, which records them and gives out answers queued beforehand. The
 * coupon window also reads and writes files in the configuration folder.
 */
#include "ui/money/bs_win.h"
#include "ui/money/coupon_win.h"
#include "ui/money/discount_win.h"
#include "ui/money/sales_win.h"
#include "ui/money/ship_win.h"
#include "ui/money/verify_win.h"

#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "settings/catalogue.h"
#include "settings/factory_defaults.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/money/coupons.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "site/rules/required_fields.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <array>
#include <gtest/gtest.h>

using merxly::settings::applyFactoryDefaults;
using merxly::settings::Settings;
using merxly::site::rules::TaxRegion;
using merxly::site::scripts::Coupon;

namespace merxly::ui::money {
namespace {

// Records the addresses handed to the desktop, so no file browser starts.
class UrlRecorder final : public QObject {
    Q_OBJECT
public:
    // Kept in the order of arrival; a test that expects no folder to open checks that this list is
    // empty.
    QList<QUrl> opened;

public Q_SLOTS:
    // setUrlHandler() gets this method as the string "open" and finds it through the meta-object,
    // so it must stay a slot under this name. The moc output included at the end of the file
    // supplies that table.
    void open(const QUrl& url) { opened.append(url); }
};

namespace p = keys::prefs;
namespace sc = keys::shoppingcart;

// The members are public because the table in ReturnInAOneLineFieldSavesAndInANoteItBreaksTheLine
// calls open() through a plain reference to this class, from functions outside the fixture object.
class MoneyWindowsTest : public test::TempHomeTest {
public:
    MoneyWindowsTest() { applyFactoryDefaults(settings); }
    ~MoneyWindowsTest() override { delete window.data(); }

    // Makes a window of type W on the shared settings and shows it. Further arguments are
    // forwarded to its constructor, as the coupon test does with its hooks. The returned reference
    // keeps the type W, while window holds just a QWidget.
    template <typename W, typename... Extra> W& open(Extra&&... extra) {
        // The former window is deleted outright, without a close event and so without any question
        // about unsaved edits. That lets loops open one window after another, even where the last
        // one was left open.
        delete window.data();
        auto* made = new W(settings, std::forward<Extra>(extra)...);
        window = made;
        made->show();
        return *made;
    }
    // A failed lookup is reported with the control's name before the null pointer reaches the
    // caller, so the log tells which name did not match.
    template <typename T = QWidget> T* child(const QString& name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* field(const QString& name) const { return child<QLineEdit>(name); }
    // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so one
    // helper can click and read them all.
    QAbstractButton* button(const QString& name) const { return child<QAbstractButton>(name); }
    void click(const QString& name) const { button(name)->click(); }
    // Closing deletes the window later; settle it so the test sees it gone.
    void settle() const { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Must flush first: right after a click on Save the window object still exists, and the
    // pointer turns null only when the deferred deletion has run.
    bool closed() {
        settle();
        return window.isNull();
    }

    Settings settings;
    QPointer<QWidget> window;
};

// ---- shipping -------------------------------------------------------------

struct ShipRow {
    // Object name of the line edit that shows the setting stored under key.
    const char* control;
    settings::Key<QString> key;
    // UTF-8 text, to be read with fromUtf8(); taken as Latin-1, each of the marks around "slow"
    // would become two characters.
    const char* value;
};
// No two values are alike, so a control bound to another row's key shows a mismatch. The bounds 4,
// 9, 14 and 99 rise from tier to tier, as a save in a tier mode requires.
const ShipRow kShipTexts[] = {
    {"groundField", p::Ground, "Truck «slow»"},
    {"twodayField", p::twoday, "Two days & a bit"},
    {"overnightField", p::overnight, "Night \"owl\""},
    {"S1", p::S1Text, "1.5"},
    {"S2", p::S2Text, "2.25"},
    {"S3", p::S3Text, "3"},
    {"M1", p::M1Text, "4"},
    {"M2", p::M2Text, "9"},
    {"M3", p::M3Text, "14"},
    {"M4", p::M4Text, "99"},
    {"M11", p::M11Text, "11"},
    {"M21", p::M21Text, "21"},
    {"M31", p::M31Text, "31"},
    {"M41", p::M41Text, "41"},
    {"M12", p::M12Text, "12"},
    {"M22", p::M22Text, "22"},
    {"M32", p::M32Text, "32"},
    {"M42", p::M42Text, "42"},
    {"M13", p::M13Text, "13"},
    {"M23", p::M23Text, "23"},
    {"M33", p::M33Text, "33"},
    {"M43", p::M43Text, "43"},
    {"fzeroshiptext", p::zeroshiptext, "Pick up at the shop"},
    {"TextShipCostField", sc::TextShipCost, "Price"},
    {"TextShipQuantityField", sc::TextShipQuantity, "Units"},
    {"TextShipSelectField", sc::TextShipSelect, "How shall we send it?"},
    {"TextShipTypeField", sc::TextShipType, "Way"},
};

TEST_F(MoneyWindowsTest, ShippingShowsAndSavesEverySetting) {
    for (const ShipRow& row : kShipTexts)
        settings.set(row.key, QString::fromUtf8(row.value));
    // The flags differ among themselves as well: ground is off while the other two methods are on,
    // so a box tied to its neighbour's key would show.
    settings.set(p::GroundBox, false);
    settings.set(p::twodaybox, true);
    settings.set(p::overnightBox, true);
    settings.set(p::zeroshipbox, true);
    settings.set(p::NoShip, false);
    settings.set(p::oneship, true);
    ShipWin& win = open<ShipWin>();
    EXPECT_TRUE(win.missingControls().isEmpty()) << win.missingControls().join(u' ').toStdString();
    EXPECT_EQ(win.windowTitle(), "Shipping Options Configuration Window");
    for (const ShipRow& row : kShipTexts)
        EXPECT_EQ(field(QLatin1String(row.control))->text(), QString::fromUtf8(row.value))
            << row.control;
    EXPECT_TRUE(button("oneshipButton")->isChecked());
    EXPECT_FALSE(button("fGroundBox")->isChecked());

    // Every text changed, then saved: each lands in its own setting.
    Settings before = settings;
    // Appending 7 changes every value and keeps the tiers in order: the bounds 4, 9, 14, 99 become
    // 47, 97, 147, 997. Save below runs in a tier mode and would refuse bounds that fall.
    for (const ShipRow& row : kShipTexts)
        field(QLatin1String(row.control))->setText(QString::fromUtf8(row.value) + u'7');
    button("fGroundBox")->setChecked(true);
    button("fzeroshipbox")->setChecked(false);
    // Leaves the mode stored as oneship, so Save has one flag to set and another to clear. The
    // quantity caption "Units7" is not among the captions a change of mode replaces, so it
    // survives the click.
    click("SomeShip2Button");
    click("SaveButton1");
    EXPECT_TRUE(closed());
    for (const ShipRow& row : kShipTexts) {
        const QString expected = QString::fromUtf8(row.value) + u'7';
        EXPECT_EQ(settings.get(row.key), expected) << row.control;
    }
    EXPECT_TRUE(settings.get(p::GroundBox));
    EXPECT_FALSE(settings.get(p::zeroshipbox));
    EXPECT_TRUE(settings.get(sc::SomeShip2));
    EXPECT_FALSE(settings.get(p::oneship));
    // before is a copy taken ahead of Save and still holds the old text, which shows that the
    // setting really changed.
    EXPECT_NE(settings.get(p::Ground), before.get(p::Ground));
}

TEST_F(MoneyWindowsTest, ShippingModeOpensFromTheFlagsAndSavesOneCombination) {
    // Several flags can be set at once, and these rows fix which one wins: NoShip over oneship,
    // indship over oneship and SomeShip, oneship over SomeShip, SomeShip over SomeShip2. With none
    // set the window opens as no shipping.
    const struct {
        bool noShip, ind, one, some, some2;
        const char* shown;
    } opening[] = {
        {false, false, false, false, false, "NoShipButton"},
        {true, false, true, false, false, "NoShipButton"},
        {false, true, true, true, false, "indShipButton"},
        {false, false, true, true, false, "oneshipButton"},
        {false, false, false, true, true, "SomeShipButton"},
        {false, false, false, false, true, "SomeShip2Button"},
    };
    for (const auto& c : opening) {
        settings.set(p::NoShip, c.noShip);
        settings.set(p::indship, c.ind);
        settings.set(p::oneship, c.one);
        settings.set(p::SomeShip, c.some);
        settings.set(sc::SomeShip2, c.some2);
        open<ShipWin>();
        EXPECT_TRUE(button(QLatin1String(c.shown))->isChecked()) << c.shown;
    }
    // Each choice must write all five flags, since the settings carry over from row to row: a flag
    // left from the row before fails the next one. Shipping per item is stored as two flags,
    // NoShip together with indship.
    const struct {
        const char* chosen;
        bool noShip, ind, one, some, some2;
    } saving[] = {
        {"NoShipButton", true, false, false, false, false},
        {"indShipButton", true, true, false, false, false},
        {"oneshipButton", false, false, true, false, false},
        {"SomeShipButton", false, false, false, true, false},
        {"SomeShip2Button", false, false, false, false, true},
    };
    for (const auto& c : saving) {
        open<ShipWin>();
        click(QLatin1String(c.chosen));
        click("SaveButton1");
        EXPECT_EQ(settings.get(p::NoShip), c.noShip) << c.chosen;
        EXPECT_EQ(settings.get(p::indship), c.ind) << c.chosen;
        EXPECT_EQ(settings.get(p::oneship), c.one) << c.chosen;
        EXPECT_EQ(settings.get(p::SomeShip), c.some) << c.chosen;
        EXPECT_EQ(settings.get(sc::SomeShip2), c.some2) << c.chosen;
    }
}

TEST_F(MoneyWindowsTest, ShippingCostFieldsFollowTheModeAndTheMethods) {
    // One method is ticked and two are not, so each mode below can show that a cost field needs
    // both a fitting mode and its own method.
    settings.set(p::GroundBox, true);
    settings.set(p::twodaybox, false);
    settings.set(p::overnightBox, false);
    open<ShipWin>();
    const auto enabled = [this](const char* name) {
        return child(QLatin1String(name))->isEnabled();
    };
    // No shipping: a ticked method enables its caption only.
    EXPECT_TRUE(enabled("groundField"));
    EXPECT_FALSE(enabled("S1"));
    EXPECT_FALSE(enabled("M11"));
    EXPECT_FALSE(enabled("M1"));
    EXPECT_FALSE(enabled("twodayField"));

    // One cost per method: the field of the ticked ground method opens, those of the other two
    // stay closed, and so do the tier costs.
    click("oneshipButton");
    EXPECT_TRUE(enabled("S1"));
    EXPECT_FALSE(enabled("S2"));
    EXPECT_FALSE(enabled("S3"));
    EXPECT_FALSE(enabled("M11"));

    click("SomeShipButton");
    // Now ground and two-day are ticked. In a name such as M42 the first digit is the tier and the
    // second the method, so the fields ending in 1 and 2 open and those ending in 3 stay closed.
    button("ftwodayBox")->setChecked(true);
    for (const char* name : {"M1", "M2", "M3", "M4", "M11", "M41", "M12", "M42"})
        EXPECT_TRUE(enabled(name)) << name;
    for (const char* name : {"S1", "S2", "M13", "M23", "M33", "M43"})
        EXPECT_FALSE(enabled(name)) << name;
    // Takes the caption and the whole column of ground costs with it, though the tier mode is
    // still chosen.
    button("fGroundBox")->setChecked(false);
    for (const char* name : {"groundField", "S1", "M11", "M21", "M31", "M41"})
        EXPECT_FALSE(enabled(name)) << name;

    // Each item its own shipping: no cost field is left enabled.
    click("indShipButton");
    for (const char* name : {"M1", "M12", "S2"})
        EXPECT_FALSE(enabled(name)) << name;

    // The box for zero shipping governs its text by itself, here even in a mode where the cost
    // fields are closed.
    button("fzeroshipbox")->setChecked(true);
    EXPECT_TRUE(enabled("fzeroshiptext"));
    button("fzeroshipbox")->setChecked(false);
    EXPECT_FALSE(enabled("fzeroshiptext"));
}

TEST_F(MoneyWindowsTest, ShippingTierCaptionSwitchesWithTheTierMode) {
    // The window swaps its two own captions, "Quantity" and "Total Cost", when the tier mode
    // changes, and recognises them in any case, as "qUANTITY" shows. A caption of the user's, such
    // as "Boxes", stays, and a mode without tiers changes nothing.
    const struct {
        const char* stored;
        const char* mode;
        const char* shown;
    } cases[] = {
        {"Quantity", "SomeShip2Button", "Total Cost"},
        {"qUANTITY", "SomeShip2Button", "Total Cost"},
        {"Total Cost", "SomeShipButton", "Quantity"},
        {"Boxes", "SomeShip2Button", "Boxes"},
        {"Quantity", "oneshipButton", "Quantity"},
    };
    for (const auto& c : cases) {
        settings.set(sc::TextShipQuantity, QLatin1String(c.stored));
        open<ShipWin>();
        click(QLatin1String(c.mode));
        EXPECT_EQ(field("TextShipQuantityField")->text(), QLatin1String(c.shown)) << c.stored;
    }
    // Opening in the mode by total cost switches it at once; Save stores it.
    settings.set(p::NoShip, false);
    settings.set(sc::SomeShip2, true);
    settings.set(sc::TextShipQuantity, QStringLiteral("Quantity"));
    open<ShipWin>();
    EXPECT_EQ(field("TextShipQuantityField")->text(), "Total Cost");
    // So far the new caption stands in the field alone; the setting keeps the old one until Save.
    EXPECT_EQ(settings.get(sc::TextShipQuantity), "Quantity");
    click("SaveButton1");
    EXPECT_EQ(settings.get(sc::TextShipQuantity), "Total Cost");
}

// A tier that ends below its start, or an empty tier before one in use,
// would be stored and then charged as the tier before it: Save refuses it,
// names its row and puts the keyboard on its bound.
TEST_F(MoneyWindowsTest, ShippingRefusesTiersOutOfOrder) {
    // A tier starts at the bound before it plus 1. After a bound of 5 row 2 starts at 6, so an end
    // of 6 is a tier of one unit and is saved, while an end of 4 is refused. Tiers by order cost
    // use the same step: 49.99 + 1 = 50.99, and 40 lies below it. Empty tiers are accepted at the
    // end of the table, not before one in use.
    const struct {
        const char* name;
        const char* mode;
        // The four bounds and each tier's ground cost.
        std::array<const char*, 4> bounds;
        std::array<const char*, 4> costs;
        int refusedRow; // 0: saved
        const char* said;
    } cases[] = {
        {"in order", "SomeShipButton", {"5", "10", "0", "0"}, {"5", "3", "0", "0"}, 0, ""},
        {"a tier of one unit", "SomeShipButton", {"5", "6", "0", "0"}, {"5", "3", "0", "0"}, 0, ""},
        {"inverted",
         "SomeShipButton",
         {"5", "4", "0", "0"},
         {"5", "3", "0", "0"},
         2,
         "The shipping tier in row 2 ends at 4, below its start (6)."},
        {"overlapping the tier before",
         "SomeShipButton",
         {"5", "10", "8", "0"},
         {"5", "3", "2", "0"},
         3,
         "The shipping tier in row 3 ends at 8, below its start (11)."},
        {"a gap before the next",
         "SomeShipButton",
         {"5", "0", "20", "0"},
         {"5", "0", "2", "0"},
         2,
         "The shipping tier in row 2 is empty, but the one in row 3 is not."},
        {"by order cost",
         "SomeShip2Button",
         {"49.99", "40", "0", "0"},
         {"5", "3", "0", "0"},
         2,
         "The shipping tier in row 2 ends at 40, below its start (50.99)."},
        {"not charged by tiers",
         "oneshipButton",
         {"5", "4", "0", "0"},
         {"5", "3", "0", "0"},
         0,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to factory values, because the rounds that save leave their bounds in the shared
        // settings.
        applyFactoryDefaults(settings);
        settings.set(p::GroundBox, true);
        open<ShipWin>();
        click(QLatin1String(c.mode));
        // Tier 0 fills M1 and M11, tier 1 fills M2 and M21, and so on; only ground costs are
        // given, as ground is the method ticked above.
        for (int tier = 0; tier < 4; ++tier) {
            field(QStringLiteral("M%1").arg(tier + 1))->setText(QLatin1String(c.bounds[tier]));
            field(QStringLiteral("M%1").arg(tier + 1) + u'1')
                ->setText(QLatin1String(c.costs[tier]));
        }
        // Taken after the fields are filled and just before the click, so the comparison of the
        // whole object below shows that a refused Save writes nothing, not even the values that
        // were in order.
        const Settings before = settings;
        ui.clear();
        click("SaveButton1");
        if (c.refusedRow == 0) {
            EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('\n').toStdString();
            EXPECT_TRUE(closed());
            EXPECT_EQ(settings.get(p::M2Text), QLatin1String(c.bounds[1]));
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1);
        // Fixes the beginning of the message, which names the row and the numbers; what follows
        // may change without breaking the test.
        EXPECT_TRUE(ui.messages().first().startsWith(QLatin1String(c.said)))
            << ui.messages().first().toStdString();
        EXPECT_FALSE(closed());
        EXPECT_TRUE(settings == before);
        // Asks the window, not the application, for its focus widget: that one is known even when
        // the window is not the active one.
        ASSERT_NE(window->focusWidget(), nullptr);
        EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("M%1").arg(c.refusedRow));
    }
}

// The tier bounds count items, or money when the tiers go by order cost.
TEST_F(MoneyWindowsTest, ShippingTierUnitsFollowTheTierMode) {
    // The label shows the currency setting, so a value other than the word "units" makes the
    // switch visible.
    settings.set(p::dollars, QStringLiteral("EUR"));
    open<ShipWin>();
    // Reads the four unit labels afresh at each call; their object names count from 0, while the
    // bounds M1 to M4 count from 1.
    const auto units = [this] {
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            texts.append(child<QLabel>(QStringLiteral("StaticText1(%1)").arg(i))->text());
        return texts;
    };
    click("SomeShipButton");
    EXPECT_EQ(units(), QStringList(4, "units"));
    click("SomeShip2Button");
    EXPECT_EQ(units(), QStringList(4, "EUR"));
    click("SomeShipButton");
    EXPECT_EQ(units(), QStringList(4, "units"));
}

TEST_F(MoneyWindowsTest, ShippingTierLabelsFollowTheBounds) {
    // Each label gives the start of a tier as the bound before it plus 1, and follows while the
    // field changes: 7 gives "8 to", 2.5 gives "3.5 to", and an empty bound counts as 0 and gives
    // "1 to".
    open<ShipWin>();
    const auto label = [this](const char* name) {
        return child<QLabel>(QLatin1String(name))->text();
    };
    EXPECT_EQ(label("StaticText2"), "0 to");
    EXPECT_EQ(label("Multi1Text"), "1 to"); // factory bound "0"
    field("M1")->setText(QStringLiteral("7"));
    EXPECT_EQ(label("Multi1Text"), "8 to");
    field("M2")->setText(QStringLiteral("2.5"));
    EXPECT_EQ(label("Multi2Text"), "3.5 to");
    field("M3")->clear();
    EXPECT_EQ(label("Multi3Text"), "1 to");
    const QString before = label("Multi3Text");
    // M4 ends the last tier, so no label starts from it and the third one must stay as it was.
    field("M4")->setText(QStringLiteral("50"));
    EXPECT_EQ(label("Multi3Text"), before);
}

TEST_F(MoneyWindowsTest, ShippingEmptyCostsAreZero) {
    // Two costs and one text are stored empty. The costs are to become "0", the text has to stay
    // empty.
    settings.set(p::S2Text, QString());
    settings.set(p::M43Text, QString());
    settings.set(p::zeroshiptext, QString());
    open<ShipWin>();
    EXPECT_EQ(field("S2")->text(), "0");
    EXPECT_EQ(field("fzeroshiptext")->text(), "");
    // The zeros reach the settings although the window is cancelled, and it closes without an
    // answer being queued: filling in an empty cost does not count as an edit of the user's.
    click("CancelButton1");
    EXPECT_TRUE(closed());
    EXPECT_EQ(settings.get(p::S2Text), "0");
    EXPECT_EQ(settings.get(p::M43Text), "0");
    EXPECT_EQ(settings.get(p::zeroshiptext), "");

    // A cost emptied and saved with Return, never left, is stored as "0".
    open<ShipWin>();
    field("S1")->clear();
    // A lone decimal point has no digits and is stored as "0", like the field left empty.
    field("M22")->setText(QStringLiteral("."));
    click("SaveButton1");
    EXPECT_EQ(settings.get(p::S1Text), "0");
    EXPECT_EQ(settings.get(p::M22Text), "0");
}

TEST_F(MoneyWindowsTest, ShippingMoneyFieldsTakeOnlyNumbersTypedOrPasted) {
    // The mode and the ticked method together enable S1; a disabled field would take no keys.
    settings.set(p::NoShip, false);
    settings.set(p::oneship, true);
    settings.set(p::GroundBox, true);
    ShipWin& win = open<ShipWin>();
    QApplication::setActiveWindow(&win);
    QLineEdit* cost = field("S1");
    // The typed part goes in first and the pasted part after it, and whatever is no part of a
    // number drops out: "1a2-b" leaves 12, pasting "$4.50 USD" leaves 4.50, and typing 3 then
    // pasting "x,9" leaves 39.
    const struct {
        const char* typed;
        const char* pasted;
        const char* kept;
    } cases[] = {
        {"12.5", "", "12.5"}, {"1a2-b", "", "12"}, {"", "$4.50 USD", "4.50"},
        {"3", "x,9", "39"},   {"", "abc", ""},
    };
    for (const auto& c : cases) {
        cost->clear();
        cost->setFocus();
        QTest::keyClicks(cost, QString::fromUtf8(c.typed));
        // An empty entry means that nothing is pasted, so the clipboard is left alone in that
        // round.
        if (*c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            QTest::keyClick(cost, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(cost->text(), QString::fromUtf8(c.kept)) << c.typed << " + " << c.pasted;
    }
    // Left empty, it reads "0".
    cost->clear();
    cost->setFocus();
    field("S2")->setFocus();
    QCoreApplication::processEvents();
    // Whether the focus really moves depends on the platform and on the other field being enabled,
    // so the "0" is checked only when the cost field has lost it.
    if (QApplication::focusWidget() != cost) {
        EXPECT_EQ(cost->text(), "0");
    }
}

TEST_F(MoneyWindowsTest, ShippingHoverMessagesFillAndEmptyTheLine) {
    open<ShipWin>();
    auto* line = child<QLabel>("msgText");
    EXPECT_TRUE(line->text().startsWith("This gives details"));
    // The events are sent straight to the widgets, so the test depends neither on the mouse
    // pointer nor on the windows' places.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(child("S2"), &enter);
    EXPECT_EQ(line->text(), "Second Day cost when using one shipping cost");
    QCoreApplication::sendEvent(child("S2"), &leave);
    EXPECT_EQ(line->text(), "");
    QCoreApplication::sendEvent(child("fzeroshipbox"), &enter);
    EXPECT_EQ(line->text(),
              "Click to enable the zero shipping option (when they can pickup products)");
    // The bounds, the tier costs and the labels have no message.
    for (const char* name : {"M1", "M23", "Multi1Text", "GroupBox4"}) {
        // Entering one of these leaves the line as it was, hence the message of the zero shipping
        // box is expected again each time.
        QCoreApplication::sendEvent(child(QLatin1String(name)), &enter);
        EXPECT_EQ(line->text(),
                  "Click to enable the zero shipping option (when they can pickup products)")
            << name;
    }
}

// ---- required fields ------------------------------------------------------

TEST_F(MoneyWindowsTest, RequiredFieldsSaveTheTestsAndTickThemAgain) {
    open<VerifyWin>();
    EXPECT_EQ(window->windowTitle(), "Verify on Submit");
    EXPECT_EQ(field("EditField1")->text(), "Please enter your");
    for (const auto& f : site::rules::requiredFields())
        EXPECT_FALSE(button(QLatin1String(f.box))->isChecked()) << f.box;

    button("BNamebox")->setChecked(true);
    button("FaxBox")->setChecked(true);
    button("CCdate")->setChecked(true);
    // Blanks at the ends, quotes and the line break are dropped, leaving "Kindly fill in". The
    // text is put between quotes in a script's alert(), where a quote or a line break would end
    // the string early.
    field("EditField1")->setText(QStringLiteral("  \"Kindly\" fill in\r\n "));
    click("SaveButton1");
    EXPECT_TRUE(closed());
    EXPECT_EQ(settings.get(sc::JSMessageToUser), "Kindly fill in");
    // One test per ticked field, run together in a single string. Their order is not that of the
    // ticks: the test for CCdate stands before the one for Fax, although its box was ticked last.
    EXPECT_EQ(settings.get(p::JSVerify),
              "if (document.form77.BName.value == \"\") {\ralert(\"Kindly fill in Name\");return "
              "false;}"
              "if (document.form77.CCdate.value == \"\") {\ralert(\"Kindly fill in Credit Card "
              "Expiration\");return false;}"
              "if (document.form77.Fax.value == \"\") {\ralert(\"Kindly fill in Fax\");return "
              "false;}");

    open<VerifyWin>();
    // The new window is built from the settings alone, so the three ticks must be recovered from
    // what Save stored, and no other box may be ticked with them.
    for (const auto& f : site::rules::requiredFields()) {
        const bool expected = QLatin1String(f.box) == u"BNamebox" ||
                              QLatin1String(f.box) == u"FaxBox" ||
                              QLatin1String(f.box) == u"CCdate";
        EXPECT_EQ(button(QLatin1String(f.box))->isChecked(), expected) << f.box;
    }
    EXPECT_EQ(field("EditField1")->text(), "Kindly fill in");
    button("BNamebox")->setChecked(false);
    click("CancelButton1");
    EXPECT_TRUE(settings.get(p::JSVerify).contains("BName"));
}

TEST_F(MoneyWindowsTest, ReturnInAOneLineFieldSavesAndInANoteItBreaksTheLine) {
    QWidget& discounts = open<DiscountWin>();
    // Focus and key events need an active window, and the note below is given the focus before
    // Return is pressed.
    QApplication::setActiveWindow(&discounts);
    // The note and the checkout text are disabled while this box is off.
    button("DiscountBox")->setChecked(true);
    auto* note = child<QPlainTextEdit>("DiscountPopTextField");
    note->setFocus();
    // Puts the cursor behind the last character, so the new line ends up where endsWith() looks
    // for it.
    note->moveCursor(QTextCursor::End);
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_FALSE(closed());
    EXPECT_TRUE(note->toPlainText().endsWith(u'\n'));
    field("DiscountCheckoutTextfield")->setFocus();
    QTest::keyClick(field("DiscountCheckoutTextfield"), Qt::Key_Return);
    EXPECT_TRUE(closed());
    // The field has '\n' between its lines, the setting '\r'.
    EXPECT_TRUE(settings.get(sc::DiscountPopText).endsWith(u'\r'));

    // open() is a template, so each row carries a function that opens its own type of window. Such
    // a function pointer cannot capture the test, which is therefore passed in as an argument.
    const struct {
        void (*open)(MoneyWindowsTest&);
        const char* field;
    } windows[] = {
        {[](MoneyWindowsTest& t) { t.open<ShipWin>(); }, "groundField"},
        {[](MoneyWindowsTest& t) { t.open<VerifyWin>(); }, "EditField1"},
        {[](MoneyWindowsTest& t) { t.open<BSWin>(); }, "fBIptText"},
        {[](MoneyWindowsTest& t) { t.open<SalesWin>(); }, "fSalesExemptMessage"},
    };
    for (const auto& w : windows) {
        w.open(*this);
        field(QLatin1String(w.field))->setText(QStringLiteral("Typed"));
        QTest::keyClick(field(QLatin1String(w.field)), Qt::Key_Return);
        EXPECT_TRUE(closed()) << w.field;
    }
    EXPECT_EQ(settings.get(p::Ground), "Typed");
    EXPECT_EQ(settings.get(sc::JSMessageToUser), "Typed");
    EXPECT_EQ(settings.get(sc::BIptText), "Typed");
    // The tax window with no rows stores the message no further.
    EXPECT_NE(settings.get(sc::salesExemptMessage), "Typed");
}

// ---- billing and shipping options ---------------------------------------

TEST_F(MoneyWindowsTest, BillingAndShippingOptionsRoundTripEveryBinding) {
    BSWin& win = open<BSWin>();
    // An empty list means that each control the window binds to a setting was found; otherwise the
    // names are joined for the log.
    EXPECT_TRUE(win.missingControls().isEmpty()) << win.missingControls().join(u' ').toStdString();
    // Factory labels replace the design texts at once.
    EXPECT_EQ(field("fBIText(2)")->text(), "Street");
    EXPECT_EQ(field("fBIText(19)")->text(), "Credit Card Security Code");
    EXPECT_EQ(field("fBIText(19)")->width(), 215);
    EXPECT_TRUE(child("fBIHeadText")->isEnabled());

    // Distinctive values for every row: ticks alternate, texts name their
    // row, with blanks, quotes and accents kept as typed.
    // The rows are found again by their controls' names in the next window.
    QStringList rows;
    // Names instead of pointers, because Save destroys this window and its controls with it.
    for (const widgets::SettingBinding& row : win.bindings().rows())
        rows.append(row.control->objectName());
    int n = 0;
    for (const QString& name : rows) {
        QWidget* control = child(name);
        // The number n goes up for each row, whatever its kind, so the parity of a tick and the
        // number in a text both come from the row's position. The loop over the second window has
        // to count the same way.
        if (auto* box = qobject_cast<QAbstractButton*>(control))
            box->setChecked(n % 2 == 0);
        else if (auto* line = qobject_cast<QLineEdit*>(control))
            line->setText(QStringLiteral(" «%1» \"%2\" ").arg(name).arg(n));
        else if (auto* area = qobject_cast<QPlainTextEdit*>(control))
            area->setPlainText(QStringLiteral("first %1\nsecond").arg(n));
        ++n;
    }
    click("SaveButton1");
    EXPECT_TRUE(closed());
    // Holds the state after Save, to be compared with the settings once the later Cancel is
    // through.
    Settings saved = settings;

    BSWin& again = open<BSWin>();
    n = 0;
    for (const QString& name : rows) {
        // Looked up in the new window by the same names, which works because both windows give a
        // control the same object name.
        QWidget* control = again.findChild<QWidget*>(name);
        if (auto* box = qobject_cast<QAbstractButton*>(control))
            EXPECT_EQ(box->isChecked(), n % 2 == 0) << name.toStdString();
        else if (auto* line = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(line->text(), QStringLiteral(" «%1» \"%2\" ").arg(name).arg(n))
                << name.toStdString();
        }
        ++n;
    }
    // 4, 40 and 58 are the positions of these rows in the binding list, so adding or moving a
    // binding changes the numbers expected here. The note's line break is stored as '\r'.
    EXPECT_EQ(settings.get(sc::CCPassText), QStringLiteral("first 4\rsecond"));
    EXPECT_EQ(settings.get(sc::BIText[18]).trimmed(), QStringLiteral("«fBIText(18)» \"40\""));
    EXPECT_EQ(settings.get(sc::SIText[8]).trimmed(), QStringLiteral("«fSIText(8)» \"58\""));
    // Entries 0 and 9 of SIText stay empty, which shows that no row's text landed in them.
    EXPECT_EQ(settings.get(sc::SIText[0]), QString());
    EXPECT_EQ(settings.get(sc::SIText[9]), QString());

    // Cancel after edits, once they are discarded, stores nothing.
    field("fSIText(3)")->setText(QStringLiteral("changed"));
    button("fBI(5)")->setChecked(!button("fBI(5)")->isChecked());
    // Cancel asks before it drops edits, and it does so within the click, so the answer has to be
    // queued beforehand.
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    click("CancelButton1");
    EXPECT_TRUE(closed());
    EXPECT_EQ(settings.get(sc::SIText[3]), saved.get(sc::SIText[3]));
    EXPECT_EQ(settings.get(p::BI[5]), saved.get(p::BI[5]));
}

TEST_F(MoneyWindowsTest, BillingAndShippingBoxesEnableTheirFieldsAndHelpLine) {
    open<BSWin>();
    // The first box governs the heading text alone: the other billing fields stay enabled.
    button("fBI(0)")->setChecked(false);
    EXPECT_FALSE(child("fBIHeadText")->isEnabled());
    EXPECT_TRUE(child("fBIText(1)")->isEnabled());
    // Number 19 is the row of the card security code, and the note fCCPassText goes with it.
    button("fBI(19)")->setChecked(false);
    EXPECT_FALSE(child("fCCPassText")->isEnabled());
    button("fSI(0)")->setChecked(false);
    EXPECT_FALSE(child("fSIHeadText")->isEnabled());

    auto* line = child<QLabel>("msgText");
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // Sends the event and returns what the line then says, so one call shows the effect of one
    // step.
    const auto hover = [&](const char* name, QEvent& event) {
        QCoreApplication::sendEvent(child(QLatin1String(name)), &event);
        return line->text();
    };
    // The steps build on each other, so their order matters. Entering and leaving are separate:
    // entering fBIText(5) keeps the message of fBI(12), and leaving it empties the line. Some
    // controls change nothing, so the former text is expected again, and others empty the line on
    // entry, as fSIText(1) and SaveButton1 do.
    EXPECT_TRUE(hover("fSIText(3)", enter).startsWith("This gives details"));
    EXPECT_TRUE(hover("fSIText(3)", leave).startsWith("This gives details"));
    EXPECT_EQ(hover("fBI(12)", enter), "Enable the billing Credit Card 3 option");
    EXPECT_EQ(hover("fBIText(5)", enter), "Enable the billing Credit Card 3 option");
    EXPECT_EQ(hover("fBIText(5)", leave), "");
    EXPECT_EQ(hover("fBI(0)", enter), "Enable the billing options?");
    EXPECT_EQ(hover("fSIText(1)", enter), "");
    EXPECT_EQ(hover("fBI(3)", enter), "Enable the billing city option");
    EXPECT_EQ(hover("fSIText(2)", leave), "Enable the billing city option");
    EXPECT_EQ(hover("fSISameBI", enter), "Enable the billing city option");
    EXPECT_EQ(hover("SaveButton1", enter), "");
}

// ---- tax regions ------------------------------------------------------------

class SalesWinTest : public MoneyWindowsTest {
protected:
    QTreeWidget* list() const { return child<QTreeWidget>("ListBox1"); }
    // The cast relies on the open window being a SalesWin, so call it after opening one and before
    // it closes.
    QList<TaxRegion> rows() const { return static_cast<SalesWin*>(window.data())->regions(); }
    // Stores regions the way the window keeps them, as script fragments. It sets three settings;
    // the default value, the load script and salesExempt2 remain as the test left them.
    void saveRegions(const QList<TaxRegion>& regions, const QString& message = {}) {
        const auto f = site::rules::taxFragments(regions, message);
        settings.set(sc::SalesExempt, f.salesExempt);
        settings.set(sc::salesExemptList, f.condition);
        settings.set(sc::salesExemptMessage, message);
    }
    // Imitates a mouse press: first the signal, which carries the column, then the change of the
    // current row. Going through the signal avoids having to work out where the cell lies on the
    // screen.
    void clickRow(int r, int column = 0) {
        QTreeWidgetItem* item = list()->topLevelItem(r);
        Q_EMIT list()->itemPressed(item, column);
        list()->setCurrentItem(item);
    }
    // Presses the cell before changing its state, in the order a real click would have. Column 2
    // holds the tax tick and column 3 the default tick.
    void tickCell(int r, int column, bool on) {
        clickRow(r, column);
        list()->topLevelItem(r)->setCheckState(column, on ? Qt::Checked : Qt::Unchecked);
    }
};

TEST_F(SalesWinTest, OpensTheSavedRegionsAndSavesThemBack) {
    // The three rows differ in their ticks, and the names and abbreviations contain quotes, angle
    // brackets, an ampersand and an accent, which have to survive being written into a script and
    // read out again.
    const QList<TaxRegion> regions = {{"Ohio", "OH", true, false},
                                      {"Québec & \"Co\"", "Q\"C>", true, true},
                                      {"Nowhere <x>", "NW", false, false}};
    saveRegions(regions, QStringLiteral("Where? > "));
    // Type 2 shows as ButtonCountry; choosing buttonCity further down stores 0.
    settings.set(sc::salesExemptType, 2);
    open<SalesWin>();
    EXPECT_EQ(window->windowTitle(), "Tax Exemption");
    EXPECT_EQ(rows(), regions);
    EXPECT_EQ(field("fSalesExemptMessage")->text(), "Where? > ");
    EXPECT_TRUE(button("ButtonCountry")->isChecked());
    // Row 0 is in the editing controls.
    EXPECT_EQ(field("EditField1")->text(), "Ohio");
    EXPECT_EQ(field("EditField2")->text(), "OH");
    EXPECT_TRUE(button("CheckBox1")->isChecked());
    EXPECT_FALSE(button("CheckBox2")->isChecked());
    EXPECT_EQ(child<QComboBox>("StatePopup")->currentIndex(), 0);

    click("buttonCity");
    click("SaveButton1");
    EXPECT_TRUE(closed());
    // Built by the same function from the same rows, so the test states that opening and saving
    // loses nothing, without repeating the script text.
    const auto expected = site::rules::taxFragments(regions, QStringLiteral("Where? > "));
    EXPECT_EQ(settings.get(sc::SalesExempt), expected.salesExempt);
    EXPECT_EQ(settings.get(sc::salesExempt2), expected.salesExempt2);
    EXPECT_EQ(settings.get(sc::salesExemptList), expected.condition);
    EXPECT_EQ(settings.get(sc::salesExemptOnLoad), expected.onLoad);
    // The abbreviation of the second row, the one marked as default, kept with its quote and
    // bracket.
    EXPECT_EQ(settings.get(sc::SalesExemptDefaultValue), "Q\"C>");
    EXPECT_EQ(settings.get(sc::salesExemptType), 0);
}

TEST_F(SalesWinTest, AnEmptyListClearsTheFragmentsAndKeepsTheRest) {
    saveRegions({{"Ohio", "OH", true, true}}, QStringLiteral("Pick : "));
    settings.set(sc::SalesExemptDefaultValue, QStringLiteral("OH"));
    // A value the window would not produce by itself, so it shows whether Save touched this
    // setting.
    settings.set(sc::salesExempt2, QStringLiteral("kept"));
    open<SalesWin>();
    clickRow(0);
    click("BevelRemove");
    EXPECT_TRUE(rows().isEmpty());
    // With no rows left, Save empties the list, its condition and its load script. The default
    // value, salesExempt2 and the message keep what they held.
    click("SaveButton1");
    EXPECT_EQ(settings.get(sc::SalesExempt), "");
    EXPECT_EQ(settings.get(sc::salesExemptList), "");
    EXPECT_EQ(settings.get(sc::salesExemptOnLoad), "");
    EXPECT_EQ(settings.get(sc::SalesExemptDefaultValue), "OH");
    EXPECT_EQ(settings.get(sc::salesExempt2), "kept");
    EXPECT_EQ(settings.get(sc::salesExemptMessage), "Pick : ");
}

TEST_F(SalesWinTest, EditingKeepsOneDefaultRow) {
    open<SalesWin>();
    ASSERT_TRUE(rows().isEmpty());
    // The first row of an empty list becomes the default.
    field("EditField1")->setText(QStringLiteral("Alpha"));
    field("EditField2")->setText(QStringLiteral("A"));
    click("BevelNew");
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows()[0].isDefault);
    // Five more rows after "Alpha" make six, so row 3 is "D" and row 5 is "F". None of them takes
    // the default from row 0.
    for (const char* name : {"B", "C", "D", "E", "F"}) {
        field("EditField1")->setText(QLatin1String(name));
        field("EditField2")->setText(QLatin1String(name));
        click("BevelNew");
    }
    ASSERT_EQ(rows().size(), 6);
    EXPECT_FALSE(rows()[5].isDefault);

    clickRow(3);
    EXPECT_EQ(field("EditField1")->text(), "D");
    // Moves the default to the selected row 3 and takes it from row 0.
    button("CheckBox2")->setChecked(true);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(rows()[r].isDefault, r == 3) << r;
    // Taking the tick off again hands the default back to row 0, so the list is not left without
    // one.
    button("CheckBox2")->setChecked(false);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(rows()[r].isDefault, r == 0) << r;

    // Ticking row 5's "Default" cell leaves it the only default row.
    tickCell(5, 3, true);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(rows()[r].isDefault, r == 5) << r;
    EXPECT_TRUE(button("CheckBox2")->isChecked());
    // Ticking a "Tax" cell selects the row and ticks the editing box.
    tickCell(2, 2, true);
    EXPECT_TRUE(rows()[2].taxed);
    EXPECT_TRUE(button("CheckBox1")->isChecked());
    button("CheckBox1")->setChecked(false);
    EXPECT_FALSE(rows()[2].taxed);

    // "New" with "Default Tax" on leaves two default rows.
    button("CheckBox2")->setChecked(true);
    field("EditField1")->setText(QStringLiteral("G"));
    click("BevelNew");
    int defaults = 0;
    for (const TaxRegion& r : rows())
        defaults += r.isDefault ? 1 : 0;
    EXPECT_EQ(defaults, 2);

    // Leaving the name field renames the selected row.
    clickRow(1);
    field("EditField1")->setText(QStringLiteral("Bravo"));
    // Typing alone does not rename the row; losing the focus does. The event is sent directly, so
    // no other widget has to take the focus.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(field("EditField1"), &out);
    EXPECT_EQ(rows()[1].name, "Bravo");

    list()->clearSelection();
    const int count = rows().size();
    // With no row selected, the click removes nothing and brings no message either, unlike the
    // coupon window, which asks for a selection.
    click("BevelRemove");
    EXPECT_EQ(rows().size(), count);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(SalesWinTest, TheBuiltInSetsReplaceTheList) {
    saveRegions({{"Mine", "MI", true, true}});
    settings.set(sc::salesExemptType, 0);
    open<SalesWin>();
    auto* popup = child<QComboBox>("StatePopup");
    popup->setCurrentIndex(1);
    // Fatal on another count, because the lines below read the first row.
    ASSERT_EQ(rows().size(), 52);
    EXPECT_EQ(rows().first().name, "None");
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
    // The built-in regions come without ticks, so neither the tax nor the default of the replaced
    // list carries over.
    for (const TaxRegion& r : rows())
        EXPECT_FALSE(r.taxed || r.isDefault);
    // The editing controls keep what they showed.
    EXPECT_EQ(field("EditField1")->text(), "Mine");
    EXPECT_TRUE(button("buttonCity")->isChecked());
    popup->setCurrentIndex(2);
    ASSERT_EQ(rows().size(), 12);
    EXPECT_EQ(rows()[4].abbreviation, "QU");
    // The first entry of the popup stands for no set and leaves the list empty.
    popup->setCurrentIndex(0);
    EXPECT_TRUE(rows().isEmpty());
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    click("CancelButton1");
    EXPECT_TRUE(closed());
    open<SalesWin>();
    // The sets replaced the list in the window alone; after Cancel the stored row comes back with
    // both its ticks.
    EXPECT_EQ(rows(), (QList<TaxRegion>{{"Mine", "MI", true, true}}));
}

TEST_F(SalesWinTest, ResizingKeepsTheListAndControlsAtTheirEdges) {
    open<SalesWin>();
    window->resize(700, 400);
    EXPECT_EQ(list()->size(), QSize(670, 215));
    // Written as the place at the design size plus the growth: 700 wide is 153 more than 547, and
    // 400 high is 102 more than 298. Save moves along with both edges, Cancel with the bottom
    // edge.
    EXPECT_EQ(child("SaveButton1")->geometry().topLeft(), QPoint(460 + 153, 266 + 102));
    EXPECT_EQ(child("CancelButton1")->geometry().topLeft(), QPoint(13, 266 + 102));
    EXPECT_EQ(child("buttonCity")->geometry().topLeft(), QPoint(196, 268));
}

// ---- discounts --------------------------------------------------------------

TEST_F(MoneyWindowsTest, DiscountsOpenWithFactorySettingsAndTheBoxEnablesItsControls) {
    DiscountWin& win = open<DiscountWin>();
    EXPECT_TRUE(win.missingControls().isEmpty()) << win.missingControls().join(u' ').toStdString();
    EXPECT_EQ(win.windowTitle(), "Discount Configuration");
    EXPECT_FALSE(button("DiscountBox")->isChecked());
    // While the discount is off its controls are disabled, yet they still show the stored rule and
    // its values.
    EXPECT_TRUE(button("DiscountType1button")->isChecked());
    EXPECT_EQ(field("discountStartfield")->text(), "10");
    EXPECT_EQ(field("DiscountLevelField")->text(), "10");
    EXPECT_EQ(child<QComboBox>("PopupMenu1")->currentText(), "% of order");
    EXPECT_EQ(field("discountStartfield1")->text(), "");
    // Checked twice, once with the box off and once with it on, so a control that is missing from
    // the window's own list shows up in one of the two loops.
    const char* linked[] = {
        "DiscountType1button",       "DiscountType2Button",  "StaticTextx(1)", "StaticTextx(2)",
        "discountStartfield",        "DiscountLevelField",   "StaticText2",    "StaticTextx(3)",
        "DiscountCheckoutTextfield", "DiscountPopTextField", "StaticTextx(4)", "PopupMenu1"};
    // The tier block goes with the box as well.
    const char* tiers[] = {"DiscountType3Button", "discountStartfield1", "PopupMenu4",
                           "StaticTextx(13)",     "DiscountLevelField3", "StaticText5"};
    for (const char* name : linked)
        EXPECT_FALSE(child(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : tiers)
        EXPECT_FALSE(child(QLatin1String(name))->isEnabled()) << name;
    button("DiscountBox")->setChecked(true);
    for (const char* name : linked)
        EXPECT_TRUE(child(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : tiers)
        EXPECT_TRUE(child(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(MoneyWindowsTest, DiscountsRoundTripAndCancelKeepsThem) {
    settings.set(sc::Discount, true);
    settings.set(sc::DiscountType1, false);
    settings.set(sc::DiscountType3, true);
    // The numbers in the names do not run in step: the unit belonging to discountstart2 is
    // DiscountUnit2 in the settings but PopupMenu3 in the window, and DiscountUnit3 is PopupMenu4.
    settings.set(sc::discountstart2, QStringLiteral("250"));
    settings.set(sc::DiscountLevel2, QStringLiteral("7.5"));
    settings.set(sc::DiscountUnit2, 1);
    settings.set(sc::DiscountPopText, QStringLiteral("Two\rlines"));
    open<DiscountWin>();
    EXPECT_TRUE(button("DiscountType3Button")->isChecked());
    EXPECT_EQ(field("discountStartfield2")->text(), "250");
    EXPECT_EQ(child<QComboBox>("PopupMenu3")->currentIndex(), 1);
    EXPECT_EQ(child<QPlainTextEdit>("DiscountPopTextField")->toPlainText(), "Two\nlines");

    // The third type was stored, so Save has to clear that flag and set the second.
    click("DiscountType2Button");
    // Unticked, the rule is stored all the same.
    button("DiscountBox")->setChecked(false);
    field("discountStartfield")->setText(QStringLiteral("3"));
    field("DiscountLevelField3")->setText(QStringLiteral("15"));
    child<QComboBox>("PopupMenu4")->setCurrentIndex(1);
    field("DiscountCheckoutTextfield")->setText(QStringLiteral("You save"));
    click("SaveButton");
    EXPECT_TRUE(closed());
    EXPECT_FALSE(settings.get(sc::Discount));
    EXPECT_FALSE(settings.get(sc::DiscountType1));
    EXPECT_TRUE(settings.get(sc::DiscountType2));
    EXPECT_FALSE(settings.get(sc::DiscountType3));
    EXPECT_EQ(settings.get(sc::Discountstart), "3");
    EXPECT_EQ(settings.get(sc::DiscountLevel3), "15");
    EXPECT_EQ(settings.get(sc::DiscountUnit3), 1);
    EXPECT_EQ(settings.get(sc::DiscountUnit2), 1);
    // A start left empty stays empty, unlike the shipping costs, which become "0".
    EXPECT_EQ(settings.get(sc::discountstart1), "");
    EXPECT_EQ(settings.get(sc::DiscountCheckoutText), "You save");
    EXPECT_EQ(settings.get(sc::DiscountPopText), "Two\rlines");

    // A copy, so that it keeps the saved values whatever the next window does to the settings.
    const Settings saved = settings;
    DiscountWin& win = open<DiscountWin>();
    QApplication::setActiveWindow(&win);
    field("discountStartfield")->setText(QStringLiteral("99"));
    // Ctrl+W with an edit pending asks the same question as Cancel would, within the key press, so
    // the answer is queued first.
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    QTest::keyClick(&win, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(ui.questions(), QStringList{"Discard your changes?"});
    EXPECT_TRUE(closed());
    EXPECT_EQ(settings.get(sc::Discountstart), saved.get(sc::Discountstart));
}

// ---- coupons ----------------------------------------------------------------

class CouponWinTest : public MoneyWindowsTest {
protected:
    QString couponFile(const char* name) const {
        return platform::AppPaths::configFile(QLatin1String(name));
    }
    // The cast relies on the open window being a CouponWin.
    QList<Coupon> coupons() const { return static_cast<CouponWin*>(window.data())->coupons(); }
    // Puts a coupon list where the window looks for it. Call it before open(), since the list is
    // read when the window opens; the folder has to exist before the file can be written.
    void writeList(const QByteArray& bytes) {
        ASSERT_TRUE(platform::AppPaths::ensureConfigFolder());
        ASSERT_TRUE(platform::writeFileAtomically(couponFile("coupon.txt"), bytes));
    }
    QTreeWidget* list() const { return child<QTreeWidget>("Listbox1"); }
    void clickRow(int r) {
        Q_EMIT list()->itemPressed(list()->topLevelItem(r), 0);
        list()->setCurrentItem(list()->topLevelItem(r));
    }
};

TEST_F(CouponWinTest, OpensTheSettingsAndTheListFromTheUserFolder) {
    settings.set(sc::CouponsEnabled, true);
    settings.set(sc::CouponsText, QStringLiteral("Got a code?"));
    settings.set(sc::CouponsButtontext, QStringLiteral("Use it"));
    settings.set(sc::couponsPath, QStringLiteral("/srv/list.txt"));
    // A line is the code, the type, the value and the end date, with 1 for an amount and 2 for a
    // percentage. The empty line adds no coupon, and the last line, which lacks its date, gives a
    // coupon with an empty one.
    writeList("SAVE5,1,5,06/30/2031\r\n\r\nTENOFF,2,10,01/01/2030\r\nA,1,5\r\n");
    open<CouponWin>();
    EXPECT_EQ(window->windowTitle(), "Coupon Control");
    EXPECT_TRUE(button("UsingCouponsBox")->isChecked());
    EXPECT_EQ(field("couponTextField")->text(), "Got a code?");
    EXPECT_EQ(field("couponButtonField")->text(), "Use it");
    EXPECT_EQ(field("couponPathField")->text(), "/srv/list.txt");
    EXPECT_EQ(coupons(), (QList<Coupon>{{"SAVE5", "Amount Off", "5", "06/30/2031"},
                                        {"TENOFF", "Percent Off", "10", "01/01/2030"},
                                        {"A", "Amount Off", "5", ""}}));
    // The field for a new coupon starts with today's date and not with one from the list, as no
    // row has been chosen yet.
    EXPECT_EQ(field("expirationField")->text(),
              QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));

    // Choosing a row copies its four values into the editing controls.
    clickRow(1);
    EXPECT_EQ(field("namefield")->text(), "TENOFF");
    EXPECT_TRUE(button("PercentRadio")->isChecked());
    EXPECT_EQ(field("valuefield")->text(), "10");
    EXPECT_EQ(field("expirationField")->text(), "01/01/2030");
}

// New without a code adds no row: it waits in the name field for one.
TEST_F(CouponWinTest, NewWithoutANameAddsNoBlankCoupon) {
    open<CouponWin>();
    window->show();
    for (const char* name : {"", "   "}) {
        field("namefield")->setText(QLatin1String(name));
        field("valuefield")->setText(QStringLiteral("5"));
        click("NewButton1");
        EXPECT_TRUE(coupons().isEmpty()) << '"' << name << '"';
    }
    // The refusal is silent, without a message box.
    EXPECT_TRUE(ui.messages().isEmpty());
    // The same value with a real code is accepted, so the missing code was what held the others
    // back.
    field("namefield")->setText(QStringLiteral("FIVE"));
    click("NewButton1");
    EXPECT_EQ(coupons().size(), 1);
}

TEST_F(CouponWinTest, EditingTheList) {
    open<CouponWin>();
    EXPECT_TRUE(coupons().isEmpty());
    click("deletebutton");
    EXPECT_EQ(ui.messages(), QStringList{"No coupon selected, please select a coupon"});

    field("namefield")->setText(QStringLiteral("HALF"));
    field("valuefield")->setText(QStringLiteral("50"));
    field("expirationField")->setText(QStringLiteral("12/31/2030"));
    click("PercentRadio");
    click("SaveButton1"); // nothing selected: appended and selected
    // New appends the editing controls as they stand, so two clicks give two more copies of
    // "HALF", while the selection stays on row 0.
    click("NewButton1");
    click("NewButton1");
    ASSERT_EQ(coupons().size(), 3);
    EXPECT_EQ(coupons()[2], (Coupon{"HALF", "Percent Off", "50", "12/31/2030"}));
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));

    clickRow(1);
    field("namefield")->setText(QStringLiteral("FIVE"));
    click("AmoutRadio");
    // With a row selected, the same button overwrites that row instead of appending one. The value
    // and the date were not touched and stay.
    click("SaveButton1");
    EXPECT_EQ(coupons()[1], (Coupon{"FIVE", "Amount Off", "50", "12/31/2030"}));
    EXPECT_EQ(coupons()[0].name, "HALF");
    // Removes the selected row 1, and the former row 2 moves up into its place.
    click("deletebutton");
    EXPECT_EQ(coupons().size(), 2);
    EXPECT_EQ(coupons()[1].name, "HALF");
}

TEST_F(CouponWinTest, CloseAndSaveWritesBothFilesAndTheSettings) {
    open<CouponWin>();
    field("namefield")->setText(QStringLiteral("Ünï"));
    field("valuefield")->setText(QStringLiteral("5"));
    field("expirationField")->setText(QStringLiteral("06/30/2031"));
    click("NewButton1");
    // A code made of blanks adds no row, so the file below has to consist of a single line.
    field("namefield")->setText(QStringLiteral("   "));
    click("NewButton1");
    // An emptied path is stored as "coupon.txt", and the script is built for that name too.
    field("couponPathField")->clear();
    field("couponButtonField")->setText(QStringLiteral("Go"));
    click("CloseButton12");
    EXPECT_TRUE(closed());
    // The list is written as UTF-8, two bytes for each accented letter, with CR LF at the end of
    // the line. A file that could not be read gives "?", which matches nothing expected here.
    EXPECT_EQ(platform::readFileBytes(couponFile("coupon.txt")).value_or("?"),
              QByteArray("\xC3\x9Cn\xC3\xAF,1,5,06/30/2031\r\n"));
    EXPECT_EQ(platform::readTextFile(couponFile("coupon.php")).value_or("?"),
              site::scripts::CreateCouponPHP(QStringLiteral("coupon.txt")).text);
    EXPECT_EQ(settings.get(sc::couponsPath), "coupon.txt");
    EXPECT_EQ(settings.get(sc::CouponsButtontext), "Go");
    EXPECT_FALSE(settings.get(sc::CouponsEnabled));

    // The next opening reads the list back; Cancel drops the edits.
    open<CouponWin>();
    EXPECT_EQ(coupons().size(), 1);
    click("NewButton1");
    click("cancelButton");
    EXPECT_TRUE(closed());
    open<CouponWin>();
    EXPECT_EQ(coupons().size(), 1);
}

TEST_F(CouponWinTest, APathWithALineBreakIsRefusedAndNothingIsWritten) {
    settings.set(sc::couponsPath, QStringLiteral("list.txt\r\n$x"));
    open<CouponWin>();
    click("NewButton1");
    click("CloseButton12");
    EXPECT_FALSE(closed());
    // The expected wording is fetched from CreateCouponPHP itself by giving it a bare line break,
    // so the test does not repeat the text.
    EXPECT_EQ(ui.messages(),
              QStringList{site::scripts::CreateCouponPHP(QStringLiteral("\n")).problem});
    // Neither file exists, so the path is judged before the first of the two is written, and the
    // list is not left without its script.
    EXPECT_FALSE(QFileInfo::exists(couponFile("coupon.txt")));
    EXPECT_FALSE(QFileInfo::exists(couponFile("coupon.php")));
    EXPECT_EQ(settings.get(sc::couponsPath), QStringLiteral("list.txt\r\n$x"));
}

// The pages are written with the window's settings as it shows them: they
// are stored first, the tick of "Enable Coupons" among them. The per-user
// folder the files are kept in, beside the program's own scripts, is not
// opened: the list reaches the site with its pages.
TEST_F(CouponWinTest, CreateCouponFileWritesTheFilesAndOpensNoFolder) {
    QStringList calls;
    UrlRecorder browser;
    // Addresses with the scheme "file" now go to the recorder instead of a file browser. The
    // handler is a local object, so it has to be unset again before the test ends.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
    // The hook reads the settings at the moment it is called. The recorded line therefore shows
    // that the path and the tick were stored before the pages were written, which a look at the
    // settings afterwards could not tell.
    open<CouponWin>(CouponWinHooks{[&] {
        calls << QStringLiteral("pages ") + settings.get(sc::couponsPath) +
                     (settings.get(sc::CouponsEnabled) ? QStringLiteral(" on")
                                                       : QStringLiteral(" off"));
    }});
    button("UsingCouponsBox")->setChecked(true);
    field("namefield")->setText(QStringLiteral("X"));
    click("NewButton1");
    // A quote, a dollar sign and a blank are all accepted in a path, unlike a line break.
    field("couponPathField")->setText(QStringLiteral("data/it's $x.txt"));
    click("CreateButton");
    EXPECT_FALSE(closed());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(calls, QStringList{"pages data/it's $x.txt on"});
    EXPECT_TRUE(browser.opened.isEmpty());
    // The script reads the list the publish brings into the site, whatever
    // the path says.
    EXPECT_TRUE(platform::readTextFile(couponFile("coupon.php"))
                    .value_or(QString())
                    .contains(QStringLiteral("coupon_list_text(dirname(__DIR__))")));
    EXPECT_TRUE(QFileInfo::exists(couponFile("coupon.txt")));
    EXPECT_EQ(settings.get(sc::couponsPath), "data/it's $x.txt");
    EXPECT_TRUE(settings.get(sc::CouponsEnabled));
}

TEST_F(CouponWinTest, LoadingAFileReplacesTheList) {
    writeList("OLD,1,1,01/01/2030\r\n");
    open<CouponWin>();
    const QString other = path("other.txt");
    // Lines may end in '\r' alone, and the last one needs no line end. Its date is empty and stays
    // so.
    ASSERT_TRUE(platform::writeFileAtomically(other, "N1,2,3,04/05/2031\rN2,1,1,"));
    // Takes the place of the file dialog, so it must be queued before the click that asks for a
    // file.
    ui.queueChoice(other);
    click("LoadCoupontxtbutton");
    EXPECT_EQ(coupons(), (QList<Coupon>{{"N1", "Percent Off", "3", "04/05/2031"},
                                        {"N2", "Amount Off", "1", ""}}));
    // An empty choice stands for a dialog that was cancelled: the two coupons loaded before stay.
    ui.queueChoice(std::nullopt);
    click("LoadCoupontxtbutton");
    EXPECT_EQ(coupons().size(), 2);
}

// ---- screenshots --------------------------------------------------------------

// Saves a picture of each window into the folder named by
// MERXLY_SCREENSHOT_DIR; run under xvfb-run with QT_QPA_PLATFORM=xcb to see
// the windows as the X server draws them.
TEST_F(MoneyWindowsTest, Screenshots) {
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The first six of the built-in regions, with one taxed and another as default, so both kinds
    // of tick appear in the picture.
    auto regions = site::rules::usaStates().mid(0, 6);
    regions[1].taxed = true;
    regions[2].isDefault = true;
    const auto f = site::rules::taxFragments(regions, QStringLiteral("Your state : "));
    settings.set(sc::SalesExempt, f.salesExempt);
    settings.set(sc::salesExemptList, f.condition);
    settings.set(p::GroundBox, true);
    settings.set(p::twodaybox, true);
    settings.set(p::NoShip, false);
    settings.set(p::SomeShip, true);
    // Grabs what the screen shows at the window's place, so the window must be exposed and get a
    // moment to paint before the picture is taken.
    const auto shoot = [&](QWidget& win, const char* file) {
        win.move(0, 0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
        QTest::qWait(200);
        EXPECT_TRUE(win.screen()->grabWindow(win.winId()).save(QDir(folder).filePath(file)));
    };
    // Each open() deletes the window before it, so an earlier one cannot cover the next picture.
    shoot(open<ShipWin>(), "ship_win.png");
    shoot(open<VerifyWin>(), "verify_win.png");
    shoot(open<BSWin>(), "bs_win.png");
    shoot(open<SalesWin>(), "sales_win.png");
    shoot(open<DiscountWin>(), "discount_win.png");
    ASSERT_TRUE(platform::AppPaths::ensureConfigFolder());
    // Written before the window opens, because the list is read at that point.
    ASSERT_TRUE(
        platform::writeFileAtomically(platform::AppPaths::configFile("coupon.txt"),
                                      "SAVE5,1,5,06/30/2031\r\nTENOFF,2,10,01/01/2030\r\n"));
    shoot(open<CouponWin>(), "coupon_win.png");
}

} // namespace
} // namespace merxly::ui::money

#include "money_windows_test.moc"
