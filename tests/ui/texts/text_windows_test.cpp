/*
 * Drives four editing windows (captions, image protection, preprocessing text and main index
 * texts) through their controls and checks what reaches the settings. A window fills its controls
 * from the settings when it is built, the test then edits and clicks by object name, and saving
 * writes the controls back. Multi-line settings hold carriage returns while the text fields report
 * newlines, so tests compare both forms; the image protection message drops line ends altogether.
 * Windows opened one after another in a test share the fixture's Settings object. An answer to the
 * discard question has to be queued before the action that asks it, and deferred deletes have to
 * be flushed before a window counts as gone.
 */
#include "ui/texts/caption_preview.h"
#include "ui/texts/javascript_win.h"
#include "ui/texts/main_index_win.h"
#include "ui/texts/preprocess_win.h"
#include "ui/texts/win_text.h"

#include "settings/factory_defaults.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/product_table.h"
#include "site/pages/login_page.h"
#include "support/temp_home.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

using merxly::settings::applyFactoryDefaults;
using merxly::settings::Settings;

namespace merxly::ui::texts {
namespace {

namespace p = keys::prefs;
namespace sc = keys::shoppingcart;

// What an element of the mock-ups shows.
QString shown(QWidget* element) {
    // Buttons are tried before labels, and anything else gives a non-empty marker instead of an
    // empty string. An element of the wrong type therefore cannot pass where a test expects an
    // empty text.
    if (auto* button = qobject_cast<QAbstractButton*>(element))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(element))
        return label->text();
    return QStringLiteral("<not a text element>");
}

// Fixture that tracks one window at a time and looks up its controls by object name. A window may
// destroy itself on closing or survive until the test ends, and the QPointer covers both: it turns
// null in the first case and still gives the destructor something to delete in the second.
class TextWindowsTest : public test::TempHomeTest {
protected:
    // Starting from the factory defaults gives tests a known base, which the cancel test compares
    // against a second defaulted Settings.
    TextWindowsTest() { applyFactoryDefaults(settings); }
    // The destructor body runs before the members are destroyed, so a window that is still open
    // goes while settings is alive. Deleting null does nothing when the window has already closed
    // itself.
    ~TextWindowsTest() override { delete window.data(); }

    // Returns the concrete type so that a test can call members such as store() without a cast.
    // Only the tracked pointer is replaced; a window it held before is not deleted here.
    template <typename W> W& open(W* made) {
        window = made;
        return *made;
    }
    // Searches the whole tree below the current window, so controls on hidden pages and
    // non-widgets such as a QTimer are found too. A missing name is recorded as a test failure
    // with that name and null is returned, so callers that use the result at once rely on the name
    // existing.
    template <typename T = QWidget> T* child(const QString& name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString fieldText(const QString& name) const {
        // The lookup goes straight to the window, because child() would record a failure for a
        // field that is simply a single-line one. Only the second attempt, for a QLineEdit, has to
        // succeed.
        if (auto* area = window->findChild<QPlainTextEdit*>(name))
            return area->toPlainText();
        return child<QLineEdit>(name)->text();
    }
    void setField(const QString& name, const QString& text) const {
        if (auto* area = window->findChild<QPlainTextEdit*>(name))
            area->setPlainText(text);
        else
            child<QLineEdit>(name)->setText(text);
    }
    bool closed() {
        // A deferred delete normally waits for the event loop, which does not run between the
        // statements of a test. Flushing those events by hand destroys a window that has asked for
        // its deletion, and the QPointer then reads null. A window that stayed open survives the
        // flush and gives false.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }
    // The texts of every button and label of the six mock-up pages.
    QMap<QString, QString> previewTexts() const {
        QMap<QString, QString> texts;
        // The search starts at the page stack and is recursive, so pages that are not in front are
        // included, while controls outside the stack, such as the caption fields being edited,
        // stay out of the comparison.
        for (QWidget* element : child<QStackedWidget>("PagePanel1")->findChildren<QWidget*>()) {
            // The map is keyed by object name, so elements sharing a name would leave one entry,
            // the last one visited.
            if (qobject_cast<QAbstractButton*>(element) || qobject_cast<QLabel*>(element))
                texts.insert(element->objectName(), shown(element));
        }
        return texts;
    }

    Settings settings;
    // Cleared by Qt when the window is destroyed, which is what closed() tests and what keeps the
    // destructor from deleting it twice.
    QPointer<QWidget> window;
};

// The 25 caption fields and their settings.
const std::pair<const char*, settings::Key<QString>> kCaptionFields[] = {
    {"TextIndexClickField", p::TextindexClick},
    {"ftitle1field", p::title1field},
    {"ftitle2field", p::title2field},
    {"ftitle3field", p::title3field},
    {"ftitle6field", p::title6field},
    {"ftitle4field", p::title4field},
    {"ftitle5field", p::title5field},
    {"DeleteTitleField", keys::ShoppingcartBackend::DeleteTitle},
    {"TextPreviousField", p::TextPrevious},
    {"TextNextField", p::TextNext},
    {"TextSalesTaxField", p::SalesTitle},
    {"TextShipTotalField", p::TextShipTotal},
    {"TextTotalField", p::TextTotal},
    {"TextViewCartField", p::TextViewCart},
    {"TextViewIndexField", p::TextViewIndex},
    {"TextCheckoutField", p::TextCheckout},
    {"TextViewAlbumField", p::TextAlbumLink},
    {"TextViewEventField", p::TextEventLink},
    {"TextCartChangefield", p::textcartChange},
    {"textcartdeletefield", p::textcartdelete},
    {"textcartemptycartfield", p::textcartemptycart},
    {"textcartAddtocartfield", p::textcartAddtocart},
    {"textcartsubmitfield", p::textcartsubmit},
    {"TextCheckOutDescField", p::TextCheckOutDesc},
    {"TextCommentsField", p::TextComments},
};

// Which mock-up elements follow which field, page by page.
const std::pair<const char*, QStringList> kFollowers[] = {
    {"TextViewCartField", {"PushButton6", "PushButton3"}},
    {"TextCheckoutField", {"PushButton7", "PushButton4", "PushButton8", "PushButton16"}},
    {"TextViewIndexField",
     {"PushButton2", "PushButton23", "PushButton24", "PushButton25", "StaticText6",
      "StaticText10"}},
    {"TextShipTotalField", {"StaticText84", "StaticText110", "StaticText130"}},
    {"TextTotalField", {"StaticText52", "StaticText62", "StaticText126", "StaticText128"}},
    {"TextCheckOutDescField", {"StaticText131"}},
    {"TextViewAlbumField", {"StaticText5", "StaticText9"}},
    {"TextViewEventField", {"PushButton5", "PushButton1"}},
    {"ftitle1field", {"StaticText19", "StaticText55", "StaticText103", "StaticText77"}},
    {"ftitle2field", {"StaticText20", "StaticText56", "StaticText104", "StaticText78"}},
    {"ftitle3field", {"StaticText21", "StaticText57", "StaticText105", "StaticText79"}},
    {"ftitle4field", {"StaticText22", "StaticText58", "StaticText106", "StaticText80"}},
    {"ftitle5field", {"StaticText23", "StaticText59", "StaticText107", "StaticText81"}},
    {"TextSalesTaxField", {"StaticText53", "StaticText63", "StaticText111", "StaticText85"}},
    {"TextCartChangefield",
     {"PushButton9", "PushButton10", "PushButton11", "PushButton17", "PushButton18",
      "PushButton19"}},
    {"textcartdeletefield",
     {"PushButton13", "PushButton14", "PushButton15", "PushButton20", "PushButton21",
      "PushButton22"}},
    {"textcartemptycartfield", {"PushButton27", "PushButton26"}},
    {"textcartsubmitfield", {"PushButton12"}},
    {"DeleteTitleField", {"DeleteTitleText", "StaticText124"}},
};

// Makes two trips through the window: open and save untouched, then edit and save. Both use a
// different text for each field, so two fields bound to each other's settings would be noticed,
// not just a lost value.
TEST_F(TextWindowsTest, CaptionsOpenFromTheSettingsAndSaveBackExactly) {
    int i = 0;
    for (const auto& [field, key] : kCaptionFields)
        settings.set(key, QStringLiteral(" caption %1 <b>\"x\" ").arg(i++));
    // Replaces the numbered text that the loop gave this setting, to cover the line break: a
    // carriage return in the setting has to appear as a newline in the field.
    settings.set(p::TextCheckOutDesc, "first line\rsecond line");
    WinText& win = open(new WinText(settings, nullptr));
    EXPECT_EQ(win.windowTitle(), "Configure HTML  Text");
    EXPECT_EQ(win.size(), QSize(790, 536));
    // An empty list means that the window found a control for every name it binds; a misspelt name
    // would otherwise show up only as a field that stays unfilled.
    EXPECT_TRUE(win.bindings().missingControls().isEmpty());
    i = 0;
    for (const auto& [field, key] : kCaptionFields) {
        // The description field was given its own two-line text and is checked after the loop. The
        // counter still advances past it, so the field that follows keeps the number it was given.
        if (QLatin1String(field) != QLatin1String("TextCheckOutDescField")) {
            EXPECT_EQ(fieldText(field), QStringLiteral(" caption %1 <b>\"x\" ").arg(i)) << field;
        }
        ++i;
    }
    EXPECT_EQ(fieldText("TextCheckOutDescField"), "first line\nsecond line");

    // Saving without edits keeps every setting; none of the design texts
    // reaches one.
    Settings before = settings;
    // The copy taken just before is the reference, as the settings no longer hold the defaults.
    // Spaces at the ends, quotes and tags in the sample texts would reveal trimming or escaping on
    // the way back.
    child<QPushButton>("SaveButton1")->click();
    EXPECT_TRUE(closed());
    for (const auto& [field, key] : kCaptionFields)
        EXPECT_EQ(settings.get(key), before.get(key)) << field;

    // Edits are stored as typed, an empty field as empty.
    open(new WinText(settings, nullptr));
    i = 0;
    // The counter is raised in the condition, before the text is built. Entry 0 becomes empty,
    // entry 1 becomes "new 2 " and entry 3 is empty again, which is why the check further down
    // uses i + 1 for the number.
    for (const auto& [field, key] : kCaptionFields)
        setField(field, i++ % 3 == 0 ? QString() : QStringLiteral("new %1 ").arg(i));
    setField("TextCheckOutDescField", "one\ntwo");
    child<QPushButton>("SaveButton1")->click();
    i = 0;
    for (const auto& [field, key] : kCaptionFields) {
        if (QLatin1String(field) != QLatin1String("TextCheckOutDescField")) {
            EXPECT_EQ(settings.get(key),
                      i % 3 == 0 ? QString() : QStringLiteral("new %1 ").arg(i + 1))
                << field;
        }
        ++i;
    }
    EXPECT_EQ(settings.get(p::TextCheckOutDesc), "one\rtwo");
}

TEST_F(TextWindowsTest, ReturnInAFieldPressesTheDefaultButton) {
    // Holds a factory instead of a finished window, so a window is built only when its turn comes.
    // The stored check is likewise a function, run after the window has closed, because the
    // setting has to be read after the save.
    struct Case {
        const char* window;
        std::function<QWidget*()> make;
        const char* field;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"WinText", [&] { return new WinText(settings, nullptr); }, "TextViewCartField",
         [&] { return settings.get(p::TextViewCart) == "typed"; }},
        {"MainIndexWin", [&] { return new MainIndexWin(settings, nullptr); }, "",
         [&] { return settings.get(sc::EventAboveAlsoBox) == false; }},
    };
    for (const Case& c : cases) {
        QWidget& win = open(c.make());
        QWidget* target = &win;
        // An empty field name means that the key goes to the window itself, after a check box has
        // been changed to give the save something to store. Otherwise the key goes to the field
        // just typed in, which must let Return through to the default button.
        if (*c.field) {
            child<QLineEdit>(c.field)->setText("typed");
            target = child(c.field);
        } else {
            child<QCheckBox>("aboveBox2")->setChecked(false);
        }
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_TRUE(closed()) << c.window;
        EXPECT_TRUE(c.stored()) << c.window;
    }
    // In a several-line field Return breaks the line.
    open(new MainIndexWin(settings, nullptr));
    // The multi-line editor takes the key for itself, so the default button is not pressed and the
    // window stays. The single newline expected below also requires the field to start out empty.
    QTest::keyClick(child("AboveField"), Qt::Key_Return);
    EXPECT_FALSE(closed());
    EXPECT_EQ(child<QPlainTextEdit>("AboveField")->toPlainText(), "\n");
    // The image protection window starts its deferred save.
    open(new JavaScriptWin(settings, nullptr));
    // The keypad's Enter is a different key code from Return, so it is sent here with its own
    // modifier. The running timer is the evidence, because this window does not store in the click
    // itself.
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(child<QTimer>("Timer1")->isActive());
}

// Changes every caption before cancelling, so a single one leaking into the settings fails the
// comparison with a freshly defaulted Settings object. Reopening then shows that the field and its
// mock-up button start from the stored text again.
TEST_F(TextWindowsTest, CancelDropsTheCaptionEdits) {
    open(new WinText(settings, nullptr));
    for (const auto& [field, key] : kCaptionFields)
        setField(field, "typed");
    // The question is asked while the click is being handled, so its answer must already be
    // waiting.
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    child<QPushButton>("CancelButton1")->click();
    EXPECT_EQ(ui.questions(), QStringList{"Discard your changes?"});
    EXPECT_TRUE(closed());
    Settings factory;
    applyFactoryDefaults(factory);
    for (const auto& [field, key] : kCaptionFields)
        EXPECT_EQ(settings.get(key), factory.get(key)) << field;
    open(new WinText(settings, nullptr));
    EXPECT_EQ(fieldText("TextViewCartField"), settings.get(p::TextViewCart));
    EXPECT_EQ(shown(child("PushButton6")), settings.get(p::TextViewCart));
}

TEST_F(TextWindowsTest, EveryFieldUpdatesItsElementsOnEveryMockupPage) {
    // These two captions get values of their own, so the mock-ups can match only if opening the
    // window really copied the settings into them.
    settings.set(keys::ShoppingcartBackend::DeleteTitle, "Remove");
    settings.set(p::TextEventLink, "Home");
    open(new WinText(settings, nullptr));
    // Opening fills the mock-ups from the settings.
    EXPECT_EQ(shown(child("DeleteTitleText")), "Remove");
    EXPECT_EQ(shown(child("StaticText124")), "Remove");
    EXPECT_EQ(shown(child("PushButton5")), "Home");
    EXPECT_EQ(shown(child("PushButton1")), "Home");

    for (const auto& [field, elements] : kFollowers) {
        // Each field is tried with a text holding spaces, tags and a colon, then with an empty
        // one. The first must arrive unchanged, and the second must blank the elements instead of
        // bringing back an earlier or built-in text.
        for (const QString& text : {QStringLiteral(" Typed <i>%1</i>: ").arg(field), QString()}) {
            // The snapshot is taken anew for every edit, because earlier edits stay in place.
            // Expected is that snapshot with only the listed followers replaced: typing in
            // textcartsubmitfield may change PushButton12 and nothing else. A follower outside the
            // page stack would also fail, as it would be in expected but not in the new snapshot.
            const QMap<QString, QString> before = previewTexts();
            setField(field, text);
            QMap<QString, QString> expected = before;
            for (const QString& element : elements) {
                EXPECT_EQ(shown(child(element)), text) << field << " -> " << element.toStdString();
                expected[element] = text;
            }
            // Nothing else on the pages changes.
            EXPECT_EQ(previewTexts(), expected) << field;
        }
    }
    // A multi-line description keeps its line breaks.
    setField("TextCheckOutDescField", "one\ntwo");
    EXPECT_EQ(shown(child("StaticText131")), "one\ntwo");
}

TEST_F(TextWindowsTest, FieldsWithoutAMockupElementChangeNoPage) {
    open(new WinText(settings, nullptr));
    const QMap<QString, QString> before = previewTexts();
    // These six and the 19 fields in the follower table make up the 25 caption fields, so a new
    // caption belongs either in that table or here.
    for (const char* field : {"TextIndexClickField", "TextCommentsField", "TextNextField",
                              "TextPreviousField", "ftitle6field", "textcartAddtocartfield"})
        setField(field, "changed");
    EXPECT_EQ(previewTexts(), before);
    // The map comparison shows only that nothing moved; this pins one text to its actual wording.
    EXPECT_EQ(shown(child("StaticText17")), "Click on images to view full");
}

TEST_F(TextWindowsTest, TheMockupPagesHoldTheirFixedTexts) {
    open(new WinText(settings, nullptr));
    const std::pair<const char*, const char*> fixed[] = {
        {"GroupBoxx(4)", "Index Page"},
        {"GroupBoxx(5)", "Order Page"},
        {"GroupBoxx(9)", "Album Pages"},
        {"GroupBoxx(8)", "View Cart Page"},
        {"GroupBoxx(7)", "Shipping Page"},
        {"GroupBoxx(6)", "Checkout Page"},
        {"StaticTextx(1)", "Product Name"},
        {"StaticTextx(2)", "Short Description"},
        {"StaticTextx(16)", "Desc 1"},
        {"StaticTextx(14)", "Option 4"},
        {"StaticTextx(15)", "$4"},
        {"StaticTextx(30)", "$0.00"},
        {"StaticTextx(36)", "Short Description"},
        {"StaticText18", ": Roll Name"},
    };
    for (const auto& [name, text] : fixed) {
        QWidget* element = child(name);
        // A group box is neither a button nor a label, so shown() would return its marker; its
        // caption has to be read from title().
        const QString caption = qobject_cast<QGroupBox*>(element)
                                    ? qobject_cast<QGroupBox*>(element)->title()
                                    : shown(element);
        EXPECT_EQ(caption, text) << name;
    }
    // The three cart pages show the same sample cart and totals.
    auto* panel = child<QStackedWidget>("PagePanel1");
    // Stops the test if the count differs, since the loop below dereferences the pages at indexes
    // 3 to 5 and asking the stack for an index it lacks gives null.
    ASSERT_EQ(panel->count(), 6);
    for (int page = 3; page < 6; ++page) {
        QStringList texts;
        for (QLabel* label : panel->widget(page)->findChildren<QLabel*>())
            texts.append(label->text());
        // Whole label texts are matched, not parts of them. The sample amounts add up: 16, 12 and
        // 8 make 36, and 2 and 10 more make 48, so changing one of them affects the total as well.
        for (const char* sample :
             {"ID 1", "ID 2", "ID 3", "$16.00", "$12.00", "$8.00", "$2.00", "$10.00", "$48.00"})
            EXPECT_TRUE(texts.contains(sample)) << page << " " << sample;
    }
    EXPECT_EQ(child<QLineEdit>("EditFieldx(4)")->text(), "3");
    EXPECT_FALSE(child<QLabel>("Canvas3")->pixmap().isNull());
}

TEST_F(TextWindowsTest, TheRadioButtonsChooseThePageAndTheHelpStripFollowsTheMouse) {
    WinText& win = open(new WinText(settings, nullptr));
    auto* panel = child<QStackedWidget>("PagePanel1");
    EXPECT_EQ(panel->currentIndex(), 0);
    EXPECT_TRUE(child<QRadioButton>("RadioSelect(0)")->isChecked());
    // Page 0 is already selected when the window opens, so it comes last, where going back to it
    // is a real change. The jumps are out of order so that stepping to the next page could not
    // pass for choosing one.
    for (int i : {5, 2, 3, 0}) {
        child<QRadioButton>(QStringLiteral("RadioSelect(%1)").arg(i))->click();
        EXPECT_EQ(panel->currentIndex(), i);
    }
    auto* strip = child<QLabel>("MsgText");
    EXPECT_EQ(strip->text(), "Move the mouse over any text for a description");
    // Enter and leave events are sent directly to the controls, so the test needs neither a
    // visible window nor a real pointer. One object of each kind is enough, because sendEvent
    // delivers at once and does not take ownership.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(child("TextTotalField"), &enter);
    EXPECT_EQ(strip->text(), "This is the total cost of the item (including shipping and tax)");
    QApplication::sendEvent(child("TextTotalField"), &leave);
    // Leaving blanks the strip; the opening hint does not come back.
    EXPECT_EQ(strip->text(), "");
    QApplication::sendEvent(child("ftitle1field"), &enter);
    // This field has no description, so the strip stays blank when the mouse enters it.
    EXPECT_EQ(strip->text(), "");
    QApplication::sendEvent(child("SaveButton1"), &enter);
    EXPECT_EQ(strip->text(), "This will save any changes and return you to the main window");
    (void)win;
}

// The expected corner is the project window's own top left point, with no centring or offset,
// unlike the image protection window.
TEST_F(TextWindowsTest, WinTextOpensOverTheProjectWindowsCorner) {
    QWidget main;
    main.setGeometry(120, 90, 823, 620);
    WinText& win = open(new WinText(settings, &main));
    EXPECT_EQ(win.geometry().topLeft(), QPoint(120, 90));
}

TEST_F(TextWindowsTest, JavaScriptOptionsStoreLaterWithoutLineEnds) {
    settings.set(p::JSRightClickMsg, "No copying");
    QWidget main;
    main.setGeometry(100, 60, 800, 600);
    JavaScriptWin& win = open(new JavaScriptWin(settings, &main));
    EXPECT_EQ(win.windowTitle(), "JavaScript Options ");
    EXPECT_EQ(win.size(), QSize(540, 202));
    // The window is centred across its parent and aligned with its top: 100 + (800 - 540) / 2 =
    // 230, and y stays at 60.
    EXPECT_EQ(win.geometry().topLeft(), QPoint(230, 60));
    EXPECT_EQ(child<QPlainTextEdit>("RightField")->toPlainText(), "No copying");
    EXPECT_FALSE(child<QCheckBox>("ProtectBox")->isChecked());

    child<QCheckBox>("ProtectBox")->setChecked(true);
    // Mixes both kinds of line end and finishes with one, so the final check covers breaks inside
    // the text and at its end. The quotes and the apostrophe must come through as typed.
    child<QPlainTextEdit>("RightField")->setPlainText("Please, \"don't\"\r\ncopy\n");
    child<QPushButton>("SaveButton")->click();
    EXPECT_EQ(win.windowTitle(), "JavaScript Options .. Saving");
    auto* timer = child<QTimer>("Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 700);
    // Nothing is stored until the timer fires, and what the controls hold
    // then is stored.
    EXPECT_FALSE(settings.get(p::JSProtect));
    // Added after Save was clicked, as a new line. Its presence in the stored message shows that
    // the controls are read when storing, not when clicking.
    child<QPlainTextEdit>("RightField")->appendPlainText("now");
    // Calls the storing step directly instead of waiting out the 700 ms. It also closes the
    // window, so win must not be used after the closed() check.
    win.store();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(settings.get(p::JSProtect));
    // The lines are joined with nothing between them, hence "copynow" without a space.
    EXPECT_EQ(settings.get(p::JSRightClickMsg), "Please, \"don't\"copynow");
}

// Leaves the window while its save is still pending. The timer is a child of the window and dies
// with it, so a save that has been started but not carried out cannot reach the settings later.
TEST_F(TextWindowsTest, JavaScriptOptionsCancelAndCtrlWStoreNothingAlsoWhileSaving) {
    const std::function<void(QWidget&)> ways[] = {
        [this](QWidget&) {
            ui.queueAnswer(platform::UserInteraction::Answer::Yes);
            child<QPushButton>("CancelButton1")->click();
        },
        [this](QWidget& win) {
            ui.queueAnswer(platform::UserInteraction::Answer::Yes);
            QTest::keyClick(&win, Qt::Key_W, Qt::ControlModifier);
        },
    };
    for (const auto& leave : ways) {
        // Drops the question recorded in the previous round; without this the second round would
        // find two entries where one is expected.
        ui.clear();
        JavaScriptWin& win = open(new JavaScriptWin(settings, nullptr));
        child<QCheckBox>("ProtectBox")->setChecked(true);
        child<QPlainTextEdit>("RightField")->setPlainText("\r\n");
        child<QPushButton>("SaveButton")->click();
        leave(win);
        EXPECT_TRUE(closed());
        EXPECT_EQ(ui.questions(), QStringList{"Discard your changes?"});
        EXPECT_FALSE(settings.get(p::JSProtect));
        EXPECT_EQ(settings.get(p::JSRightClickMsg), "");
    }
}

TEST_F(TextWindowsTest, PreprocessingSnippetsGoInAtTheCursorAndSaveStoresTheText) {
    settings.set(sc::PreprocessingText, "<!-- head -->");
    // The password holds an apostrophe and a backslash, the two characters that need escaping
    // inside a single-quoted PHP string.
    settings.set(sc::PHPloginPass, "it's\\secret");
    PreprocessWin& win = open(new PreprocessWin(settings, nullptr));
    EXPECT_EQ(win.windowTitle(), "Preprocessing Text");
    EXPECT_EQ(win.minimumSize(), QSize(525, 375));
    auto* field = child<QPlainTextEdit>("fpreprocessingText");
    EXPECT_EQ(field->toPlainText(), "<!-- head -->");

    // The password gate is the one login page, the password a PHP literal.
    const QString gate = site::pages::joinLoginPage("it's\\secret");
    EXPECT_EQ(PreprocessWin::snippet(0, settings), gate);
    // With the C++ escapes removed, it's\secret has to appear as 'it\'s\\secret'. The next check
    // makes sure that the unescaped form is nowhere in the page.
    EXPECT_TRUE(gate.contains("'it\\'s\\\\secret'"));
    EXPECT_FALSE(gate.contains("it's\\secret"));

    QTextCursor cursor = field->textCursor();
    // The first call moves both ends of the selection and the second only the free end, selecting
    // characters 4 to 7. The cursor is a copy, so the field follows it only after setTextCursor().
    cursor.setPosition(4);
    cursor.setPosition(8, QTextCursor::KeepAnchor); // " hea"
    field->setTextCursor(cursor);
    child<QComboBox>("InsertPop")->setCurrentIndex(1);
    child<QPushButton>("insertbutton")->click();
    const QString errors = "<?php \rerror_reporting (E_ALL);  //Turn this on for full error "
                           "reporting\r?> \r";
    EXPECT_EQ(PreprocessWin::snippet(1, settings), errors);
    // Snippets carry carriage returns but the field reports newlines, so expected texts are
    // converted before they are compared with it. The stored setting is compared unconverted.
    const auto inField = [](QString text) { return text.replace('\r', '\n'); };
    EXPECT_EQ(field->toPlainText(), inField("<!--" + errors + "d -->"));
    child<QComboBox>("InsertPop")->setCurrentIndex(0);
    // The first insert replaced the selection and left the cursor behind the new text, so the
    // second lands between it and the remaining "d -->".
    child<QPushButton>("insertbutton")->click();
    const QString expected = "<!--" + errors + gate + "d -->";
    EXPECT_EQ(field->toPlainText(), inField(expected));
    // The setting is taken when Insert is pressed.
    settings.set(sc::PHPloginPass, "later");
    EXPECT_EQ(field->toPlainText(), inField(expected));
    EXPECT_EQ(settings.get(sc::PreprocessingText), "<!-- head -->");

    child<QPushButton>("savebutton1")->click();
    EXPECT_TRUE(closed());
    EXPECT_EQ(settings.get(sc::PreprocessingText), expected);
}

TEST_F(TextWindowsTest, PreprocessingCloseKeepsTheStoredTextAndSaveKeepsItsLines) {
    const QString login = site::pages::joinLoginPage("pass");
    // Covers an empty text, one ending in a line break, a whole login page and one with outer
    // spaces: cases where trimming or a dropped last line would change the stored text.
    const QString texts[] = {"", "<?php a(); ?>\r<?php b(); ?>\r", login, "  x  "};
    for (const QString& text : texts) {
        settings.set(sc::PreprocessingText, text);
        open(new PreprocessWin(settings, nullptr));
        // Makes a change for Close to discard, so that the question is asked. The window opened
        // afterwards is saved without edits and must give back the same characters, line ends
        // included.
        child<QPushButton>("insertbutton")->click();
        ui.clear();
        ui.queueAnswer(platform::UserInteraction::Answer::Yes);
        child<QPushButton>("closebutton1")->click();
        EXPECT_TRUE(closed());
        EXPECT_EQ(ui.questions(), QStringList{"Discard your changes?"});
        EXPECT_EQ(settings.get(sc::PreprocessingText), text);
        open(new PreprocessWin(settings, nullptr));
        child<QPushButton>("savebutton1")->click();
        EXPECT_TRUE(closed());
        EXPECT_EQ(settings.get(sc::PreprocessingText), text) << text.toStdString();
    }
    // Lines typed in the field are stored with the pages' line ends.
    open(new PreprocessWin(settings, nullptr));
    child<QPlainTextEdit>("fpreprocessingText")->setPlainText("<?php\n?>");
    child<QPushButton>("savebutton1")->click();
    EXPECT_EQ(settings.get(sc::PreprocessingText), "<?php\r?>");
}

TEST_F(TextWindowsTest, MainIndexTextsRoundTripAllSixTogether) {
    // Above and below differ within a state and swap in the second, so each check box is loaded
    // and saved both ticked and unticked, and a mix-up between above and below shows.
    const struct {
        bool above, below, aboveAlso, belowAlso;
    } states[] = {{true, false, true, false}, {false, true, false, true}};
    for (const auto& s : states) {
        settings.set(sc::EventAboveText, "Above <b>bold</b>\rline");
        settings.set(sc::EventBelowText, "");
        settings.set(sc::EventAboveHTMLBox, s.above);
        settings.set(sc::EventBelowHTMLBox, s.below);
        settings.set(sc::EventAboveAlsoBox, s.aboveAlso);
        settings.set(sc::EventBelowAlsoBox, s.belowAlso);
        MainIndexWin& win = open(new MainIndexWin(settings, nullptr));
        EXPECT_EQ(win.windowTitle(), "Category Configuration Page");
        EXPECT_EQ(child<QPlainTextEdit>("AboveField")->toPlainText(), "Above <b>bold</b>\nline");
        EXPECT_EQ(child<QCheckBox>("AboveBox")->isChecked(), s.above);
        EXPECT_EQ(child<QCheckBox>("BelowBox")->isChecked(), s.below);
        EXPECT_EQ(child<QCheckBox>("aboveBox2")->isChecked(), s.aboveAlso);
        EXPECT_EQ(child<QCheckBox>("BelowBox2")->isChecked(), s.belowAlso);

        // Cancel and Ctrl+W store nothing.
        child<QPlainTextEdit>("BelowField")->setPlainText("typed");
        // A text and a check box are both changed before leaving, as they are stored under
        // separate settings and either could slip through on its own.
        child<QCheckBox>("AboveBox")->toggle();
        ui.clear();
        ui.queueAnswer(platform::UserInteraction::Answer::Yes);
        QTest::keyClick(&win, Qt::Key_W, Qt::ControlModifier);
        EXPECT_TRUE(closed());
        EXPECT_EQ(ui.questions(), QStringList{"Discard your changes?"});
        EXPECT_EQ(settings.get(sc::EventBelowText), "");
        EXPECT_EQ(settings.get(sc::EventAboveHTMLBox), s.above);

        open(new MainIndexWin(settings, nullptr));
        child<QPlainTextEdit>("BelowField")->setPlainText(" below\ntext ");
        child<QPlainTextEdit>("AboveField")->clear();
        // Toggling from the loaded state means that each stored value must be the opposite of what
        // the round began with, whichever state is being run.
        for (const char* box : {"AboveBox", "BelowBox", "aboveBox2", "BelowBox2"})
            child<QCheckBox>(box)->toggle();
        child<QPushButton>("SaveButton1")->click();
        EXPECT_TRUE(closed());
        EXPECT_EQ(settings.get(sc::EventAboveText), "");
        EXPECT_EQ(settings.get(sc::EventBelowText), " below\rtext ");
        EXPECT_EQ(settings.get(sc::EventAboveHTMLBox), !s.above);
        EXPECT_EQ(settings.get(sc::EventBelowHTMLBox), !s.below);
        EXPECT_EQ(settings.get(sc::EventAboveAlsoBox), !s.aboveAlso);
        EXPECT_EQ(settings.get(sc::EventBelowAlsoBox), !s.belowAlso);
    }
}

TEST_F(TextWindowsTest, MainIndexHelpStripNamesTheFourControls) {
    open(new MainIndexWin(settings, nullptr));
    auto* strip = child<QLabel>("MsgText");
    const std::pair<const char*, const char*> help[] = {
        {"AboveField", "This is text that will go above the category table"},
        {"BelowField", "This is text that will go below the category table"},
        {"AboveBox", "This is above text includes HTML formatting (Merxly will not also format)"},
        {"BelowBox", "This is below text includes HTML formatting (Merxly will not also format)"},
        {"aboveBox2", ""},
        {"BelowBox2", ""},
    };
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    // Enter and leave alternate, so a control starts with a blank strip and cannot pass on its
    // predecessor's text. The last two check boxes have no description and must leave it blank.
    for (const auto& [control, text] : help) {
        QApplication::sendEvent(child(control), &enter);
        EXPECT_EQ(strip->text(), text) << control;
        QApplication::sendEvent(child(control), &leave);
        EXPECT_EQ(strip->text(), "") << control;
    }
}

// Saves pictures of the windows (and of every mock-up page) into the folder
// named by MERXLY_SCREENSHOT_DIR; run under xvfb-run with
// QT_QPA_PLATFORM=xcb to see them as the X server draws them.
TEST_F(TextWindowsTest, Screenshots) {
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    // An unset variable and an empty one both skip the test, so an ordinary run opens no windows
    // on the screen and writes no pictures.
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    settings.set(sc::PreprocessingText, site::pages::joinLoginPage("secret"));
    settings.set(sc::EventAboveText, "Welcome to our <b>spring</b> sale");
    settings.set(p::JSRightClickMsg, "Our pictures are our own.");
    // The picture is taken from the screen, not from the widget, so the window must be exposed and
    // given a moment to paint. The ASSERT inside the lambda leaves only the lambda; the loop then
    // goes on to the next picture.
    const auto grab = [&](QWidget& win, const QString& name) {
        win.move(0, 0);
        win.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
        QTest::qWait(200);
        EXPECT_TRUE(win.screen()->grabWindow(win.winId()).save(QDir(folder).filePath(name)));
    };
    {
        WinText& win = open(new WinText(settings, nullptr));
        for (int page = 0; page < 6; ++page) {
            child<QRadioButton>(QStringLiteral("RadioSelect(%1)").arg(page))->click();
            grab(win, QStringLiteral("win_text_page%1.png").arg(page + 1));
        }
        // Deleted at once so that it does not stay on the screen while the other windows are being
        // pictured. File names count pages from 1, the radio buttons from 0.
        delete window.data();
    }
    const std::pair<QWidget*, const char*> others[] = {
        {new JavaScriptWin(settings, nullptr), "javascript_win.png"},
        {new PreprocessWin(settings, nullptr), "preprocess_win.png"},
        {new MainIndexWin(settings, nullptr), "main_index_win.png"},
    };
    for (const auto& [win, name] : others) {
        // The three windows are built before the loop, and the fixture tracks each one only from
        // here on.
        window = win;
        grab(*win, name);
        delete window.data();
    }
}

} // namespace
} // namespace merxly::ui::texts
