/*
 * Runs PHP's built-in web server on a temporary folder and exchanges files with it. The
 * constructor writes the scripts, then tries ports until the server that answers proves to be its
 * own. A test leaves a reply file in that folder, the script reads it at each post and leaves JSON
 * files behind, and posted() and postCount() look only at those. The script records a post before
 * it answers, so a test that has its answer can read the record.
 */
#include "support/php_stand_in.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUuid>

namespace merxly::test {
namespace {

// Records the post (fields as JSON, one file per post) and answers with the
// reply file when there is one.
const char kRecorder[] = R"(<?php
$name = basename(__FILE__, '.php');
$dir = dirname(__DIR__);
$count = count(glob("$dir/posted-$name-*.json"));
file_put_contents("$dir/posted-$name-$count.json", json_encode($_POST));
file_put_contents("$dir/last-$name.json", json_encode($_POST));
$reply = "$dir/reply-$name.txt";
if (is_file($reply)) echo file_get_contents($reply);
)";

// Port 0 lets the system choose a free port. The probe stops listening when it goes out of scope,
// which leaves the port for the PHP server to bind; a result of 0 means none was found.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Missing folders are made first, so "ver/update.php" can go into an empty root. A short write
// counts as a failure, like a file that does not open.
bool write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace

PhpStandIn::PhpStandIn() {
    const QDir root(root_.path());
    // The recorder takes its name from its own file, so one text serves both scripts: the first
    // post to update.php becomes posted-update-0.json, the second posted-update-1.json.
    write(root.filePath("ver/update.php"), kRecorder);
    write(root.filePath("ver/feedback.php"), kRecorder);
    // Takes connections and never answers them.
    silent_.listen(QHostAddress::LocalHost, 0);
    // A port found free can be taken by another test's server before ours
    // binds it; the probe asks for a file only our folder holds, and a
    // server that could not bind is started again on another port.
    const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    write(root.filePath("whoami.txt"), token);
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.setStandardErrorFile(QProcess::nullDevice());
    for (int start = 0; start < 5 && !running_; ++start) {
        // A server from the round before that never showed the token must end before the same
        // QProcess can start another.
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished();
        }
        port_ = freePort();
        if (port_ == 0)
            return;
        server_.start("php", {"-S", QStringLiteral("127.0.0.1:%1").arg(port_), "-t", root_.path()});
        if (!server_.waitForStarted())
            return;
        // The pauses alone add up to five seconds (200 times 25 ms) for PHP to begin listening.
        for (int attempt = 0; attempt < 200 && !running_; ++attempt) {
            if (server_.state() == QProcess::NotRunning)
                break;
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port_);
            if (probe.waitForConnected(100)) {
                probe.write("GET /whoami.txt HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
                QByteArray answer;
                // The server closes an HTTP/1.0 connection after its answer, which ends this loop.
                // The answer can come in pieces, so the token is looked for only in the whole.
                while (probe.waitForReadyRead(1000))
                    answer += probe.readAll();
                answer += probe.readAll();
                if (answer.contains(token)) {
                    running_ = true;
                    break;
                }
            }
            QThread::msleep(25);
        }
    }
}

PhpStandIn::~PhpStandIn() {
    // The server has to be gone before root_, the folder it serves, is removed with the other
    // members.
    if (server_.state() != QProcess::NotRunning) {
        server_.kill();
        server_.waitForFinished();
    }
}

QString PhpStandIn::base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QString PhpStandIn::slowBase() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(silent_.serverPort());
}

QString PhpStandIn::closedBase() {
    return QStringLiteral("http://127.0.0.1:%1").arg(freePort());
}

void PhpStandIn::setReply(const QString& script, const QByteArray& body) {
    write(QDir(root_.path()).filePath("reply-" + script + ".txt"), body);
}

QJsonObject PhpStandIn::posted(const QString& script) const {
    QFile file(QDir(root_.path()).filePath("last-" + script + ".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A post without fields is stored as "[]", which is no object and gives an empty result too;
    // postCount() tells it from no post.
    return QJsonDocument::fromJson(file.readAll()).object();
}

int PhpStandIn::postCount(const QString& script) const {
    return int(QDir(root_.path()).entryList({"posted-" + script + "-*.json"}, QDir::Files).size());
}

} // namespace merxly::test
