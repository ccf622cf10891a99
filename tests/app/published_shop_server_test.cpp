#include "app/published_shop_opener.h"
#include "app_fixture.h"

#include "settings/keys/application/album.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/page/email_friend.h"
#include "settings/settings.h"
#include "ui/editor/product_editor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QImage>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>
#include <QUrlQuery>

#include <csignal>
#include <functional>

namespace merxly::app {
namespace {

// A whole HTTP exchange with the server on this computer; the reply as
// received (status line, headers, body).
QByteArray exchange(const QUrl& url, const QByteArray& method, const QByteArray& body = {}) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(url.host()), quint16(url.port()));
    if (!socket.waitForConnected(5000))
        return {};
    QByteArray request = method + ' ' + url.path(QUrl::FullyEncoded).toUtf8() +
                         " HTTP/1.0\r\nHost: " + url.authority().toUtf8() +
                         "\r\nConnection: close\r\n";
    if (!body.isEmpty())
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\n";
    socket.write(request + "\r\n" + body);
    QByteArray reply;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        reply += socket.readAll();
    return reply + socket.readAll();
}

bool processAlive(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

// A merchant publishes a category made from a folder of pictures; the
// browser is the recording opener.
class PublishedShopServerTest : public test::AppTest {
protected:
    // `prepare` sets the project up before the first publish.
    void publishShop(const std::function<void(settings::Settings&)>& prepare = {}) {
        startApp();
        app->shopOpener().setUrlOpener([this](const QUrl& url) {
            opened.append(url);
            notesWhenOpened.append(serverNotes());
            messagesWhenOpened.append(ui.messages().size());
            return true;
        });
        // E-mail-a-friend sends a mail from any product page's link.
        app->project().settings.set(keys::shoppingcart::EAF, true);
        app->project().settings.set(keys::shoppingcart::EAFfromEmail,
                                    QStringLiteral("shop@example.com"));
        QDir(home()).mkpath(QStringLiteral("pictures"));
        QImage(64, 48, QImage::Format_RGB32).save(path("pictures/red hat.jpg"), "JPG");
        ui::project::NewCategoryRequest request;
        request.name = QStringLiteral("Hats");
        request.source = path(QStringLiteral("pictures"));
        window().hooks().openNewCategoryEditor(request);
        ui::editor::ProductEditor* editor = ui::editor::ProductEditor::existing();
        ASSERT_NE(editor, nullptr);
        editor->findChild<QPushButton*>(QStringLiteral("SaveButton1"))->click();
        ui.queueChoice(path(QStringLiteral("my site")));
        window().findChild<QPushButton*>(QStringLiteral("SelectFolderButton"))->click();
        app->project().settings.set(keys::Main2::EventNameField, QStringLiteral("Hat Shop"));
        if (prepare)
            prepare(app->project().settings);
        window().findChild<QPushButton*>(QStringLiteral("RemakeAllButton"))->click();
    }

    ui::project::ProjectWindow& window() { return *app->projectWindow(); }

    void publishInto(const QString& folder) {
        ui.queueChoice(path(folder));
        window().findChild<QPushButton*>(QStringLiteral("SelectFolderButton"))->click();
        window().findChild<QPushButton*>(QStringLiteral("RemakeAllButton"))->click();
    }

    // The notes that a shop opens from the server, so far.
    qsizetype serverNotes() const {
        qsizetype count = 0;
        for (const QString& message : ui.messages())
            count += message.startsWith(QStringLiteral("Your shop opens in the browser")) ? 1 : 0;
        return count;
    }

    QList<QUrl> opened;
    // How many notes had been shown when each address was opened.
    QList<qsizetype> notesWhenOpened;
    // How many messages of any kind had been shown when each was opened.
    QList<qsizetype> messagesWhenOpened;
};

TEST_F(PublishedShopServerTest, ThePublishedShopIsServedItsMailsKeptAndTheServerEndsOnQuit) {
    if (project::LocalShopServer::findPhp().isEmpty())
        GTEST_SKIP() << "php is not installed";
    publishShop();
    ASSERT_EQ(opened.size(), 1);
    const QUrl index = opened.first();
    EXPECT_EQ(index.scheme(), "http");
    EXPECT_EQ(index.host(), "127.0.0.1");
    EXPECT_EQ(index.path(), "/index.html");
    project::LocalShopServer& server = app->shopOpener().server();
    const QString mails = server.mailFolder();
    ASSERT_EQ(serverNotes(), 1) << ui.messages().join('\n').toStdString();
    // The note comes before the browser, which would open over it.
    EXPECT_EQ(notesWhenOpened, QList<qsizetype>{1});
    // The folder stands on a line of its own, so no line break cuts its path.
    EXPECT_TRUE(ui.messages().last().contains("\n" + QDir::toNativeSeparators(mails) + "\n"));

    const QByteArray page = exchange(index, "GET");
    EXPECT_TRUE(page.startsWith("HTTP/1.0 200") || page.startsWith("HTTP/1.1 200"))
        << page.left(200).toStdString();
    EXPECT_TRUE(page.contains("cat0/index.html")) << page.left(400).toStdString();

    // A shopper recommends the shop to a friend: the mail is kept, not sent.
    QUrl sent = index;
    sent.setPath(QStringLiteral("/cat0/pages/SentMe.php"));
    QUrl link = index;
    link.setPath(QStringLiteral("/cat0/index.html"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("remail"), QStringLiteral("friend@example.com"));
    form.addQueryItem(QStringLiteral("sname"), QStringLiteral("Ann"));
    form.addQueryItem(QStringLiteral("itemName"), link.toString());
    const QByteArray answer = exchange(sent, "POST", form.toString(QUrl::FullyEncoded).toUtf8());
    EXPECT_TRUE(answer.contains(" 200 ")) << answer.left(400).toStdString();
    QStringList kept;
    QElapsedTimer waited;
    waited.start();
    while (kept.isEmpty() && waited.elapsed() < 5000) {
        kept = QDir(mails).entryList({QStringLiteral("*.eml")}, QDir::Files);
        QThread::msleep(20);
    }
    ASSERT_EQ(kept.size(), 1) << answer.toStdString();
    const QByteArray mail = test::readBytes(QDir(mails).filePath(kept.first()));
    EXPECT_TRUE(mail.contains("To: friend@example.com")) << mail.toStdString();

    // The File menu finds the mails again.
    // A note says the file manager is on its way; it comes before the
    // file manager, which would open over it.
    const qsizetype told = ui.messages().size();
    app->menu().item(QStringLiteral("FileTestMails"))->trigger();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(1), QUrl::fromLocalFile(mails));
    ASSERT_EQ(ui.messages().size(), told + 1);
    EXPECT_EQ(messagesWhenOpened.at(1), told + 1);
    EXPECT_TRUE(ui.messages().last().startsWith(
        "The test mails folder opens in your file manager when you press OK, which can take a "
        "few seconds:\n" +
        QDir::toNativeSeparators(mails) + "\n"))
        << ui.messages().last().toStdString();

    // Publishing again keeps the one server, opens no second tab of the
    // shop and says nothing more of it.
    window().findChild<QPushButton*>(QStringLiteral("RemakeAllButton"))->click();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(serverNotes(), 1);

    const qint64 pid = server.processId(path(QStringLiteral("my site")));
    ASSERT_TRUE(processAlive(pid));
    ui.queueAnswer(platform::UserInteraction::Answer::No); // do not save the project
    app->quit();
    EXPECT_FALSE(server.running());
    EXPECT_FALSE(processAlive(pid));
    EXPECT_TRUE(exchange(index, "GET").isEmpty());
}

// A newcomer's first shop has no order method yet: its order form sends
// orders nowhere, and the note that opens the shop says so, where it tells
// of the mails kept; a shop that takes orders is not told of it.
struct OrderMethodCase {
    const char* method;
    bool phpEmail;
    bool told;
};

void PrintTo(const OrderMethodCase& c, std::ostream* out) {
    *out << c.method;
}

class FirstShopNoteTest : public PublishedShopServerTest,
                          public ::testing::WithParamInterface<OrderMethodCase> {};

TEST_P(FirstShopNoteTest, SaysWhenTheShopTakesNoOrders) {
    if (project::LocalShopServer::findPhp().isEmpty())
        GTEST_SKIP() << "php is not installed";
    const OrderMethodCase c = GetParam();
    publishShop([&c](settings::Settings& s) {
        if (!c.phpEmail)
            return;
        s.set(keys::prefs::BevelNone, false);
        s.set(keys::prefs::BevelPHPEmail, true);
        s.set(keys::prefs::phpto, QStringLiteral("orders@example.com"));
        s.set(keys::prefs::phpfrom, QStringLiteral("shop@example.com"));
        s.set(keys::prefs::phpsubject, QStringLiteral("Order"));
    });
    ASSERT_EQ(opened.size(), 1) << ui.messages().join('\n').toStdString();
    ASSERT_EQ(serverNotes(), 1) << ui.messages().join('\n').toStdString();
    QString note;
    for (const QString& message : ui.messages())
        if (message.startsWith(QStringLiteral("Your shop opens in the browser")))
            note = message;
    EXPECT_EQ(note.contains(QStringLiteral(
                  "No order method is chosen yet, so an order placed in this shop goes nowhere "
                  "and no order mail is kept: choose one under Options > Cart and HTML options "
                  "> Order Processing")),
              c.told)
        << note.toStdString();
    ui.queueAnswer(platform::UserInteraction::Answer::No); // do not save the project
    app->quit();
}

INSTANTIATE_TEST_SUITE_P(OrderMethods, FirstShopNoteTest,
                         ::testing::Values(OrderMethodCase{"None", false, true},
                                           OrderMethodCase{"PHPEmail", true, false}),
                         [](const ::testing::TestParamInfo<OrderMethodCase>& info) {
                             return std::string(info.param.method);
                         });

// Shops tried one after the other: each gets its address, its tab and its
// note once, and keeps them for the session; none stops the other's server.
TEST_F(PublishedShopServerTest, EachShopKeepsItsOwnAddressTabAndNoteForTheSession) {
    if (project::LocalShopServer::findPhp().isEmpty())
        GTEST_SKIP() << "php is not installed";
    publishShop();
    const struct {
        const char* folder;
        qsizetype tabs;
        qsizetype notes;
        const char* host;
    } steps[] = {
        {"my site", 1, 1, "127.0.0.1"},    {"other site", 2, 2, "127.0.0.2"},
        {"other site", 2, 2, "127.0.0.2"}, {"my site", 2, 2, "127.0.0.1"},
        {"third site", 3, 3, "127.0.0.3"}, {"other site", 3, 3, "127.0.0.2"},
    };
    project::LocalShopServer& server = app->shopOpener().server();
    bool first = true;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.folder);
        if (!first)
            publishInto(QString::fromLatin1(step.folder));
        first = false;
        EXPECT_EQ(opened.size(), step.tabs);
        EXPECT_EQ(serverNotes(), step.notes) << ui.messages().join('\n').toStdString();
        const QUrl address = server.address(path(QString::fromLatin1(step.folder)));
        EXPECT_EQ(address.host(), step.host);
        EXPECT_TRUE(opened.contains(address.resolved(QUrl(QStringLiteral("/index.html")))));
    }
    for (const char* folder : {"my site", "other site", "third site"}) {
        const QUrl page =
            server.address(path(QString::fromLatin1(folder))).resolved(QUrl("/index.html"));
        EXPECT_TRUE(exchange(page, "GET").contains("cat0/index.html")) << folder;
    }
}

// After a restart a shop is served again at the address its tab has: the
// first publish asks whether that tab is still open, and opens a new one
// only when told to; later publishes of the session ask nothing.
TEST_F(PublishedShopServerTest, AfterARestartAShopsOpenTabIsNotOpenedTwice) {
    using Answer = platform::UserInteraction::Answer;
    if (project::LocalShopServer::findPhp().isEmpty())
        GTEST_SKIP() << "php is not installed";
    publishShop();
    ASSERT_EQ(opened.size(), 1);
    const QUrl first = opened.first();
    const QString index = path(QStringLiteral("my site/index.html"));
    const struct {
        const char* name;
        Answer answer;
        qsizetype tabs;
    } cases[] = {
        {"the tab is open", Answer::Yes, 0},
        {"a new tab", Answer::No, 1},
        {"the question closed", Answer::Cancel, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.reset();
        ui.clear();
        opened.clear();
        startApp();
        app->shopOpener().setUrlOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
        ui.queueAnswer(c.answer);
        app->shopOpener().open(index);
        ASSERT_EQ(ui.questions().size(), 1);
        EXPECT_TRUE(
            ui.questions().first().startsWith("Your shop is served again from this computer at " +
                                              first.adjusted(QUrl::RemovePath).toString()))
            << ui.questions().first().toStdString();
        EXPECT_EQ(ui.choiceCaptions(), QStringList{"My tab is open|Open a new tab"});
        EXPECT_EQ(opened.size(), c.tabs);
        if (c.tabs > 0)
            EXPECT_EQ(opened.first(), first);
        EXPECT_EQ(serverNotes(), 0);
        app->shopOpener().open(index);
        EXPECT_EQ(ui.questions().size(), 1);
        EXPECT_EQ(opened.size(), c.tabs);
        EXPECT_TRUE(exchange(first, "GET").contains("cat0/index.html"));
    }
}

TEST_F(PublishedShopServerTest, BeforeAnyMailTheFileMenuSaysWhereTheyWillBe) {
    startApp();
    app->shopOpener().setUrlOpener([this](const QUrl& url) {
        opened.append(url);
        return true;
    });
    app->menu().item(QStringLiteral("FileTestMails"))->trigger();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(
        QDir::toNativeSeparators(app->shopOpener().server().mailFolder())));
}

TEST_F(PublishedShopServerTest, WithoutPhpTheShopOpensFromTheDiskWithTheNotice) {
    // A search path that holds no php.
    const QByteArray searchPath = qgetenv("PATH");
    QDir(home()).mkpath(QStringLiteral("bin"));
    qputenv("PATH", path(QStringLiteral("bin")).toLocal8Bit());
    publishShop();
    qputenv("PATH", searchPath);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(path(QStringLiteral("my site/index.html"))));
    // After the note on the product without a price.
    ASSERT_EQ(ui.messages().size(), 2) << ui.messages().join('\n').toStdString();
    const QString notice = ui.messages().last();
    EXPECT_TRUE(notice.contains(QStringLiteral("cookies")));
    EXPECT_TRUE(notice.contains(QStringLiteral("php -S localhost:8000")));
    EXPECT_TRUE(notice.contains(QDir::toNativeSeparators(path(QStringLiteral("my site")))));
    EXPECT_FALSE(app->shopOpener().server().running());
}

} // namespace
} // namespace merxly::app
