/*
 * Covers the window that picks the theme of the cart buttons and the second window where a custom
 * theme's images are entered. The theme number is stored first and the window built afterwards,
 * because the window takes its selection, previews and the offer to configure from the settings.
 * Choosing in the list writes the setting at once, and leaving the window decides whether it
 * stays. The custom window exists at most once and is reached through existing(), so tests delete
 * it or let it go before opening it for another theme. Deferred deletions are sent by hand
 * wherever a test checks that a window is gone.
 */
#include "ui/dialogs/buttons_win.h"
#include "ui/dialogs/custom_theme_win.h"

#include "platform/app_paths.h"
#include "settings/factory_defaults.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "site/buttons/cart_buttons.h"
#include "support/popup_test_helper.h"
#include "support/temp_home.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using merxly::settings::applyFactoryDefaults;
using merxly::settings::Settings;

namespace merxly::ui::dialogs {
namespace {

using site::buttons::Kind;

class ButtonsWinTest : public test::TempHomeTest {
protected:
    ButtonsWinTest() { applyFactoryDefaults(settings); }
    // The custom window is deleted separately because it can outlive the theme window that opened
    // it. Either pointer may be null here, which delete accepts.
    ~ButtonsWinTest() override {
        delete window.data();
        delete CustomThemeWin::existing();
    }

    // The theme has to be stored before the constructor runs, since the window reads it there. The
    // former window is not deleted, only forgotten by the pointer, so a test that opens several
    // must dispose of each one first.
    ButtonsWin& open(qint32 theme) {
        settings.set(keys::ButtonsForCart::CurrentTheme, theme);
        window = new ButtonsWin(settings);
        return *window;
    }
    // Gives every kind the same image, so that none counts as missing; a test then changes a
    // single setting to create the exception.
    void fillImages(const QString& value) {
        for (int k = 0; k < site::buttons::kKindCount; ++k)
            settings.set(site::buttons::imageSetting(Kind(k)), value);
    }
    // The index in this list equals the theme number in the settings.
    QComboBox* pop() const { return window->findChild<QComboBox*>("ThemePop"); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }
    qint32 theme() const { return settings.get(keys::ButtonsForCart::CurrentTheme); }
    // Carries out pending deleteLater calls, which otherwise wait for an event loop the test does
    // not run.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Settings settings;
    QPointer<ButtonsWin> window;
};

TEST_F(ButtonsWinTest, FormButtonsShowNoPicturesAndNoConfigureButton) {
    ButtonsWin& win = open(0);
    EXPECT_EQ(win.windowTitle(), "Set Theme Buttons");
    // Eight entries: 0 for form buttons, 1 to 5 for the built-in themes, 6 and 7 for the custom
    // ones.
    ASSERT_EQ(pop()->count(), 8);
    EXPECT_EQ(pop()->itemText(6), "Custom 1 (supply images)");
    EXPECT_EQ(pop()->currentIndex(), 0);
    EXPECT_TRUE(button("PushButton1")->isHidden());
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(win.preview(i).has_value()) << i;
}

TEST_F(ButtonsWinTest, BuiltInThemesShowEachKindUnderItsLabel) {
    const QString buttons = platform::AppPaths::resourceFolder("buttons");
    // Stops here if the pictures are not found, as the comparisons below need the real files.
    ASSERT_FALSE(buttons.isEmpty());
    const struct {
        const char* label;
        // The position in this table is the preview's index, so it fixes both the order on screen
        // and the pairing of label and picture; Home, for instance, is preview 11.
        Kind kind;
    } grid[12] = {
        {"View Cart Button", Kind::ViewCart},
        {"Checkout Button", Kind::Checkout},
        {"Submit Button", Kind::Submit},
        {"Album Buttons", Kind::ViewAlbum},
        {"Delete Button", Kind::Delete},
        {"Empty Cart", Kind::EmptyCart},
        {"Index Button", Kind::ViewIndex},
        {"Add to Cart", Kind::AddToCart},
        {"Next Page", Kind::NextPage},
        {"Previous Page", Kind::PreviousPage},
        {"Change", Kind::Change},
        {"Home Button", Kind::Home},
    };
    for (int theme = 1; theme <= 5; ++theme) {
        ButtonsWin& win = open(theme);
        EXPECT_EQ(pop()->currentIndex(), theme);
        EXPECT_TRUE(button("PushButton1")->isHidden());
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(testing::Message() << "theme " << theme << ", preview " << i);
            auto* label = win.findChild<QLabel*>(QStringLiteral("StaticText1(%1)").arg(i));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), grid[i].label);
            // Loaded straight from the theme's folder, independently of the window, so a preview
            // that shows another kind or theme is noticed.
            const QImage expected(
                QDir(buttons).filePath(site::buttons::themeFolderName(theme) + u'/' +
                                       site::buttons::builtInFileName(grid[i].kind)));
            ASSERT_FALSE(expected.isNull());
            ASSERT_TRUE(win.preview(i).has_value());
            // Comparing images takes their format into account, so both are brought to the same
            // one and only the pixels decide.
            EXPECT_EQ(win.preview(i)->convertToFormat(QImage::Format_ARGB32),
                      expected.convertToFormat(QImage::Format_ARGB32));
            auto* canvas = win.findChild<QLabel*>(QStringLiteral("canvas1(%1)").arg(i));
            ASSERT_NE(canvas, nullptr);
            // The canvas has the same size for each picture, whatever the size of the image
            // itself.
            EXPECT_EQ(canvas->size(), QSize(160, 52));
            EXPECT_FALSE(canvas->pixmap().isNull());
        }
        // Disposes of this window before the next open() overwrites the pointer.
        delete window.data();
    }
}

// A choice is stored at once, so the site shows it while the window is
// open; Save keeps it, and every other way out puts back the theme that was
// there.
TEST_F(ButtonsWinTest, AChoiceIsStoredAtOnceAndOnlySaveKeepsIt) {
    // Each way out is a function run on the open window, together with whether the choice made
    // before it survives.
    const struct {
        const char* way;
        std::function<void(ButtonsWin&)> leave;
        bool kept;
    } cases[] = {
        {"Save", [this](ButtonsWin&) { button("SaveButton1")->click(); }, true},
        {"Cancel", [this](ButtonsWin&) { button("CancelButton1")->click(); }, false},
        {"Ctrl+W", [](ButtonsWin& w) { QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier); },
         false},
        {"close box",
         [](ButtonsWin& w) {
             QCloseEvent close;
             // A click on the close box reaches Qt as a spontaneous event. sendEvent would clear
             // that mark, so the event goes to notify directly.
             QSpontaneKeyEvent::setSpontaneous(&close);
             QCoreApplication::instance()->notify(&w, &close);
             // Delivering the event only asks the window whether it agrees to close; the closing
             // itself has to follow, as the platform side would do it.
             if (close.isAccepted())
                 w.close();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        open(1);
        window->show();
        pop()->setCurrentIndex(3);
        EXPECT_EQ(theme(), 3);
        ASSERT_TRUE(window->preview(0).has_value());
        // The second choice matters: starting from 1 and passing through 3, a cancel must return
        // to 1, the theme at opening, and not to the one chosen just before.
        pop()->setCurrentIndex(4);
        c.leave(*window);
        // The window deletes itself through the event queue, so the pointer turns null only after
        // this.
        settle();
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(theme(), c.kept ? 4 : 1);
    }
}

TEST_F(ButtonsWinTest, CustomThemesOfferConfigureAndOpenTheImagesWindowOnlyWhenOneIsMissing) {
    // With an address for each kind nothing is missing, so opening theme 6 or 7 must not bring up
    // the setup window.
    fillImages("http://shop.example/b.gif");
    for (const qint32 custom : {6, 7}) {
        open(custom);
        EXPECT_FALSE(button("PushButton1")->isHidden()) << custom;
        EXPECT_EQ(CustomThemeWin::existing(), nullptr) << custom;
        delete window.data();
    }

    // A single empty setting is enough to make the setup window appear.
    settings.set(keys::ButtonsForCart::ButtonChangeURL, "");
    QString shownTitle;
    // Has to be arranged before open(7): the setup window is modal and runs inside that call,
    // which does not return until something closes it.
    test::whenModalShown([&shownTitle](QWidget& modal) {
        shownTitle = modal.windowTitle();
        if (auto* cancel = modal.findChild<QPushButton*>("CloseButton1"))
            cancel->click();
    });
    open(7);
    EXPECT_EQ(shownTitle, "Custom Theme Setup");
    // Cancelling the setup leaves the custom theme selected.
    EXPECT_EQ(theme(), 7);
    // URLs are not fetched: every preview shows the blank picture.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(window->preview(i).has_value()) << i;
        EXPECT_EQ(window->preview(i)->size(), QSize(32, 32)) << i;
    }

    // "Configure Buttons" shows the window without waiting.
    button("PushButton1")->click();
    ASSERT_NE(CustomThemeWin::existing(), nullptr);
    EXPECT_TRUE(CustomThemeWin::existing()->isVisible());
}

TEST_F(ButtonsWinTest, OwnFilesShowTheirPicturesAndMissingOnesStayBlank) {
    // 40 by 20 differs from the 32 by 32 blank picture, so the size alone tells which of the two a
    // preview shows.
    QImage mine(40, 20, QImage::Format_ARGB32);
    mine.fill(Qt::red);
    ASSERT_TRUE(mine.save(path("mine.png")));
    fillImages(path("nowhere.gif"));
    // Set after fillImages, which would overwrite it; only the home button then has a file that
    // exists.
    settings.set(keys::ButtonsForCart::ButtonEventHomeURL, path("mine.png"));
    ButtonsWin& win = open(6);
    ASSERT_TRUE(win.preview(11).has_value());
    EXPECT_EQ(win.preview(11)->size(), QSize(40, 20));
    ASSERT_TRUE(win.preview(0).has_value());
    EXPECT_EQ(win.preview(0)->size(), QSize(32, 32));
}

TEST_F(ButtonsWinTest, AThemeWhoseFolderIsMissingKeepsThePreviewsButIsStored) {
    open(2);
    // Keeps the picture of theme 2 for the comparison after the failed load.
    const std::optional<QImage> before = window->preview(0);
    ASSERT_TRUE(before.has_value());
    // A per-user "buttons" folder without the theme folders hides the others.
    ASSERT_TRUE(QDir().mkpath(platform::AppPaths::configFile("buttons")));
    pop()->setCurrentIndex(4);
    // The choice is stored although its pictures cannot be loaded, so the setting and the previews
    // differ from here on.
    EXPECT_EQ(theme(), 4);
    EXPECT_EQ(ui.messages(), QStringList{"error in Load Theme"});
    EXPECT_EQ(window->preview(0), before);
}

// Saves a picture of the window showing a built-in theme into the folder
// named by MERXLY_SCREENSHOT_DIR; run under xvfb-run with QT_QPA_PLATFORM=xcb
// to see the window as the X server draws it.
TEST_F(ButtonsWinTest, ScreenshotOfABuiltInTheme) {
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    ButtonsWin& win = open(2);
    win.move(0, 0);
    win.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    // Leaves time for painting before the screen is copied.
    QTest::qWait(200);
    const QPixmap shot = win.screen()->grabWindow(win.winId());
    EXPECT_TRUE(shot.save(QDir(folder).filePath("buttons_win.png")));
}

// Inherits the settings and the cleanup, including the deletion of a custom window a test leaves
// open.
class CustomThemeWinTest : public ButtonsWinTest {
protected:
    CustomThemeWin& openCustom(qint32 theme) {
        settings.set(keys::ButtonsForCart::CurrentTheme, theme);
        // Asks for the shared window after the theme is stored, because the theme decides how its
        // rows are laid out.
        CustomThemeWin* win = CustomThemeWin::instance(settings);
        win->show();
        return *win;
    }
    // Needs an open custom window, since existing() is dereferenced; the same goes for select().
    QLineEdit* field(int i) const {
        return CustomThemeWin::existing()->findChild<QLineEdit*>(
            QStringLiteral("URLPathField(%1)").arg(i));
    }
    QPushButton* select(int i) const {
        return CustomThemeWin::existing()->findChild<QPushButton*>(
            QStringLiteral("SelectButton(%1)").arg(i));
    }
};

TEST_F(CustomThemeWinTest, TheThemeDecidesTheRows) {
    // Heading and field width follow different conditions: theme 2 gets the address heading like
    // 7, but the narrow 316 fields of 6 even though its select buttons are hidden.
    const struct {
        qint32 theme;
        bool selectShown;
        int fieldWidth;
        const char* heading;
    } cases[] = {
        {6, true, 316, "Select the image to use for each button"},
        {7, false, 475, "Enter the URL for each button including the http://"},
        {2, false, 316, "Enter the URL for each button including the http://"},
    };
    for (const auto& c : cases) {
        CustomThemeWin& win = openCustom(c.theme);
        EXPECT_EQ(win.windowTitle(), "Custom Theme Setup");
        EXPECT_EQ(win.findChild<QLabel*>("MainText")->text(), c.heading) << c.theme;
        for (int i = 0; i < 12; ++i) {
            ASSERT_NE(field(i), nullptr);
            EXPECT_TRUE(field(i)->isVisible()) << c.theme << " " << i;
            EXPECT_EQ(field(i)->width(), c.fieldWidth) << c.theme << " " << i;
            EXPECT_EQ(select(i)->isVisible(), c.selectShown) << c.theme << " " << i;
        }
        // The next round needs a newly built window, as instance() would otherwise meet the one
        // laid out for this theme.
        delete &win;
    }
}

TEST_F(CustomThemeWinTest, SaveWritesEveryFieldAsTypedAndCancelNothing) {
    fillImages("old");
    openCustom(7);
    // The home row stands last on screen but writes the home setting.
    for (int i = 0; i < 12; ++i) {
        // Row 9 is the home button; an index is therefore not a position on screen, and each row
        // has to be tied to its own setting.
        if (i != 9) {
            EXPECT_LT(field(i)->y(), field(9)->y()) << i;
        }
    }
    // The blanks at both ends must come back from the settings unchanged, so the text is stored
    // untrimmed.
    field(9)->setText("  http://shop.example/home.gif ");
    field(0)->clear();
    CustomThemeWin::existing()->findChild<QPushButton*>("SaveButton1")->click();
    settle();
    EXPECT_EQ(CustomThemeWin::existing(), nullptr);
    EXPECT_EQ(settings.get(keys::ButtonsForCart::ButtonEventHomeURL),
              "  http://shop.example/home.gif ");
    EXPECT_EQ(settings.get(keys::ButtonsForCart::ButtonViewCartURL), "");
    // A row nobody touched is saved with the value it was opened with.
    EXPECT_EQ(settings.get(keys::ButtonsForCart::ButtonChangeURL), "old");

    openCustom(7);
    EXPECT_EQ(field(9)->text(), "  http://shop.example/home.gif ");
    field(3)->setText("typed");
    // Escape must not close the window, or the typed text would be lost without the question that
    // CloseButton1 asks.
    QTest::keyClick(CustomThemeWin::existing(), Qt::Key_Escape);
    EXPECT_NE(CustomThemeWin::existing(), nullptr);
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    CustomThemeWin::existing()->findChild<QPushButton*>("CloseButton1")->click();
    EXPECT_EQ(ui.questions(), QStringList{"Discard your changes?"});
    settle();
    EXPECT_EQ(CustomThemeWin::existing(), nullptr);
    // Field 3 belongs to the delete button, and the discarded "typed" never reached its setting.
    EXPECT_EQ(settings.get(keys::ButtonsForCart::ButtonDeleteURL), "old");
}

TEST_F(CustomThemeWinTest, SelectingAFileFillsItsRow) {
    openCustom(6);
    field(10)->setText("kept");
    // A cancelled dialog has to leave the row as it was; the second choice replaces the text with
    // the selected path.
    ui.queueChoice(std::nullopt);
    select(10)->click();
    EXPECT_EQ(field(10)->text(), "kept");
    ui.queueChoice(QStringLiteral("/home/m/add.gif"));
    select(10)->click();
    EXPECT_EQ(field(10)->text(), "/home/m/add.gif");
    EXPECT_EQ(ui.dialogs(), QStringList({"Select the image to use", "Select the image to use"}));
}

} // namespace
} // namespace merxly::ui::dialogs
