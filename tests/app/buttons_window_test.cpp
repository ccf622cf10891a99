#include "app_fixture.h"

#include "settings/keys/page/buttons_and_styles.h"
#include "ui/dialogs/buttons_win.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace merxly::test {
namespace {

class ButtonsWindowTest : public AppTest {};

// The site options window asks the application for the theme window by name;
// it is made on request, works on the project's settings, and is made anew
// after it closed.
TEST_F(ButtonsWindowTest, TheApplicationMakesTheThemeWindowOnTheProjectsSettings) {
    startApp();
    auto* window = qobject_cast<ui::dialogs::ButtonsWin*>(app->showWindow("ButtonsWin"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(app->showWindow("ButtonsWin"), window);
    window->findChild<QComboBox*>("ThemePop")->setCurrentIndex(5);
    EXPECT_EQ(app->project().settings.get(keys::ButtonsForCart::CurrentTheme), 5);

    // Saved, the choice is what the next window shows.
    window->findChild<QPushButton*>("SaveButton1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->existingWindow("ButtonsWin"), nullptr);
    auto* again = qobject_cast<ui::dialogs::ButtonsWin*>(app->showWindow("ButtonsWin"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QComboBox*>("ThemePop")->currentIndex(), 5);
}

// Escape in the theme window is its Cancel: the theme that was there when
// the window opened comes back.
TEST_F(ButtonsWindowTest, EscapePutsBackTheThemeTheWindowOpenedWith) {
    startApp();
    app->project().settings.set(keys::ButtonsForCart::CurrentTheme, 2);
    QPointer<QWidget> window = app->showWindow("ButtonsWin");
    ASSERT_FALSE(window.isNull());
    window->findChild<QComboBox*>("ThemePop")->setCurrentIndex(5);
    EXPECT_EQ(app->project().settings.get(keys::ButtonsForCart::CurrentTheme), 5);
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTest::keyClick(window.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(app->project().settings.get(keys::ButtonsForCart::CurrentTheme), 2);
}

} // namespace
} // namespace merxly::test
