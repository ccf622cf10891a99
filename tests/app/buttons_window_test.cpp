#include "app_fixture.h"

#include "settings/keys/page/buttons_and_styles.h"
#include "ui/dialogs/buttons_win.h"

#include <QComboBox>
#include <QCoreApplication>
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

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->existingWindow("ButtonsWin"), nullptr);
    auto* again = qobject_cast<ui::dialogs::ButtonsWin*>(app->showWindow("ButtonsWin"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QComboBox*>("ThemePop")->currentIndex(), 5);
}

} // namespace
} // namespace merxly::test
