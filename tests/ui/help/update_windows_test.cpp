#include "ui/help/update_check_win.h"
#include "ui/help/update_project_win.h"

#include "help_test_support.h"
#include "platform/app_paths.h"
#include "project/update_prompt_switch.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/desktop.h"
#include "support/php_stand_in.h"
#include "support/temp_home.h"
#include "ui/widgets/window_opener.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace merxly::ui::help {
namespace {

using merxly::project::FormPoster;

class UpdateCheckTest : public test::TempHomeTest {
protected:
    UpdateCheckTest() {
        settings::applyFactoryDefaults(settings);
        settings.set(keys::Maker::ServerAddress, server.base());
    }
    ~UpdateCheckTest() override { delete window.data(); }

    // The default version ends in a blank on purpose of the checks: it is shown and posted with
    // that blank. The former window is not deleted here, so a loop that opens several deletes each
    // one itself.
    UpdateProjectWin& open(const QString& version = QStringLiteral("2.0.5 ")) {
        window = new UpdateProjectWin(settings, version, urls.opener());
        return *window;
    }
    // Gives null when no child has both this name and this type, and text() and enabled() use the
    // result at once, so the names must match the window's exactly.
    template <typename T> T* find(const char* name) const { return window->findChild<T*>(name); }
    QString text(const char* name) const { return find<QLabel>(name)->text(); }
    bool enabled(const char* name) const { return find<QPushButton>(name)->isEnabled(); }
    // Pushes the hidden button as the openers do and waits for the outcome.
    void check() {
        FormPoster& poster = window->poster();
        find<QPushButton>("PushButton1")->click();
        // A busy poster still has one of the two signals to send. Without a request under way, the
        // loop below would have nothing to end it.
        ASSERT_TRUE(poster.busy());
        QEventLoop loop;
        // Queued, so that quit runs after the signal's direct slots, the window's own among them,
        // have finished. It also holds when the signal comes before exec(): a direct quit would be
        // lost there, a queued one waits for the loop.
        QObject::connect(&poster, &FormPoster::received, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        QObject::connect(&poster, &FormPoster::failed, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        loop.exec();
    }

    // The destructor body deletes the window first; server, settings and urls are destroyed after
    // it, so they outlast their user.
    test::PhpStandIn server;
    settings::Settings settings;
    OpenedUrls urls;
    QPointer<UpdateProjectWin> window;
};

TEST_F(UpdateCheckTest, OpensWithNothingOffered) {
    UpdateProjectWin& win = open();
    EXPECT_EQ(win.windowTitle(), "Check for updates");
    EXPECT_EQ(win.size(), QSize(554, 295));
    EXPECT_EQ(text("CurrentVersionText"), "2.0.5 ");
    EXPECT_EQ(text("VersionText"), "NA");
    EXPECT_EQ(text("bVersionText"), "NA");
    EXPECT_FALSE(enabled("DownloadButton"));
    EXPECT_FALSE(enabled("bDownloadButton"));
    EXPECT_TRUE(enabled("GoButton"));
    EXPECT_TRUE(find<QPushButton>("PushButton1")->isHidden());
    // Pushing Go without an address does nothing.
    find<QPushButton>("GoButton")->click();
    EXPECT_TRUE(urls.urls.isEmpty());
}

TEST_F(UpdateCheckTest, ASentCheckReadsTheReplyAndSaysWhatIsNew) {
    if (!server.running())
        GTEST_SKIP() << "php -S could not be started";
    // The tags mix upper and lower case and have blanks in their names, which no XML parser would
    // take. The line breaks around "New cart" are there to be trimmed from the shown text.
    server.setReply("update",
                    "<html><VERSION>2.0.6</VERSION><changes>\nNew cart\n</changes>"
                    "<URL>https://merxly.example.com/new</URL><OSX>https://merxly.example.com/"
                    "mxp.tgz</OSX><beta version>2.0.6 beta 1</beta version>"
                    "<beta changes>Try me</beta changes><beta OSX>file:///bin/sh</beta OSX>"
                    "<beta URL>javascript:alert(1)</beta URL></html>");
    open();
    check();
    const QJsonObject posted = server.posted("update");
    // toString() gives an empty string for any other JSON type, so the two fields must have
    // arrived as strings.
    EXPECT_EQ(posted.value("sProNum").toString(), "2");
    EXPECT_EQ(posted.value("sUMs2").toString(), "2.0.5 ");
    EXPECT_EQ(text("VersionText"), "2.0.6");
    EXPECT_EQ(find<QPlainTextEdit>("ChangeField")->toPlainText(), "New cart");
    EXPECT_EQ(text("bVersionText"), "2.0.6 beta 1");
    EXPECT_EQ(find<QPlainTextEdit>("bChangeField")->toPlainText(), "Try me");
    // Both buttons follow the version, not the address: the beta button is enabled although its
    // address is a file, and it is the click that then opens nothing.
    EXPECT_TRUE(enabled("DownloadButton"));
    EXPECT_TRUE(enabled("bDownloadButton"));
    EXPECT_EQ(ui.messages(), QStringList{"A new released version is available\nand A new beta "
                                         "version is available"});

    for (const char* button : {"GoButton", "DownloadButton", "bGoButton", "bDownloadButton"})
        find<QPushButton>(button)->click();
    // The beta's addresses are not web pages and are never opened.
    EXPECT_EQ(urls.urls, (QList<QUrl>{QUrl("https://merxly.example.com/new"),
                                      QUrl("https://merxly.example.com/mxp.tgz")}));
}

TEST_F(UpdateCheckTest, RepliesWithoutAReleaseVersionOrNothingNewSayNothing) {
    if (!server.running())
        GTEST_SKIP() << "php -S could not be started";
    // A beta without a release version is shown but not offered, 2.0.5 is the version already
    // running, and a reply without tags empties both labels instead of leaving "NA".
    const struct {
        const char* reply;
        const char* version;
        const char* beta;
    } cases[] = {
        {"<beta version>2.0.6 beta 1</beta version>", "", "2.0.6 beta 1"},
        {"<version>2.0.5</version>", "2.0.5", ""},
        {"<version>2.0.10</version><beta version>2.0.6b1</beta version>", "2.0.10", "2.0.6b1"},
        {"Not Found", "", ""},
    };
    for (const auto& c : cases) {
        server.setReply("update", c.reply);
        open();
        check();
        EXPECT_EQ(text("VersionText"), c.version) << c.reply;
        EXPECT_EQ(text("bVersionText"), c.beta) << c.reply;
        EXPECT_FALSE(enabled("DownloadButton")) << c.reply;
        EXPECT_FALSE(enabled("bDownloadButton")) << c.reply;
        EXPECT_TRUE(ui.messages().isEmpty()) << c.reply;
        // open() only overwrites the pointer, so the window of this round has to go before the
        // next one is made.
        delete window.data();
    }
}

// The computer may well be online when the update server is not reachable:
// the message names what happened instead of blaming the connection.
TEST_F(UpdateCheckTest, NoAnswerSaysWhyAndChangesNothing) {
    if (!server.running())
        GTEST_SKIP() << "php -S could not be started";
    const struct {
        QString base;
        QString reason;
    } cases[] = {
        {test::PhpStandIn::closedBase(), "refused the connection"},
        {server.slowBase(), "did not answer within 1 second."},
    };
    for (const auto& c : cases) {
        // Drops the message of the round before, so that the count of one below holds for each
        // round.
        ui.clear();
        settings.set(keys::Maker::ServerAddress, c.base);
        open();
        // A limit of 300 milliseconds keeps the slow case short. The message then speaks of 1
        // second, so the time is not cut down to 0.
        window->poster().setTimeout(300);
        check();
        ASSERT_EQ(ui.messages().size(), 1) << c.base.toStdString();
        const QString told = ui.messages().first();
        EXPECT_TRUE(told.startsWith("The update server could not be reached. "))
            << told.toStdString();
        EXPECT_TRUE(told.contains(c.reason)) << told.toStdString();
        EXPECT_FALSE(told.contains("internet")) << told.toStdString();
        EXPECT_EQ(text("VersionText"), "NA");
        EXPECT_FALSE(enabled("DownloadButton"));
        delete window.data();
    }
}

TEST_F(UpdateCheckTest, Screenshot) {
    open();
    // Hands the reply straight to the window, so the picture needs no server. The '\r' separates
    // two lines of changes.
    window->PageReceived("<version>2.0.6</version><changes>Faster publishing\rNew help topics"
                         "</changes>");
    ui.clear();
    screenshot(*window, "update_check_win.png");
}

// Opens the update check like the application does, and remembers it.
class FakeOpener : public widgets::WindowOpener {
public:
    explicit FakeOpener(QWidget* window) : window_(window) {}
    bool canOpen(const QString&) const override { return true; }
    QWidget* open(const QString& name) override {
        opened.append(name);
        // Whatever the name, the caller gets the same widget, which the opener does not own.
        return window_;
    }
    QStringList opened;

private:
    QWidget* window_;
};

class UpdatePromptTest : public test::TempHomeTest {
protected:
    UpdatePromptTest() {
        // A child of updateWindow, which deletes it. The name is the one under which the prompt
        // looks for the button that starts a check.
        started = new QPushButton(&updateWindow);
        started->setObjectName("PushButton1");
        QObject::connect(started, &QPushButton::clicked, [this] { ++checks; });
    }
    ~UpdatePromptTest() override { delete prompt.data(); }

    CheckUpdateWin& open() {
        prompt = new CheckUpdateWin(opener);
        prompt->show();
        return *prompt;
    }
    QString switchFile() const {
        return platform::AppPaths::configFile(QStringLiteral("AutoUpdate"));
    }
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget updateWindow;
    QPushButton* started;
    int checks = 0;
    FakeOpener opener{&updateWindow};
    QPointer<CheckUpdateWin> prompt;
};

TEST_F(UpdatePromptTest, ButtonsWriteTheSwitchOnlyWhenTicked) {
    // The tick decides about the file and the button about the check, independently of each other,
    // so all four combinations are run.
    const struct {
        bool ticked;
        const char* button;
        bool checked;
    } cases[] = {
        {true, "SkipButton", false},
        {true, "CheckButton", true},
        {false, "CheckButton", true},
        {false, "SkipButton", false},
    };
    for (const auto& c : cases) {
        // A ticked round leaves the file behind, which would make the next unticked round look as
        // if it had written one.
        QFile::remove(switchFile());
        checks = 0;
        opener.opened.clear();
        CheckUpdateWin& win = open();
        EXPECT_EQ(win.windowTitle(), "Auto Update");
        win.findChild<QCheckBox*>("CheckBox1")->setChecked(c.ticked);
        win.findChild<QPushButton*>(c.button)->click();
        settle();
        EXPECT_TRUE(prompt.isNull()) << c.button;
        EXPECT_EQ(QFile::exists(switchFile()), c.ticked) << c.button;
        EXPECT_EQ(merxly::project::updatePromptWanted(), !c.ticked) << c.button;
        EXPECT_EQ(checks, c.checked ? 1 : 0) << c.button;
        EXPECT_EQ(opener.opened, c.checked ? QStringList{"UpdateProjectWin"} : QStringList{})
            << c.button;
    }
}

TEST_F(UpdatePromptTest, TickingReplacesWhateverTheFileHeld) {
    ASSERT_TRUE(platform::AppPaths::ensureConfigFolder());
    // Neither content turns the prompt off, not even a 0 after a blank. The second is longer than
    // what gets written, so a write that did not truncate would leave its tail behind.
    for (const char* before : {"1\n", " 0\nmore\n"}) {
        QFile file(switchFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(before);
        file.close();
        EXPECT_TRUE(merxly::project::updatePromptWanted());
        CheckUpdateWin& win = open();
        win.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
        win.findChild<QPushButton*>("SkipButton")->click();
        settle();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "0\n");
    }
}

// Return closes the prompt without starting a check. The second window is ticked and closed by the
// keyboard, which must not count as an answer; the check for the file at the end covers both.
TEST_F(UpdatePromptTest, ReturnSkipsAndCtrlWClosesWithoutWriting) {
    CheckUpdateWin& win = open();
    win.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
    QTest::keyClick(&win, Qt::Key_Return);
    settle();
    EXPECT_TRUE(prompt.isNull());
    EXPECT_EQ(checks, 0);

    CheckUpdateWin& again = open();
    again.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    QTest::keyClick(&again, Qt::Key_W, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(prompt.isNull());
    EXPECT_FALSE(QFile::exists(switchFile()));
}

TEST_F(UpdatePromptTest, Screenshot) {
    open();
    screenshot(*prompt, "update_prompt_win.png");
}

} // namespace
} // namespace merxly::ui::help
