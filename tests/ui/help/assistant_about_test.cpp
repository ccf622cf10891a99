/*
 * Drives the setup assistant and the about window as live widgets and checks both what they
 * display and which functions they call back. Each fixture creates its window on the heap, keeps
 * it in a QPointer and finds its parts by object name, so a test can tell when a window has
 * deleted itself. The windows act on the outside through functions passed to their constructors,
 * which here append to a list, raise a counter or record addresses. Closing uses deferred
 * deletion, so the tests flush those events before they ask whether the pointer is null.
 */
#include "ui/help/about_win.h"
#include "ui/help/assistant_win.h"

#include "help_test_support.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/desktop.h"
#include "support/temp_home.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace merxly::ui::help {
namespace {

class AssistantTest : public test::TempHomeTest {
protected:
    // The pointer is null once the window has deleted itself, and deleting null does nothing, so
    // this serves tests that close the window and tests that leave it open.
    ~AssistantTest() override { delete window.data(); }

    // Overwrites the pointer without deleting an earlier window, so a test may call it again only
    // after the first window has gone.
    Assistant& open() {
        // The first test expects the assistant at (500, 130), which is 400 to the right of this
        // rectangle's corner and 50 below it.
        window = new Assistant({[this] { calls.append("add"); }, [this] { calls.append("folder"); },
                                [] { return QRect(100, 80, 800, 600); }});
        window->show();
        return *window;
    }
    // The name must belong to an existing label, because the result of findChild is used without a
    // check.
    QString text(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
    QToolButton* arrow(const char* name) const { return window->findChild<QToolButton*>(name); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }

    QStringList calls;
    QPointer<Assistant> window;
};

// What each step shows when reached by the forward button.
struct StepState {
    const char* heading;
    const char* question;
    const char* action; // empty: hidden
    // The arrows are compared by isEnabled and the finish button by isVisible.
    bool back, forward, finish;
    const char* instruction;
};
// Row n - 1 holds step n, so the table needs a row for each of Assistant::NumberOfSteps. Texts are
// compared exactly, including the space at the end of step three's question.
const StepState kForward[] = {
    {"First Step - Adding Products", "The first step to creating a dEder is to Add your products.",
     "Open add products", false, true, false, "Click the right arrow to continue."},
    {"Step Two - Give all of the products costs", "Now we need to give all of your products costs",
     "", true, true, false, "Click the right arrow to continue."},
    {"Step Three - Select an output folder", "Select an output folder ", "Select output folder",
     true, true, false, "Click the right arrow to continue."},
    {"Step Four - Select any other options", "Select any other options.", "", true, true, false,
     "Click the right arrow to continue."},
    {"Step Five - Click Publish All", "Click \"Publish All\" to make your dEder.", "", true, false,
     true, "Click the finish button to continue."},
};

TEST_F(AssistantTest, ForwardWalksThroughTheFiveSteps) {
    Assistant& win = open();
    EXPECT_EQ(win.windowTitle(), "Setup Assistant");
    EXPECT_EQ(win.pos(), QPoint(500, 130));
    for (int step = 1; step <= Assistant::NumberOfSteps; ++step) {
        const StepState& s = kForward[step - 1];
        // Step one is checked as it opens; each later pass clicks once, so five steps take four
        // clicks.
        if (step > 1)
            arrow("forwardButton")->click();
        EXPECT_EQ(text("CurrentStep"), QString::number(step));
        EXPECT_EQ(win.headingText(), s.heading) << step;
        EXPECT_EQ(text("QuestionText"), s.question) << step;
        const bool action = *s.action != '\0';
        // isVisible() is true only when the parents are shown too, which is why open() shows the
        // window.
        EXPECT_EQ(button("PushButton1")->isVisible(), action) << step;
        if (action) {
            EXPECT_EQ(button("PushButton1")->text(), s.action) << step;
        }
        EXPECT_EQ(arrow("backButton")->isEnabled(), s.back) << step;
        EXPECT_EQ(arrow("forwardButton")->isEnabled(), s.forward) << step;
        EXPECT_EQ(button("PushButton2")->isVisible(), s.finish) << step;
        EXPECT_EQ(text("instructionText"), s.instruction) << step;
    }
}

TEST_F(AssistantTest, BackChangesTheInstructionAndStopsAtStepOne) {
    open();
    for (int i = 0; i < 4; ++i)
        arrow("forwardButton")->click();
    // Four clicks forward reach step five and this one returns to step four, where forward works
    // again and the finish button is gone.
    arrow("backButton")->click();
    EXPECT_EQ(text("CurrentStep"), "4");
    EXPECT_TRUE(arrow("forwardButton")->isEnabled());
    EXPECT_FALSE(button("PushButton2")->isVisible());
    // On the way forward step four reads "Click the right arrow", so the instruction depends on
    // the direction as well as on the step.
    EXPECT_EQ(text("instructionText"), "Click right arrow to continue.");
    for (int i = 0; i < 3; ++i)
        arrow("backButton")->click();
    EXPECT_EQ(text("CurrentStep"), "1");
    EXPECT_FALSE(arrow("backButton")->isEnabled());
    EXPECT_EQ(window->headingText(), "First Step - Adding Products");
    // A step out of range hides both buttons and changes nothing else.
    window->StepChange(6);
    // The forward test expects this button to be visible at step one, so its being hidden comes
    // from the call, while the step label still reads 1.
    EXPECT_FALSE(button("PushButton1")->isVisible());
    EXPECT_EQ(text("CurrentStep"), "1");
}

TEST_F(AssistantTest, TheActionButtonsOpenTheProjectWindowsParts) {
    open();
    button("PushButton1")->click();
    arrow("forwardButton")->click();
    arrow("forwardButton")->click();
    // The same button serves both steps: at step one it calls the first function, at step three
    // the second.
    button("PushButton1")->click();
    EXPECT_EQ(calls, (QStringList{"add", "folder"}));
}

TEST_F(AssistantTest, ReturnFinishesOnlyAtTheLastStep) {
    open();
    QTest::keyClick(window.data(), Qt::Key_Return);
    // No event loop runs here, so a requested deletion would stay pending and the next check would
    // pass for the wrong reason.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull());
    for (int i = 0; i < 4; ++i)
        arrow("forwardButton")->click();
    button("PushButton2")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // A new one starts at step one.
    open();
    EXPECT_EQ(text("CurrentStep"), "1");
}

TEST_F(AssistantTest, Screenshot) {
    open();
    // Two clicks lead to step three, the one step with both arrows enabled and the action button
    // visible.
    arrow("forwardButton")->click();
    arrow("forwardButton")->click();
    screenshot(*window, "assistant.png");
}

class AboutWinTest : public test::TempHomeTest {
protected:
    AboutWinTest() { settings::applyFactoryDefaults(settings); }
    // The callbacks capture this fixture and urls, so the window has to go before the members are
    // destroyed.
    ~AboutWinTest() override { delete window.data(); }
    AboutWin& open(const QString& version) {
        window = new AboutWin(
            settings, version, [this] { ++projectShown; }, urls.opener());
        window->show();
        return *window;
    }
    QString text(const char* name) const { return window->findChild<QLabel*>(name)->text(); }

    settings::Settings settings;
    OpenedUrls urls;
    int projectShown = 0;
    QPointer<AboutWin> window;
};

TEST_F(AboutWinTest, ShowsProductVersionAndTheOtherProducts) {
    // The version is shown as passed, with its trailing space, and an empty one still leaves
    // "Version " in front.
    const struct {
        const char* version;
        const char* shown;
    } cases[] = {
        {"", "Version "}, {"2.0.5 ", "Version 2.0.5 "}, {"2.1.0 Beta 2", "Version 2.1.0 Beta 2"}};
    for (const auto& c : cases) {
        AboutWin& win = open(c.version);
        EXPECT_EQ(text("VersionText"), c.shown);
        EXPECT_EQ(win.windowTitle(), "About Merxly Professional");
        EXPECT_EQ(text("StaticText3"), "Merxly Professional" + QString(48, ' ') + "By Merxly Labs");
        EXPECT_TRUE(text("StaticText2").startsWith("     Merxly Professional allows you"));
        EXPECT_EQ(win.size(), QSize(595, 320));
        // open() would overwrite the pointer on the next pass, leaving this window for nobody to
        // delete.
        delete window.data();
    }
}

TEST_F(AboutWinTest, WebsiteButtonsKeepTheBoxAndCloseShowsTheProjectWindow) {
    settings.set(keys::Maker::WatermarkPage, QStringLiteral("https://fwm.example.net/"));
    settings.set(keys::Maker::WebAlbumsPage, QStringLiteral("https://albums.example.net/a"));
    AboutWin& win = open("2.0.5 ");
    win.findChild<QPushButton*>("FWMButton")->click();
    win.findChild<QPushButton*>("ZWAButton")->click();
    EXPECT_EQ(urls.urls, (QList<QUrl>{QUrl("https://fwm.example.net/"),
                                      QUrl("https://albums.example.net/a")}));
    // Opening a website must not count as closing; the counter moves only with the close that
    // follows.
    EXPECT_EQ(projectShown, 0);
    win.findChild<QPushButton*>("CloseButton1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(projectShown, 1);
    // A click on the background does the same.
    open("2.0.5 ");
    // The click goes to the window itself, at a point inside its 595 by 320 area.
    QTest::mouseClick(window.data(), Qt::LeftButton, {}, QPoint(300, 150));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The counter is not reset between the two windows, so the second close takes it from 1 to 2.
    EXPECT_EQ(projectShown, 2);
}

TEST_F(AboutWinTest, Screenshot) {
    open("2.0.5 ");
    screenshot(*window, "about_win.png");
}

} // namespace
} // namespace merxly::ui::help
