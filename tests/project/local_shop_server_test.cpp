#include "project/local_shop_server.h"

#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>

namespace merxly::project {
namespace {

QByteArray get(const QUrl& address, const QByteArray& path) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(address.port()));
    if (!socket.waitForConnected(5000))
        return {};
    socket.write("GET " + path + " HTTP/1.0\r\nHost: " + address.authority().toUtf8() +
                 "\r\nConnection: close\r\n\r\n");
    QByteArray reply;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        reply += socket.readAll();
    return reply + socket.readAll();
}

// The server on its own: a folder whose name has blanks (as the per-user
// folder has), a page that sends mail, another folder, and the end.
class LocalShopServerTest : public test::TempHomeTest {
protected:
    void SetUp() override {
        if (LocalShopServer::findPhp().isEmpty())
            GTEST_SKIP() << "php is not installed";
        QDir(home()).mkpath(QStringLiteral("user folder/with blanks"));
        QDir(home()).mkpath(QStringLiteral("shop one"));
        QDir(home()).mkpath(QStringLiteral("shop two"));
        test::writeBytes(path(QStringLiteral("shop one/index.html")), "first shop");
        test::writeBytes(path(QStringLiteral("shop one/order.php")),
                         "<?php echo mail('shop@example.com', 'Order 7', \"Two hats\\n\", "
                         "'From: web@example.com') ? 'sent' : 'failed';");
        test::writeBytes(path(QStringLiteral("shop two/index.html")), "second shop");
    }
};

TEST_F(LocalShopServerTest, ServesTheFolderKeepsItsMailsAndEnds) {
    LocalShopServer server(LocalShopServer::findPhp(),
                           path(QStringLiteral("user folder/with blanks")));
    // A port taken by another program is no obstacle.
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));

    QString problem;
    const QUrl address = server.serve(path(QStringLiteral("shop one")), &problem);
    ASSERT_FALSE(address.isEmpty()) << problem.toStdString();
    EXPECT_EQ(address.host(), "127.0.0.1");
    EXPECT_NE(address.port(), int(other.serverPort()));
    EXPECT_TRUE(get(address, "/index.html").endsWith("first shop"));

    EXPECT_TRUE(get(address, "/order.php").endsWith("sent"));
    const QDir mails(server.mailFolder());
    EXPECT_EQ(server.mailFolder(), path(QStringLiteral("user folder/with blanks/Test Mails")));
    QStringList kept;
    QElapsedTimer waited;
    waited.start();
    while (kept.isEmpty() && waited.elapsed() < 5000) {
        kept = mails.entryList(QDir::Files);
        QThread::msleep(20);
    }
    ASSERT_EQ(kept.size(), 1);
    const QByteArray mail = test::readBytes(mails.filePath(kept.first()));
    EXPECT_TRUE(mail.contains("To: shop@example.com")) << mail.toStdString();
    EXPECT_TRUE(mail.contains("Two hats"));

    // The same folder again: the same server.
    const qint64 first = server.processId();
    EXPECT_EQ(server.serve(path(QStringLiteral("shop one"))), address);
    EXPECT_EQ(server.processId(), first);
    // Another folder: served instead.
    const QUrl second = server.serve(path(QStringLiteral("shop two")));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(get(second, "/index.html").endsWith("second shop"));
    EXPECT_NE(::kill(pid_t(first), 0), 0);

    const qint64 last = server.processId();
    server.stop();
    EXPECT_FALSE(server.running());
    EXPECT_NE(::kill(pid_t(last), 0), 0);
    EXPECT_TRUE(get(second, "/index.html").isEmpty());
}

TEST_F(LocalShopServerTest, WithoutPhpNothingStarts) {
    LocalShopServer server({}, path(QStringLiteral("user folder/with blanks")));
    EXPECT_FALSE(server.available());
    QString problem;
    EXPECT_TRUE(server.serve(path(QStringLiteral("shop one")), &problem).isEmpty());
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_FALSE(server.running());
}

} // namespace
} // namespace merxly::project
