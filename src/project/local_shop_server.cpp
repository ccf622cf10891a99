#include "project/local_shop_server.h"

#include "platform/file_io.h"
#include "platform/lock_file.h"
#include "site/templates/template_renderer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <tuple>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace merxly::project {
namespace {

constexpr int kStartAttempts = 3;
constexpr int kStartWaitMs = 5000;
// Hosts of the last byte 1 to 254 in each block of 127.0.x.
constexpr quint32 kHostsPerBlock = 254;
// Far more than a list of every host holds: anything larger is no list of
// ours.
constexpr qint64 kHostsListLimit = qint64(1) << 20;

// The `index`th loopback host (from 0).
QHostAddress hostOf(std::size_t index) {
    const auto block = quint32(index / kHostsPerBlock);
    const auto last = quint32(index % kHostsPerBlock) + 1;
    return QHostAddress((quint32(127) << 24) | ((block & 0xFFFFu) << 8) | last);
}

// Whether an address is one hostOf() gives.
bool loopbackHost(const QHostAddress& host) {
    bool ok = false;
    const quint32 address = host.toIPv4Address(&ok);
    const quint32 last = address & 0xFFu;
    return ok && (address >> 24) == 127 && last >= 1 && last <= kHostsPerBlock;
}

// The host list: one line per folder, its host (with the port it was last
// served on, once it was) and its absolute path separated by a tab, in the
// order the folders were first served.
struct HostEntry {
    QHostAddress host;
    QString folder;
    quint16 port = 0;
};

QList<HostEntry> readHosts(const QString& path) {
    QList<HostEntry> entries;
    const platform::ReadResult list = platform::readNamedFile(path, kHostsListLimit);
    if (!list.bytes)
        return entries;
    for (const QByteArray& line : list.bytes->split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        QByteArray address = line.left(tab);
        quint16 port = 0;
        if (const qsizetype colon = address.indexOf(':'); colon >= 0) {
            bool ok = false;
            port = address.mid(colon + 1).toUShort(&ok);
            if (!ok)
                port = 0;
            address.truncate(colon);
        }
        const QHostAddress host(QString::fromLatin1(address));
        const QString folder = QString::fromUtf8(line.mid(tab + 1));
        if (loopbackHost(host) && !folder.isEmpty())
            entries.append({host, folder, port});
    }
    return entries;
}

bool writeHosts(const QString& path, const QList<HostEntry>& entries) {
    QByteArray text;
    for (const HostEntry& entry : entries)
        text += entry.host.toString().toLatin1() +
                (entry.port != 0 ? ':' + QByteArray::number(entry.port) : QByteArray()) + '\t' +
                entry.folder.toUtf8() + '\n';
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

// `wanted` when no one listens there now, else a port no one listens on;
// the server takes it a moment later, and a start that loses it to another
// program is tried again on another one.
quint16 freePort(const QHostAddress& host, quint16 wanted) {
    QTcpServer probe;
    if (wanted != 0 && probe.listen(host, wanted))
        return wanted;
    if (!probe.listen(host, 0))
        return 0;
    return probe.serverPort();
}

bool accepts(const QHostAddress& host, quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(host, port);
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

QByteArray shellQuoted(const QString& path) {
    return '\'' + path.toUtf8() + '\'';
}

// Run by the capture script for each mail it kept, with PHP's own program.
const char kMailTextScript[] = R"php(<?php
// Writes the readable copy of a mail kept by the capture script: the
// headers a reader needs, decoded, and the text of the body (the plain text
// part of a mail of several parts, else its markup part as text). It is
// written under a hidden name first, so a reader never finds half of it.
$mail = $argv[1] ?? '';
$copy = $argv[2] ?? '';
$raw = @file_get_contents($mail);
if (!is_string($raw) || $copy === '') exit(1);

function mail_split($text)
{
    $text = str_replace("\r\n", "\n", $text);
    $at = strpos($text, "\n\n");
    if (substr($text, 0, 1) === "\n") return ['', substr($text, 1)];
    return $at === false ? [$text, ''] : [substr($text, 0, $at), substr($text, $at + 2)];
}

function mail_headers($head)
{
    $headers = [];
    foreach (explode("\n", preg_replace("/\n[ \t]+/", ' ', $head)) as $line) {
        $colon = strpos($line, ':');
        if ($colon === false) continue;
        $name = strtolower(trim(substr($line, 0, $colon)));
        if (!isset($headers[$name])) $headers[$name] = trim(substr($line, $colon + 1));
    }
    return $headers;
}

function mail_charset($text, $charset)
{
    $charset = strtolower(trim($charset, " \t\"'"));
    if ($charset === '' || $charset === 'utf-8' || $charset === 'us-ascii') return $text;
    if ($charset === 'iso-8859-1' || $charset === 'latin1') {
        $out = '';
        for ($i = 0, $n = strlen($text); $i < $n; $i++) $out .= mail_latin1_char(ord($text[$i]));
        return $out;
    }
    if (function_exists('iconv')) {
        $converted = @iconv($charset, 'UTF-8//IGNORE', $text);
        if (is_string($converted)) return $converted;
    }
    return $text;
}

function mail_latin1_char($code)
{
    return $code < 0x80 ? chr($code) : chr(0xC0 | ($code >> 6)) . chr(0x80 | ($code & 0x3F));
}

// Encoded words (=?charset?B?...?= and =?charset?Q?...?=) as RFC 2047 has them.
function mail_words($value)
{
    $value = preg_replace('/(\?=)\s+(=\?)/', '$1$2', $value);
    return preg_replace_callback('/=\?([^?]+)\?([BbQq])\?([^?]*)\?=/', function ($word) {
        $bytes = strtoupper($word[2]) === 'B'
            ? base64_decode($word[3])
            : quoted_printable_decode(str_replace('_', ' ', $word[3]));
        return mail_charset((string) $bytes, $word[1]);
    }, $value);
}

function mail_parameter($header, $name)
{
    if (!preg_match('/;\s*' . $name . '\s*=\s*("[^"]*"|[^;\s]+)/i', $header, $m)) return '';
    return trim($m[1], '"');
}

// The text of a body of type $want ("text/plain" or "text/html"), or null.
function mail_text($headers, $body, $want)
{
    $type = $headers['content-type'] ?? 'text/plain';
    $kind = strtolower(trim(explode(';', $type)[0]));
    if (strncmp($kind, 'multipart/', 10) === 0) {
        $boundary = mail_parameter($type, 'boundary');
        if ($boundary === '') return null;
        $parts = explode("\n--" . $boundary, "\n" . $body);
        array_shift($parts);
        foreach ($parts as $part) {
            if (strncmp($part, '--', 2) === 0) break;
            [$head, $inner] = mail_split(preg_replace('/^[ \t]*\n/', '', $part));
            $found = mail_text(mail_headers($head), $inner, $want);
            if ($found !== null) return $found;
        }
        return null;
    }
    if ($kind !== $want) return null;
    $encoding = strtolower($headers['content-transfer-encoding'] ?? '');
    if ($encoding === 'base64') $body = (string) base64_decode($body);
    elseif ($encoding === 'quoted-printable') $body = quoted_printable_decode($body);
    $body = mail_charset($body, mail_parameter($type, 'charset'));
    if ($want === 'text/html') {
        $body = preg_replace('~<br\s*/?>|</p>|</tr>|</div>~i', "\n", $body);
        $body = html_entity_decode(strip_tags($body), ENT_QUOTES | ENT_HTML5, 'UTF-8');
    }
    return $body;
}

[$head, $body] = mail_split($raw);
$headers = mail_headers($head);
$text = mail_text($headers, $body, 'text/plain');
if ($text === null) $text = mail_text($headers, $body, 'text/html');
if ($text === null) $text = '(This mail holds no text; open the .eml file beside this one.)';
$date = $headers['date'] ?? date('r', (int) @filemtime($mail));
$out = '';
foreach (['From' => 'from', 'To' => 'to', 'Subject' => 'subject'] as $label => $name) {
    $out .= $label . ': ' . mail_words($headers[$name] ?? '') . "\n";
}
$out .= 'Date: ' . $date . "\n\n" . rtrim($text, "\n") . "\n";
$hidden = @tempnam(dirname($copy), '.text-');
if ($hidden === false) exit(1);
if (@file_put_contents($hidden, $out) === false || !@rename($hidden, $copy)) {
    @unlink($hidden);
    exit(1);
}
)php";

bool writeOwnerFile(const QString& path, const QByteArray& bytes, bool executable) {
    QFile file(path);
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner;
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) >= 0 &&
           file.setPermissions(permissions);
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

QString LocalShopServer::recordsFolder(const QString& folder) const {
    const QByteArray name = QCryptographicHash::hash(QFileInfo(folder).absoluteFilePath().toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(16);
    return QDir(userFolder_).filePath(QStringLiteral("Test Orders/") + QString::fromLatin1(name));
}

QString LocalShopServer::captureScript() const {
    return QDir(userFolder_).filePath(QStringLiteral("capture-mail.sh"));
}

QString LocalShopServer::mailTextScript() const {
    return QDir(userFolder_).filePath(QStringLiteral("mail-text.php"));
}

QString LocalShopServer::hostsFile() const {
    return QDir(userFolder_).filePath(QStringLiteral("shop-hosts.txt"));
}

namespace {

// The lock is a file of its own beside the list, which is replaced whole on
// every change; another process holds it only while it reads and writes
// the list. Without the lock the list is still used.
platform::LockFile lockHosts(const QString& userFolder, const QString& list) {
    QDir().mkpath(userFolder);
    return platform::LockFile(list + QStringLiteral(".lock"), platform::LockFile::Wait::Yes, 0600);
}

} // namespace

std::pair<QHostAddress, quint16> LocalShopServer::hostFor(const QString& folder) const {
    // Under the lock, so that two copies of the program serving new
    // folders at once never take one host.
    const platform::LockFile lock = lockHosts(userFolder_, hostsFile());
    QList<HostEntry> entries = readHosts(hostsFile());
    // A host named twice (a list copied together by hand) stays with the
    // folder named first; this object's own servers hold theirs too.
    QHash<quint32, QString> holders;
    for (const auto& [served, shop] : shops_)
        holders.insert(shop.host.toIPv4Address(), served);
    for (const HostEntry& entry : entries)
        if (!holders.contains(entry.host.toIPv4Address()))
            holders.insert(entry.host.toIPv4Address(), entry.folder);
    const auto own = std::find_if(entries.begin(), entries.end(),
                                  [&](const HostEntry& entry) { return entry.folder == folder; });
    if (own != entries.end() && holders.value(own->host.toIPv4Address()) == folder)
        return {own->host, own->port};
    // The next host no other folder holds.
    std::size_t index = 0;
    while (holders.contains(hostOf(index).toIPv4Address()))
        ++index;
    const QHostAddress host = hostOf(index);
    if (own != entries.end())
        *own = {host, folder};
    else
        entries.append({host, folder});
    // A list that cannot be written costs only the host next time.
    writeHosts(hostsFile(), entries);
    return {host, 0};
}

LocalShopServer::Shop::Shop() = default;
LocalShopServer::Shop::~Shop() = default;
LocalShopServer::Shop::Shop(Shop&&) noexcept = default;
LocalShopServer::Shop& LocalShopServer::Shop::operator=(Shop&&) noexcept = default;

QString LocalShopServer::servingMark(const QHostAddress& host, quint16 port) const {
    return QDir(userFolder_)
        .filePath(QStringLiteral("shop-serving/") + host.toString() + u'_' + QString::number(port) +
                  QStringLiteral(".lock"));
}

void LocalShopServer::keepPort(const QString& folder, const Shop& shop) const {
    const platform::LockFile lock = lockHosts(userFolder_, hostsFile());
    QList<HostEntry> entries = readHosts(hostsFile());
    const auto port = quint16(shop.address.port());
    for (HostEntry& entry : entries)
        if (entry.folder == folder && entry.host == shop.host) {
            if (entry.port == port)
                return;
            // Another copy still serves the folder on the kept port (this
            // one took another because that one was in use).
            if (entry.port != 0) {
                QLockFile other(servingMark(entry.host, entry.port));
                other.setStaleLockTime(0);
                if (!other.tryLock(0) && other.error() == QLockFile::LockFailedError)
                    return;
            }
            entry.port = port;
            writeHosts(hostsFile(), entries);
            return;
        }
}

QString LocalShopServer::routerScript() const {
    return QDir(userFolder_).filePath(QStringLiteral("shop-router.php"));
}

bool LocalShopServer::servedAtKeptAddress(const QString& root) const {
    const Shop* shop = find(root);
    return shop != nullptr && shop->keptPort != 0 && shop->address.port() == shop->keptPort;
}

const LocalShopServer::Shop* LocalShopServer::find(const QString& root) const {
    const auto shop = shops_.find(QFileInfo(root).absoluteFilePath());
    return shop == shops_.end() ? nullptr : &shop->second;
}

bool LocalShopServer::running(const QString& root) const {
    const auto runs = [](const Shop& shop) {
        return shop.process && shop.process->state() == QProcess::Running;
    };
    if (!root.isEmpty()) {
        const Shop* shop = find(root);
        return shop != nullptr && runs(*shop);
    }
    for (const auto& [folder, shop] : shops_) {
        if (runs(shop))
            return true;
    }
    return false;
}

QUrl LocalShopServer::address(const QString& root) const {
    const Shop* shop = find(root);
    return shop != nullptr ? shop->address : QUrl();
}

qint64 LocalShopServer::processId(const QString& root) const {
    return running(root) ? find(root)->process->processId() : 0;
}

bool LocalShopServer::writeCaptureScripts(QString* problem) const {
    const QString folder = mailFolder();
    if (!quotable(folder) || !quotable(captureScript()) || !quotable(mailTextScript()) ||
        !quotable(php_)) {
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
    // overwrite: two mails of one moment both stay. Its text copy follows;
    // a copy that cannot be made leaves the mail kept all the same.
    const QByteArray script = "#!/bin/sh\n"
                              "# Keeps a mail of a shop tried on this computer instead of "
                              "sending it.\n"
                              "folder=" +
                              shellQuoted(folder) + "\nphp=" + shellQuoted(php_) +
                              "\ntext=" + shellQuoted(mailTextScript()) + "\n" +
                              QByteArrayLiteral(R"sh(moment=$(date +%Y%m%d-%H%M%S-%N)
umask 077
incoming=$(mktemp "$folder/.incoming-XXXXXX") || exit 75
cat > "$incoming" || { rm -f "$incoming"; exit 75; }
n=0
while [ $n -lt 100 ]; do
  name="$folder/mail-$moment-$(printf %02d $n)"
  if ln "$incoming" "$name.eml" 2>/dev/null; then
    rm -f "$incoming"
    "$php" -n "$text" "$name.eml" "$name.txt" >/dev/null 2>&1
    exit 0
  fi
  n=$((n + 1))
done
exit 75
)sh");
    const QByteArray mailText = QByteArray(kMailTextScript).trimmed() + '\n';
    if (!writeOwnerFile(mailTextScript(), mailText, false) ||
        !writeOwnerFile(captureScript(), script, true)) {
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
    if (running(folder))
        return address(folder);
    if (!available()) {
        if (problem)
            *problem = QStringLiteral("PHP is not installed.");
        return {};
    }
    if (!writeCaptureScripts(problem) || !writeRouter(problem))
        return {};
    auto known = shops_.find(folder);
    if (known == shops_.end()) {
        Shop shop;
        std::tie(shop.host, shop.keptPort) = hostFor(folder);
        known = shops_.emplace(folder, std::move(shop)).first;
    }
    if (!start(known->second, folder, problem))
        return {};
    // The next run looks for the port first, so the tab left open in the
    // browser finds its shop again.
    keepPort(folder, known->second);
    return known->second.address;
}

bool LocalShopServer::start(Shop& shop, const QString& folder, QString* problem) const {
    if (shop.process) {
        shop.process->kill();
        shop.process->waitForFinished(2000);
        shop.process.reset();
    }
    shop.serving.reset();
    const QString host = shop.host.toString();
    QString output;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        // The shop's tab in the browser still names the port it had, in
        // this run or an earlier one.
        const quint16 had = shop.address.port() > 0 ? quint16(shop.address.port()) : shop.keptPort;
        const quint16 port = freePort(shop.host, attempt == 0 ? had : 0);
        if (port == 0)
            continue;
        auto process = std::make_unique<QProcess>();
        process->setProgram(php_);
        process->setArguments(
            {QStringLiteral("-d"),
             QStringLiteral("sendmail_path=\"'") + captureScript() + QStringLiteral("'\""),
             QStringLiteral("-S"), host + u':' + QString::number(port), QStringLiteral("-t"),
             folder, routerScript()});
        process->setWorkingDirectory(folder);
        // The orders tried here are kept in the per-user folder, one folder
        // of records per shop, so none of them travels up with the site.
        QDir().mkpath(recordsFolder(folder));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MERXLY_TRIAL_RECORDS"), recordsFolder(folder));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_LINUX
        // A program that ends without stopping it takes the server along.
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
        process->start();
        if (!process->waitForStarted(kStartWaitMs)) {
            if (problem)
                *problem = QStringLiteral("PHP could not be started: ") + process->errorString();
            return false;
        }
        bool answered = false;
        for (int waited = 0; waited < kStartWaitMs && process->state() == QProcess::Running;
             waited += 50) {
            if (accepts(shop.host, port)) {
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
            shop.process = std::move(process);
            shop.address = QUrl(QStringLiteral("http://") + host + u':' + QString::number(port));
            const QString mark = servingMark(shop.host, port);
            QDir().mkpath(QFileInfo(mark).absolutePath());
            shop.serving = std::make_unique<QLockFile>(mark);
            shop.serving->setStaleLockTime(0);
            // Without the mark the server still runs; only another copy's
            // port may then be taken over in the list.
            if (!shop.serving->tryLock(0))
                shop.serving.reset();
            return true;
        }
        process->kill();
        process->waitForFinished(2000);
        output = QString::fromLocal8Bit(process->readAll()).trimmed();
    }
    if (problem)
        *problem = QStringLiteral("PHP's web server did not start") +
                   (output.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + output);
    return false;
}

void LocalShopServer::stop() {
    for (auto& [folder, shop] : shops_) {
        if (!shop.process || shop.process->state() == QProcess::NotRunning)
            continue;
        shop.process->terminate();
        if (!shop.process->waitForFinished(3000)) {
            shop.process->kill();
            shop.process->waitForFinished(3000);
        }
    }
    shops_.clear();
}

} // namespace merxly::project
