#include "project/local_shop_server.h"

#include "site/scripts/coupon_check.h"
#include "site/scripts/root_htaccess.h"
#include "site/templates/template_renderer.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <vector>

namespace merxly::project {
namespace {

QByteArray get(const QUrl& address, const QByteArray& path) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(address.host()), quint16(address.port()));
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

// The text copy beside a kept mail, waited for.
QByteArray textCopy(const QString& mail) {
    const QString copy = mail.left(mail.size() - 4) + QStringLiteral(".txt");
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(copy) && waited.elapsed() < 5000)
        QThread::msleep(20);
    return test::readBytes(copy);
}

TEST_F(LocalShopServerTest, ServesEachFolderFromItsOwnAddressKeepsItsMailsAndEnds) {
    LocalShopServer server(LocalShopServer::findPhp(),
                           path(QStringLiteral("user folder/with blanks")));
    // A port taken by another program is no obstacle.
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));

    QString problem;
    const QString one = path(QStringLiteral("shop one"));
    const QString two = path(QStringLiteral("shop two"));
    const QUrl address = server.serve(one, &problem);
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
        kept = mails.entryList({QStringLiteral("*.eml")}, QDir::Files);
        QThread::msleep(20);
    }
    ASSERT_EQ(kept.size(), 1);
    const QByteArray mail = test::readBytes(mails.filePath(kept.first()));
    EXPECT_TRUE(mail.contains("To: shop@example.com")) << mail.toStdString();
    EXPECT_TRUE(mail.contains("Two hats"));
    const QByteArray text = textCopy(mails.filePath(kept.first()));
    EXPECT_TRUE(text.startsWith("From: web@example.com\nTo: shop@example.com\nSubject: Order "
                                "7\nDate: "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n\nTwo hats\n")) << text.toStdString();

    // The same folder again: the same server.
    const qint64 first = server.processId(one);
    EXPECT_EQ(server.serve(one), address);
    EXPECT_EQ(server.processId(one), first);
    // Another folder: served beside it, from another host, so that a
    // browser keeps the two shops' cookies apart.
    const QUrl second = server.serve(two);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.host(), "127.0.0.2");
    EXPECT_TRUE(get(second, "/index.html").endsWith("second shop"));
    EXPECT_TRUE(get(address, "/index.html").endsWith("first shop"));
    EXPECT_EQ(server.address(one), address);
    EXPECT_EQ(server.address(two), second);
    // A server that ended is started again where its tab looks for it.
    ::kill(pid_t(first), SIGKILL);
    waited.restart();
    while (server.running(one) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(server.serve(one), address);
    EXPECT_NE(server.processId(one), first);
    EXPECT_TRUE(get(address, "/index.html").endsWith("first shop"));

    const qint64 ones = server.processId(one);
    const qint64 twos = server.processId(two);
    server.stop();
    EXPECT_FALSE(server.running());
    EXPECT_NE(::kill(pid_t(ones), 0), 0);
    EXPECT_NE(::kill(pid_t(twos), 0), 0);
    EXPECT_TRUE(get(second, "/index.html").isEmpty());
}

// The text copies of mails as the shop's scripts send them: a plain one,
// one of two parts (the order and its attachment), one of markup only, and
// headers of encoded words, each read as a reader wants it.
TEST_F(LocalShopServerTest, EachKeptMailHasAPlainTextCopyBesideIt) {
    test::writeBytes(path(QStringLiteral("shop one/kinds.php")),
                     R"php(<?php
$kinds = [
  ['=?UTF-8?B?w4RyZ2VyIG9yZGVy?=', "Hello\nCaf\xC3\xA9 line", "From: =?UTF-8?Q?Zo=C3=AB?= <web@example.com>\nMIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit"],
  ['Parts', "--XB\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n\nThe order\n--XB\nContent-Type: text/plain; name=order.txt\nContent-Transfer-Encoding: base64\n\nbm90IHRoaXM=\n--XB--\n", "From: web@example.com\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"XB\""],
  ['Markup', "<p>Tea &amp; cake=3D</p>", "From: web@example.com\nContent-Type: text/html; charset=UTF-8\nContent-Transfer-Encoding: quoted-printable"],
];
foreach ($kinds as [$subject, $body, $headers]) echo mail('shop@example.com', $subject, $body, $headers) ? 'sent ' : 'failed ';
)php");
    LocalShopServer server(LocalShopServer::findPhp(), path(QStringLiteral("user")));
    QString problem;
    const QUrl address = server.serve(path(QStringLiteral("shop one")), &problem);
    ASSERT_FALSE(address.isEmpty()) << problem.toStdString();
    ASSERT_TRUE(get(address, "/kinds.php").endsWith("sent sent sent "));
    const QDir mails(server.mailFolder());
    QStringList kept;
    QElapsedTimer waited;
    waited.start();
    while (kept.size() < 3 && waited.elapsed() < 5000) {
        kept = mails.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
        QThread::msleep(20);
    }
    ASSERT_EQ(kept.size(), 3);
    const struct {
        const char* head;
        const char* body;
    } copies[] = {
        {"From: Zo\xC3\xAB <web@example.com>\nTo: shop@example.com\nSubject: \xC3\x84rger order\n",
         "\n\nHello\nCaf\xC3\xA9 line\n"},
        {"From: web@example.com\nTo: shop@example.com\nSubject: Parts\n", "\n\nThe order\n"},
        {"From: web@example.com\nTo: shop@example.com\nSubject: Markup\n", "\n\nTea & cake=\n"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(copies[i].head);
        const QByteArray text = textCopy(mails.filePath(kept[i]));
        EXPECT_TRUE(text.startsWith(copies[i].head)) << text.toStdString();
        EXPECT_TRUE(text.contains("\nDate: ")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(copies[i].body)) << text.toStdString();
    }
}

// The host each folder was served from, in the order given, by copies of
// the program started together (the test driver's serve-shops), each
// serving its own folders.
QList<QStringList> hostsOfCopies(const QString& userFolder, const QList<QStringList>& folders) {
    std::vector<std::unique_ptr<QProcess>> copies;
    for (const QStringList& own : folders) {
        auto copy = std::make_unique<QProcess>();
        copy->start(QStringLiteral(MERXLY_DRIVER_PATH),
                    QStringList{QStringLiteral("serve-shops"), userFolder} + own);
        copy->closeWriteChannel();
        copies.push_back(std::move(copy));
    }
    QList<QStringList> hosts;
    for (const auto& copy : copies) {
        EXPECT_TRUE(copy->waitForFinished(60000));
        EXPECT_EQ(copy->exitCode(), 0) << copy->readAllStandardError().toStdString();
        QStringList own;
        for (const QByteArray& line : copy->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                own.append(QUrl(QString::fromUtf8(line)).host());
        hosts.append(own);
    }
    return hosts;
}

// A folder keeps its host, and its port where that is still free, in a
// later run of the program and in another copy of it, so a tab left open
// finds its shop after a restart; and no two folders ever share a host: the cart cookie a browser
// keeps for a host belongs to that one shop. Copies that serve new folders
// at the same moment give each its own host; a list that names one host
// twice leaves it with the folder named first.
TEST_F(LocalShopServerTest, AFolderKeepsItsHostInEveryRunAndEveryCopyAndNoTwoShareOne) {
    const QString user = path(QStringLiteral("user folder/with blanks"));
    const QString one = path(QStringLiteral("shop one"));
    const QString two = path(QStringLiteral("shop two"));
    QString first;
    QUrl firstAddress;
    {
        LocalShopServer run(LocalShopServer::findPhp(), user);
        firstAddress = run.serve(one);
        first = firstAddress.host();
        ASSERT_EQ(first, "127.0.0.1");
    }
    // The next run serves the other folder first.
    LocalShopServer run(LocalShopServer::findPhp(), user);
    const QUrl second = run.serve(two);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.host(), "127.0.0.2");
    EXPECT_EQ(run.serve(one), firstAddress) << "the same host and port";
    run.stop();
    EXPECT_EQ(run.serve(two), second) << "a stop gives the hosts and ports no one else";
    // A port another program took meanwhile: another one, kept from then on.
    run.stop();
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress(second.host()), quint16(second.port())));
    const QUrl moved = run.serve(two);
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.host(), second.host());
    EXPECT_NE(moved.port(), second.port());
    run.stop();
    squatter.close();
    EXPECT_EQ(run.serve(two), moved);
    EXPECT_EQ(run.serve(one), firstAddress);

    // Other copies, while this one still serves both.
    QStringList fresh;
    for (int i = 0; i < 4; ++i) {
        fresh.append(path(QStringLiteral("new shop %1").arg(i)));
        QDir().mkpath(fresh.last());
    }
    const QList<QStringList> copies =
        hostsOfCopies(user, {{fresh[0], one}, {fresh[1], two}, {fresh[2]}, {fresh[3]}});
    ASSERT_EQ(copies.size(), 4);
    EXPECT_EQ(copies[0].value(1), first);
    EXPECT_EQ(copies[1].value(1), "127.0.0.2");
    QSet<QString> given{first, QStringLiteral("127.0.0.2")};
    for (const QStringList& hosts : copies) {
        ASSERT_FALSE(hosts.isEmpty());
        EXPECT_FALSE(given.contains(hosts.first())) << hosts.first().toStdString();
        given.insert(hosts.first());
    }
    EXPECT_EQ(given.size(), 6);
    // Each new folder kept what it was given.
    EXPECT_EQ(hostsOfCopies(user, {{fresh[2], fresh[0]}}),
              (QList<QStringList>{{copies[2].first(), copies[0].first()}}));

    // A list put together by hand that gives two folders one host.
    const QString three = path(QStringLiteral("shop three"));
    QDir().mkpath(three);
    test::writeBytes(run.hostsFile(), "127.0.0.9\t" + three.toUtf8() + "\n127.0.0.9\t" +
                                          one.toUtf8() + "\n127.0.0.1\t" + two.toUtf8() + "\n");
    LocalShopServer later(LocalShopServer::findPhp(), user);
    EXPECT_EQ(later.serve(three).host(), "127.0.0.9");
    EXPECT_EQ(later.serve(two).host(), "127.0.0.1");
    EXPECT_EQ(later.serve(one).host(), "127.0.0.2");
}

// A second copy serving a shop the first copy serves takes another port
// for its own server, and leaves the first copy's port in the list: the
// first copy's tabs find their shop there after a restart. Once the first
// copy has ended, the port a copy serves on is kept again.
TEST_F(LocalShopServerTest, ASecondCopyLeavesTheFirstCopysPortInTheList) {
    const QString user = path(QStringLiteral("user folder/with blanks"));
    const QString one = path(QStringLiteral("shop one"));
    auto first = std::make_unique<LocalShopServer>(LocalShopServer::findPhp(), user);
    const QUrl firstAddress = first->serve(one);
    ASSERT_FALSE(firstAddress.isEmpty());
    const QString hosts = first->hostsFile();
    const auto keptPort = [&] {
        for (const QByteArray& line : test::readBytes(hosts).split('\n'))
            if (line.endsWith(QByteArray(QByteArray("\t") + one.toUtf8())))
                return QUrl(QStringLiteral("http://") + QString::fromUtf8(line.split('\t').first()))
                    .port();
        return -1;
    };
    ASSERT_EQ(keptPort(), firstAddress.port());
    LocalShopServer second(LocalShopServer::findPhp(), user);
    const QUrl secondAddress = second.serve(one);
    ASSERT_FALSE(secondAddress.isEmpty());
    EXPECT_EQ(secondAddress.host(), firstAddress.host());
    EXPECT_NE(secondAddress.port(), firstAddress.port());
    EXPECT_EQ(keptPort(), firstAddress.port());
    // The first copy quits; the second serves again and keeps its port.
    first.reset();
    second.stop();
    const QUrl again = second.serve(one);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(keptPort(), again.port());
}

// The orders tried here keep their records in the per-user folder, a
// folder for each shop, so nothing of them is uploaded with the site.
TEST_F(LocalShopServerTest, TheRecordsOfOrdersTriedHereStayOutOfTheSite) {
    const QString one = path(QStringLiteral("shop one"));
    const QString two = path(QStringLiteral("shop two"));
    const QByteArray page =
        "<?php\n" + site::fragmentWithLf(QStringLiteral("orders/locked-record.php")).toUtf8() +
        "\necho var_export(locked_record(dirname(__DIR__), 'limits', 'ab', function (&$kept) "
        "{ $kept['tried'] = 1; return 'kept'; }), true);\n";
    test::writeBytes(path(QStringLiteral("shop one/cat0/record.php")), page);
    LocalShopServer server(LocalShopServer::findPhp(),
                           path(QStringLiteral("user folder/with blanks")));
    QString problem;
    const QUrl address = server.serve(one, &problem);
    ASSERT_FALSE(address.isEmpty()) << problem.toStdString();
    EXPECT_TRUE(get(address, "/cat0/record.php").endsWith("'kept'"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("shop one/order-records"))));
    EXPECT_TRUE(QFileInfo(server.recordsFolder(one) + QStringLiteral("/limits/ab.php")).isFile());
    EXPECT_TRUE(server.recordsFolder(one).startsWith(
        path(QStringLiteral("user folder/with blanks/Test Orders/"))));
    EXPECT_NE(server.recordsFolder(one), server.recordsFolder(two));
    server.stop();
}

TEST_F(LocalShopServerTest, WithoutPhpNothingStarts) {
    LocalShopServer server({}, path(QStringLiteral("user folder/with blanks")));
    EXPECT_FALSE(server.available());
    QString problem;
    EXPECT_TRUE(server.serve(path(QStringLiteral("shop one")), &problem).isEmpty());
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_FALSE(server.running());
}

QByteArray status(const QByteArray& reply) {
    return reply.left(reply.indexOf("\r\n"));
}

// The mails in the folder by name, waited for until `count` are there.
QStringList keptMails(const QString& folder, qsizetype count) {
    const QDir mails(folder);
    QStringList kept;
    QElapsedTimer waited;
    waited.start();
    while (kept.size() < count && waited.elapsed() < 5000) {
        kept = mails.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
        QThread::msleep(20);
    }
    return kept;
}

// Three orders in one second, with the system's clock and with one that
// tells the same moment three times (a clock without nanoseconds): three
// files, in the order the mails were sent.
TEST_F(LocalShopServerTest, MailsOfOneSecondEachKeepAFileInTheOrderSent) {
    test::writeBytes(path(QStringLiteral("shop one/three.php")),
                     "<?php foreach ([1, 2, 3] as $n) echo mail('shop@example.com', \"Order $n\", "
                     "\"Line $n\\n\", 'From: web@example.com') ? 'sent ' : 'failed ';");
    QDir(home()).mkpath(QStringLiteral("still clock"));
    test::writeBytes(path(QStringLiteral("still clock/date")), "#!/bin/sh\necho 20261218-101500\n");
    QFile::setPermissions(path(QStringLiteral("still clock/date")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray systemPath = qgetenv("PATH");
    const struct {
        const char* clock;
        QByteArray searchPath;
    } clocks[] = {
        {"system clock", systemPath},
        {"clock that stands still",
         path(QStringLiteral("still clock")).toUtf8() + ':' + systemPath},
    };
    for (const auto& clock : clocks) {
        SCOPED_TRACE(clock.clock);
        const QString user = path(QStringLiteral("user ")) + QString::fromLatin1(clock.clock);
        // The server and the capture script it runs find `date` on this path.
        qputenv("PATH", clock.searchPath);
        LocalShopServer server(LocalShopServer::findPhp(), user);
        QString problem;
        const QUrl address = server.serve(path(QStringLiteral("shop one")), &problem);
        qputenv("PATH", systemPath);
        ASSERT_FALSE(address.isEmpty()) << problem.toStdString();
        EXPECT_TRUE(get(address, "/three.php").endsWith("sent sent sent "));
        const QStringList kept = keptMails(server.mailFolder(), 3);
        ASSERT_EQ(kept.size(), 3) << kept.join(u' ').toStdString();
        for (int n = 1; n <= 3; ++n) {
            const QByteArray mail =
                test::readBytes(QDir(server.mailFolder()).filePath(kept[n - 1]));
            const QByteArray number = QByteArray::number(n);
            EXPECT_TRUE(mail.contains(QByteArray("Subject: Order ").append(number)))
                << kept[n - 1].toStdString() << "\n"
                << mail.toStdString();
            EXPECT_TRUE(mail.contains(QByteArray("Line ").append(number)));
        }
        // Nothing half-written is left beside them and their text copies.
        for (const QString& mail : kept)
            textCopy(QDir(server.mailFolder()).filePath(mail));
        EXPECT_EQ(QDir(server.mailFolder()).entryList(QDir::Files | QDir::Hidden).size(), 6);
    }
}

// A published shop served by the application: what the site's ".htaccess"
// keeps from the web is not found, the shop itself is served as it is.
TEST_F(LocalShopServerTest, KeepsTheCouponListCountersAndDotFilesToItself) {
    const QString user = path(QStringLiteral("user"));
    // The coupon window's files in the per-user folder, where publishing
    // takes them from.
    const QString userFolder = path(QStringLiteral(".config/Merxly Labs/Merxly Professional"));
    QDir().mkpath(userFolder);
    test::writeBytes(userFolder + QStringLiteral("/coupon.php"),
                     site::scripts::CreateCouponPHP(QStringLiteral("coupon.txt")).text.toUtf8());
    test::writeBytes(
        userFolder + QStringLiteral("/coupon.txt"),
        site::scripts::CreateCouponTxt({{QStringLiteral("TAKE15"), QStringLiteral("Percent Off"),
                                         QStringLiteral("15"), QStringLiteral("12/31/2099")}})
            .toUtf8());
    const QString project = path(QStringLiteral("shop.txt"));
    test::writeBytes(
        project,
        "<Roll0>0</Roll0> <Roll0_name>Hats</Roll0_name> <Roll0_startnumber>1</Roll0_startnumber>"
        "<Img0_Name>Hat</Img0_Name><Img0_SDesc>A hat</Img0_SDesc><Img0_Desc>A hat</Img0_Desc>"
        "<Img0_Options>1</Img0_Options><Img0_Path></Img0_Path><Img0_Rotation>0</Img0_Rotation>"
        "<outfield></outfield><EventName>Shop</EventName><CostField0>2.50</CostField0>"
        "<SelectedProcessType>3</SelectedProcessType>"
        "<PHP_To_Address>merchant@example.com</PHP_To_Address>"
        "<PHP_From_Address>shop@example.com</PHP_From_Address><PHP_Subject>Order</PHP_Subject>"
        "<CouponsEnabled>true</CouponsEnabled>");
    const QString site = path(QStringLiteral("site"));
    const auto published = test::runDriver({QStringLiteral("publish"), project, site});
    ASSERT_EQ(published.exitCode, 0) << published.err.toStdString();
    // The counters as the order scripts leave them after the first order,
    // and an order's record.
    test::writeBytes(site + QStringLiteral("/transaction.dat"), "7");
    test::writeBytes(site + QStringLiteral("/ordernum.dat"), "1007");
    test::writeBytes(site + QStringLiteral("/cat0/ordernum.dat"), "1007");
    test::writeBytes(site + QStringLiteral("/counters-start.php"),
                     "<?php exit; ?>\ntransaction=1007\nordernum=1007\n");
    // A plain list an earlier publish left beside the one the scripts read.
    test::writeBytes(site + QStringLiteral("/coupon.txt"), "TAKE15,2,15,12/31/2099\r\n");
    const QString record =
        QStringLiteral("/order-records/orders/01/0123456789abcdef0123456789abcdef.php");
    QDir().mkpath(QFileInfo(site + record).path());
    test::writeBytes(site + record, "<?php exit; ?>\n{\"state\":\"placed\",\"at\":1007}\n");
    for (const char* kept :
         {"coupon.txt", "coupon-list.php", ".htaccess", "index.html", "cat0/index.html",
          "cat0/coupon.php", "cat0/process.php", "price-book.php"})
        ASSERT_TRUE(QFileInfo::exists(site + u'/' + QLatin1String(kept))) << kept;

    LocalShopServer server(LocalShopServer::findPhp(), user);
    QString problem;
    const QUrl address = server.serve(site, &problem);
    ASSERT_FALSE(address.isEmpty()) << problem.toStdString();
    const struct {
        const char* path;
        const char* status;
    } cases[] = {
        {"/coupon.txt", "404"},
        {"/transaction.dat", "404"},
        {"/coupon-list.php", "404"},
        {"/coupon-list.php~", "404"},
        {"/ordernum.dat", "404"},
        {"/cat0/ordernum.dat", "404"},
        {"/counters-start.php", "404"},
        {"/.htaccess", "404"},
        {"/%2Ehtaccess", "404"},
        {"/coupon%2etxt", "404"},
        {"/coupon.txt/", "404"},
        {"/cat0/../coupon.txt", "404"},
        {"/", "200"},
        {"/index.html", "200"},
        {"/cat0/index.html", "200"},
        {"/cat0/checkout1.html", "200"},
        {"/MXPDefault.css", "200"},
        {"/price-book.php", "200"},
        {"/cat0/coupon.php?value=TAKE15", "200"},
        {"/no-such-page.html", "404"},
    };
    for (const auto& c : cases) {
        const QByteArray reply = get(address, c.path);
        EXPECT_TRUE(status(reply).contains(c.status))
            << c.path << ": " << status(reply).toStdString();
        if (QByteArray(c.status) == "404") {
            EXPECT_FALSE(reply.contains("TAKE15")) << c.path;
            EXPECT_FALSE(reply.contains("1007")) << c.path;
        }
    }
    // Each kept file asked for as the server would still find it: the path
    // is judged decoded, with repeated slashes and dot segments taken out.
    // A NUL byte is a bad request; the other ways find nothing.
    const struct {
        const char* file;
        const char* upper;
    } kept[] = {
        {"coupon.txt", "COUPON.TXT"},
        {"coupon-list.php", "COUPON-LIST.PHP"},
        {"ordernum.dat", "ORDERNUM.DAT"},
        {"transaction.dat", "TRANSACTION.DAT"},
        {"cat0/ordernum.dat", "cat0/OrderNum.dat"},
        {"order-records/orders/01/0123456789abcdef0123456789abcdef.php",
         "ORDER-RECORDS/orders/01/0123456789abcdef0123456789abcdef.php"},
        {"order-records/", "Order-Records/"},
        {".htaccess", ".HTACCESS"},
    };
    const struct {
        const char* form;
        const char* status;
    } ways[] = {
        {"//{f}", "404"},     {"///{f}", "404"},         {"/%2F{f}", "404"},    {"/./{f}", "404"},
        {"/x/../{f}", "404"}, {"/cat0/..%2F{f}", "404"}, {"/{f}%00", "400"},    {"/%00/{f}", "400"},
        {"/{F}", "404"},      {"/{f}.", "404"},          {"/{f}/", "404"},      {"/{f}?x=1", "404"},
        {"/{f}/x", "404"},    {"/{f}#x", "404"},         {"/{f}#x?y=1", "404"}, {"/{f}?x#y", "404"},
    };
    for (const auto& k : kept) {
        for (const auto& w : ways) {
            const QByteArray path =
                QByteArray(w.form).replace("{f}", k.file).replace("{F}", k.upper);
            const QByteArray reply = get(address, path);
            EXPECT_TRUE(status(reply).contains(w.status))
                << path.toStdString() << ": " << status(reply).toStdString();
            for (const char* secret : {"TAKE15", "1007", "Require", "placed"})
                EXPECT_FALSE(reply.contains(secret)) << path.toStdString() << ": " << secret;
        }
    }
    EXPECT_TRUE(status(get(address, "/%zz")).contains("400"));
    // The pages, asked for the ways that name them, are served.
    for (const char* page :
         {"index.html", "cat0/index.html", "cat0/checkout1.html", "MXPDefault.css"}) {
        for (const char* form :
             {"/{f}", "//{f}", "///{f}", "/./{f}", "/x/../{f}", "/{f}?x=1", "/{f}#x"}) {
            const QByteArray path = QByteArray(form).replace("{f}", page);
            EXPECT_TRUE(status(get(address, path)).contains("200")) << path.toStdString();
        }
    }
    for (const char* page : {"/cat0//index.html", "/cat0/./checkout1.html", "/cat0/ind%65x.html",
                             "/%63at0/index.html", "/cat0/x/..//checkout1.html"})
        EXPECT_TRUE(status(get(address, page)).contains("200")) << page;
    // The page is the file as published, the coupon check still finds the
    // list the router keeps from the web.
    EXPECT_TRUE(get(address, "/cat0/index.html")
                    .endsWith(test::readBytes(site + QStringLiteral("/cat0/index.html"))));
    EXPECT_TRUE(get(address, "/cat0/coupon.php?value=TAKE15").endsWith("TAKE15,2,15,12/31/2099"));
    EXPECT_TRUE(get(address, "/price-book.php").endsWith("\r\n\r\n"));
}

// A site without an ".htaccess" (put together by hand) still keeps its
// coupon lists to itself: the one the scripts read and a plain one an
// earlier publish left.
TEST_F(LocalShopServerTest, KeepsTheCouponListsToItselfWithoutAnHtaccess) {
    const QString site = path(QStringLiteral("shop two"));
    test::writeBytes(site + QStringLiteral("/coupon-list.php"),
                     site::scripts::CreateCouponListPHP("TAKE15,2,15,12/31/2099\r\n"));
    test::writeBytes(site + QStringLiteral("/coupon.txt"), "TAKE15,2,15,12/31/2099");
    test::writeBytes(site + QStringLiteral("/other.txt"), "public");
    LocalShopServer server(LocalShopServer::findPhp(), path(QStringLiteral("user")));
    const QUrl address = server.serve(site);
    ASSERT_FALSE(address.isEmpty());
    for (const char* list : {"/coupon-list.php", "/coupon.txt", "//Coupon-List.php"}) {
        const QByteArray reply = get(address, list);
        EXPECT_TRUE(status(reply).contains("404")) << list;
        EXPECT_FALSE(reply.contains("TAKE15")) << list;
    }
    EXPECT_TRUE(get(address, "/other.txt").endsWith("public"));
    EXPECT_TRUE(get(address, "/index.html").endsWith("second shop"));
}

// A shop in a folder of its own below the folder served keeps what its
// own ".htaccess" refuses, copies in capitals and the names Windows gives
// copies included, and the publish's own dot-files; a certificate
// authority's check at the root is served, and so are pictures whose names
// merely look like copies.
TEST_F(LocalShopServerTest, AShopInAFolderKeepsWhatItsOwnHtaccessRefusesInAnyCase) {
    const QString web = path(QStringLiteral("web"));
    const QString shop = web + QStringLiteral("/shop");
    test::writeBytes(shop + QStringLiteral("/.htaccess"), site::scripts::rootHtaccess());
    test::writeBytes(shop + QStringLiteral("/index.html"), "the shop");
    test::writeBytes(shop + QStringLiteral("/photo (2).jpg"), "a picture");
    test::writeBytes(shop + QStringLiteral("/cat0/index - Copy.html"), "a page");
    test::writeBytes(web + QStringLiteral("/.well-known/acme-challenge/token-1"), "thumbprint");
    test::writeBytes(shop + QStringLiteral("/.well-known/x"), "SECRET");
    const char* copies[] = {
        "cat0/process.php.BAK",
        "coupon-list.php.BAK",
        "PRICE-BOOK.PHP.OLD",
        "coupon - Copy.txt",
        "Copy of coupon.txt",
        "coupon (2).txt",
        "cat0/process - Copy.php",
        "cat0/process.~php",
        "Copy (2) of process.asp",
        "cat0/.merxly-cart-lines",
        ".merxly-writing-cat1/index.html",
    };
    for (const char* copy : copies)
        test::writeBytes(shop + u'/' + QLatin1String(copy), "SECRET <?php");
    LocalShopServer server(LocalShopServer::findPhp(), path(QStringLiteral("user")));
    QString problem;
    const QUrl address = server.serve(web, &problem);
    ASSERT_FALSE(address.isEmpty()) << problem.toStdString();
    for (const char* copy : copies) {
        const QByteArray asked = "/shop/" + QUrl::toPercentEncoding(QLatin1String(copy), "/");
        const QByteArray reply = get(address, asked);
        EXPECT_TRUE(status(reply).contains("404")) << copy << ": " << status(reply).toStdString();
        EXPECT_FALSE(reply.contains("SECRET")) << copy;
    }
    EXPECT_TRUE(get(address, "/.well-known/acme-challenge/token-1").endsWith("thumbprint"));
    EXPECT_TRUE(get(address, "/shop/index.html").endsWith("the shop"));
    EXPECT_TRUE(get(address, "/shop/photo%20(2).jpg").endsWith("a picture"));
    EXPECT_TRUE(get(address, "/shop/cat0/index%20-%20Copy.html").endsWith("a page"));
    EXPECT_TRUE(status(get(address, "/shop/.well-known/x")).contains("404"));
}

} // namespace
} // namespace merxly::project
