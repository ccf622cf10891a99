/*
 * Fills in the feedback window, presses its buttons and checks what reaches a local test server,
 * which messages appear and whether the window stays open. The server address is read from the
 * settings, so the fixture sets it before a window opens, and the failure test puts other
 * addresses in its place. Posting is asynchronous: submit() runs an event loop until the poster
 * reports an outcome and then carries out pending deletions, so that the QPointer tells whether
 * the window closed.
 */
#include "ui/help/feedback_win.h"

#include "help_test_support.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/desktop.h"
#include "support/php_stand_in.h"
#include "support/temp_home.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace merxly::ui::help {
namespace {

using merxly::project::FormPoster;

class FeedbackWinTest : public test::TempHomeTest {
protected:
    FeedbackWinTest() {
        settings::applyFactoryDefaults(settings);
        // The members are already constructed when this body runs, so the server can give its
        // address.
        settings.set(keys::Maker::ServerAddress, server.base());
    }
    ~FeedbackWinTest() override { delete window.data(); }

    FeedbackWin& open() {
        window = new FeedbackWin(settings, QStringLiteral("2.0.5 "));
        window->show();
        return *window;
    }
    QLineEdit* field(const char* name) const { return window->findChild<QLineEdit*>(name); }
    QComboBox* type() const { return window->findChild<QComboBox*>("TypePop"); }
    QPlainTextEdit* comment() const { return window->findChild<QPlainTextEdit*>("CommentField"); }
    // Presses Submit; when a post starts, waits for its outcome.
    bool submit() {
        // This reference is good only until the deferred deletions below, since a successful post
        // closes the window.
        FormPoster& poster = window->poster();
        window->findChild<QPushButton*>("PushButton2")->click();
        // A poster that is idle right after the click means the form refused the input. No signal
        // would follow, and the loop below would not end.
        if (!poster.busy())
            return false;
        QEventLoop loop;
        // A queued quit runs after the emitting code has returned, so handlers of the window that
        // are connected directly have finished before the loop ends.
        QObject::connect(&poster, &FormPoster::received, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        QObject::connect(&poster, &FormPoster::failed, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        loop.exec();
        // With the loop ended, nothing else would carry out the window's deferred deletion before
        // the test looks at the pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }

    test::PhpStandIn server;
    settings::Settings settings;
    QPointer<FeedbackWin> window;
};

TEST_F(FeedbackWinTest, OpensEmptyWithFeatureRequestChosen) {
    FeedbackWin& win = open();
    EXPECT_EQ(win.windowTitle(), "User Feedback");
    EXPECT_EQ(win.size(), QSize(618, 518));
    // Asserted because the next line reads item 3, the last of four.
    ASSERT_EQ(type()->count(), 4);
    EXPECT_EQ(type()->itemText(3), "other");
    EXPECT_EQ(type()->currentIndex(), 0);
    for (const char* name : {"nameField", "EmailField", "Countryfield"})
        EXPECT_TRUE(field(name)->text().isEmpty()) << name;
}

TEST_F(FeedbackWinTest, ABlankAddressIsRefusedAndNothingIsSent) {
    open();
    field("nameField")->setText("Ann");
    // Spaces and a tab count as blank although the field is not empty.
    field("EmailField")->setText("  \t ");
    EXPECT_FALSE(submit());
    EXPECT_EQ(ui.messages(),
              QStringList{"Please enter your  email address so that we can get back to you"});
    EXPECT_FALSE(window.isNull());
    EXPECT_EQ(field("nameField")->text(), "Ann");
    EXPECT_EQ(server.postCount("feedback"), 0);
}

TEST_F(FeedbackWinTest, PostsTheTenFieldsAsTypedThenThanksAndCloses) {
    if (!server.running())
        GTEST_SKIP() << "php -S could not be started";
    open();
    // The values hold characters that form encoding must escape: an apostrophe, an ampersand, a
    // plus, a percent sign, an umlaut and a line break. The spaces around the address must arrive
    // too, so trimming it would fail the comparison.
    field("nameField")->setText("Ann O'Neil & Co");
    field("EmailField")->setText(" ann@example.com ");
    field("Countryfield")->setText("Österreich");
    // The menu shows item 3 as "other" while "Other" is posted, so the text sent is not simply the
    // text shown.
    type()->setCurrentIndex(3);
    comment()->setPlainText("Line one\nLine two + 50%");
    ASSERT_TRUE(submit());
    const QJsonObject posted = server.posted("feedback");
    const std::pair<const char*, const char*> expected[] = {
        {"User_name", "Ann O'Neil & Co"},
        {"User_email", " ann@example.com "},
        {"User_country", "Österreich"},
        {"Support_Type", "Other"},
        {"User_OS", "MacOSX"},
        {"User_QuickTime", "Not Installed"},
        {"Aut", "MerxlyProFeedback"},
        {"App_main", "Merxly Pro"},
        {"App_version", "2.0.5 "},
        {"User_comment", "Line one\nLine two + 50%"},
    };
    // Catches an extra field, which the loop over the expected names would not notice. A missing
    // one fails in the loop, because it reads as an empty string and no expected value is empty.
    EXPECT_EQ(posted.size(), 10);
    for (const auto& [name, value] : expected)
        EXPECT_EQ(posted.value(name).toString(), QString::fromUtf8(value)) << name;
    EXPECT_EQ(ui.messages(), QStringList{"The feedback was received. Thanks"});
    EXPECT_TRUE(window.isNull());
}

TEST_F(FeedbackWinTest, AFailedPostSaysSoAndKeepsTheForm) {
    if (!server.running())
        GTEST_SKIP() << "php -S could not be started";
    for (const QString& base : {test::PhpStandIn::closedBase(), server.slowBase()}) {
        // Messages collect over the passes; without this the second pass would find two.
        ui.clear();
        settings.set(keys::Maker::ServerAddress, base);
        open();
        // The poster belongs to the window, so the timeout can be set only after open(), and it
        // must be in place before submit() starts the post.
        window->poster().setTimeout(300);
        field("EmailField")->setText("ann@example.com");
        comment()->setPlainText("Please keep me");
        ASSERT_TRUE(submit());
        EXPECT_EQ(ui.messages(), QStringList{"Unable to connect to the internet. Please connect "
                                             "to the internet first"});
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(comment()->toPlainText(), "Please keep me");
        // The failed post left the window open, and the next open() would overwrite the only
        // pointer to it.
        delete window.data();
    }
}

TEST_F(FeedbackWinTest, CloseAndCtrlWSendNothing) {
    open();
    field("EmailField")->setText("ann@example.com");
    // What was typed goes only when the question says so.
    ui.queueAnswer(platform::UserInteraction::Answer::Cancel);
    window->findChild<QPushButton*>("PushButton1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Cancel must keep the window, and the second click needs it, so the test stops here if it has
    // gone.
    ASSERT_FALSE(window.isNull());
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    window->findChild<QPushButton*>("PushButton1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(ui.questions(), (QStringList{"Discard your changes?", "Discard your changes?"}));
    // Nothing is typed into this second window, so no answer is queued and Ctrl+W is expected to
    // close it directly.
    open();
    QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(server.postCount("feedback"), 0);
}

TEST_F(FeedbackWinTest, Screenshot) {
    // The form is filled but not submitted, so the picture does not depend on the server running.
    open();
    field("nameField")->setText("Ann");
    field("EmailField")->setText("ann@example.com");
    type()->setCurrentIndex(1);
    comment()->setPlainText("The cart forgets the quantity.");
    screenshot(*window, "feedback_win.png");
}

} // namespace
} // namespace merxly::ui::help
