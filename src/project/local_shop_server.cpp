#include "project/local_shop_server.h"

#include "site/templates/template_renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace merxly::project {
namespace {

constexpr int kStartAttempts = 3;
constexpr int kStartWaitMs = 5000;

// A port no one listens on now; the server takes it a moment later, and a
// start that loses it to another program is tried again on another one.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool accepts(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

// PHP hands the mail to sendmail_path through the shell, and reads the -d
// value as an ini string: the path goes in shell quotes inside ini quotes.
// A path those quotes cannot hold is refused.
bool quotable(const QString& path) {
    for (const QChar c : path) {
        if (c == u'\'' || c == u'"' || c == u'\\' || c == u'$' || c == u'`' || c < u' ')
            return false;
    }
    return true;
}

} // namespace

LocalShopServer::LocalShopServer(QString php, QString userFolder)
    : php_(std::move(php)), userFolder_(std::move(userFolder)) {}

LocalShopServer::~LocalShopServer() {
    stop();
}

QString LocalShopServer::findPhp() {
    return QStandardPaths::findExecutable(QStringLiteral("php"));
}

QString LocalShopServer::mailFolder() const {
    return QDir(userFolder_).filePath(QStringLiteral("Test Mails"));
}

QString LocalShopServer::captureScript() const {
    return QDir(userFolder_).filePath(QStringLiteral("capture-mail.sh"));
}

QString LocalShopServer::routerScript() const {
    return QDir(userFolder_).filePath(QStringLiteral("shop-router.php"));
}

bool LocalShopServer::running() const {
    return process_ && process_->state() == QProcess::Running;
}

qint64 LocalShopServer::processId() const {
    return running() ? process_->processId() : 0;
}

bool LocalShopServer::writeCaptureScript(QString* problem) const {
    const QString folder = mailFolder();
    if (!quotable(folder) || !quotable(captureScript())) {
        if (problem)
            *problem = QStringLiteral("The folder ") + userFolder_ +
                       QStringLiteral(" has a character in its name that the mail capture "
                                      "cannot use.");
        return false;
    }
    if (!QDir().mkpath(folder)) {
        if (problem)
            *problem = QStringLiteral("The folder ") + folder +
                       QStringLiteral(" for the test mails could not be made.");
        return false;
    }
    // Each mail a file of its own, named by the moment it was handed over so
    // that the names sort in the order sent. The mail is written under a
    // hidden name first and then linked to its own, which fails rather than
    // overwrite: two mails of one moment both stay.
    const QByteArray script = "#!/bin/sh\n"
                              "# Keeps a mail of a shop tried on this computer instead of "
                              "sending it.\n"
                              "folder='" +
                              folder.toUtf8() + "'\n" +
                              QByteArrayLiteral(R"(moment=$(date +%Y%m%d-%H%M%S-%N)
umask 077
incoming=$(mktemp "$folder/.incoming-XXXXXX") || exit 75
cat > "$incoming" || { rm -f "$incoming"; exit 75; }
n=0
while [ $n -lt 100 ]; do
  if ln "$incoming" "$folder/mail-$moment-$(printf %02d $n).eml" 2>/dev/null; then
    rm -f "$incoming"
    exit 0
  fi
  n=$((n + 1))
done
exit 75
)");
    QFile file(captureScript());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) < 0 ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ExeOwner)) {
        if (problem)
            *problem = QStringLiteral("The mail capture script ") + captureScript() +
                       QStringLiteral(" could not be written.");
        return false;
    }
    return true;
}

bool LocalShopServer::writeRouter(QString* problem) const {
    const site::TemplateText router = site::loadTemplate(QStringLiteral("local/router.php"));
    // PHP reads the script; the fixed texts come with the program's line end.
    const QByteArray text = QString(router.text).replace(u'\r', u'\n').toUtf8();
    QSaveFile file(routerScript());
    if (router.problem || !file.open(QIODevice::WriteOnly) || file.write(text) < 0 ||
        !file.commit()) {
        if (problem)
            *problem = QStringLiteral("The web server's script ") + routerScript() +
                       QStringLiteral(" could not be written.");
        return false;
    }
    return true;
}

QUrl LocalShopServer::serve(const QString& root, QString* problem) {
    const QString folder = QFileInfo(root).absoluteFilePath();
    if (running() && folder == root_)
        return address_;
    stop();
    if (!available()) {
        if (problem)
            *problem = QStringLiteral("PHP is not installed.");
        return {};
    }
    if (!writeCaptureScript(problem) || !writeRouter(problem))
        return {};

    QString output;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        const quint16 port = freePort();
        if (port == 0)
            continue;
        auto process = std::make_unique<QProcess>();
        process->setProgram(php_);
        process->setArguments(
            {QStringLiteral("-d"),
             QStringLiteral("sendmail_path=\"'") + captureScript() + QStringLiteral("'\""),
             QStringLiteral("-S"), QStringLiteral("127.0.0.1:") + QString::number(port),
             QStringLiteral("-t"), folder, routerScript()});
        process->setWorkingDirectory(folder);
        process->setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_LINUX
        // A program that ends without stopping it takes the server along.
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
        process->start();
        if (!process->waitForStarted(kStartWaitMs)) {
            if (problem)
                *problem = QStringLiteral("PHP could not be started: ") + process->errorString();
            return {};
        }
        bool answered = false;
        for (int waited = 0; waited < kStartWaitMs && process->state() == QProcess::Running;
             waited += 50) {
            if (accepts(port)) {
                // The port is ours only while our server still runs.
                answered = process->state() == QProcess::Running;
                break;
            }
            QThread::msleep(50);
        }
        if (answered) {
            // The server logs every request; what it says is not kept.
            QProcess* running = process.get();
            QObject::connect(running, &QProcess::readyRead, running,
                             [running] { running->readAll(); });
            process_ = std::move(process);
            root_ = folder;
            address_ = QUrl(QStringLiteral("http://127.0.0.1:") + QString::number(port));
            return address_;
        }
        process->kill();
        process->waitForFinished(2000);
        output = QString::fromLocal8Bit(process->readAll()).trimmed();
    }
    if (problem)
        *problem = QStringLiteral("PHP's web server did not start") +
                   (output.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + output);
    return {};
}

void LocalShopServer::stop() {
    if (process_) {
        if (process_->state() != QProcess::NotRunning) {
            process_->terminate();
            if (!process_->waitForFinished(3000)) {
                process_->kill();
                process_->waitForFinished(3000);
            }
        }
        process_.reset();
    }
    root_.clear();
    address_.clear();
}

} // namespace merxly::project
