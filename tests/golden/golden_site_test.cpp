// Published sites compared byte for byte with the references under
// tests/golden/site/<scenario>/, and the order scripts of the card gateways
// with their reference tests/golden/order-scripts/<scenario>.scripts, one
// file holding each script. A difference writes the actual file under the
// build folder's golden-actual/ and names the first line that differs;
// MERXLY_WRITE_GOLDEN=1 rewrites the references instead (review the diff
// like code). The ad-hoc window's snippets, which
// no publish writes, are compared the same way with <scenario>.adhoc.html
// beside the scenario's site, and the texts other windows hand the merchant
// with their references under tests/golden/. A template that fails to fill
// fails the run, and every template of the folders checked here must serve
// some scenario.
#include "site/templates/template_renderer.h"
#include "support/gateway_descriptors.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>

namespace merxly {
namespace {

const QString kGoldenRoot = QStringLiteral(MERXLY_GOLDEN_DIR);
const QString kActualRoot = QStringLiteral(MERXLY_GOLDEN_ACTUAL_DIR);
// The shops whose golden is their whole site: those about their pages,
// the card gateways among them that change a page of their own (PayPal
// Pro's cart pages, Payflow Link's order form).
const char* const kScenarios[] = {
    "minimal", "hostile", "paypal_stored", "every_option", "pictures", "google_aligned",
    "form_post", "payflow_regions", "form_mail", "paypal_pro_flat", "echo_posted",
    // One per quantity control the cart restores its own way.
    "quantity_halves", "quantity_fifths", "quantity_typed", "quantity_from_one",
    // One per branch of the order scripts no shop above takes.
    "asp_mail", "print_unix", "print_windows"};

// The card gateways whose pages are those of every shop that orders through
// "process.php": their golden is what `merxly-driver order-scripts` writes
// for the card shop (tests/golden/projects/card_shop.txt) with the
// gateway's project elements laid over it, or for another scenario's
// project with settings laid over it that a publish refuses, which the
// scripts guard against all the same. Each gateway names its own in its
// descriptor (tests/fixtures/gateways/); a name there that stands in
// kScenarios is a whole site instead, with a project of its own.
struct ScriptsScenario {
    std::string name;
    QString project = {}; // when not the scenario's own
    QStringList settings = {};
    // Elements laid over the card shop, which is the project when given.
    QList<std::pair<QString, QString>> elements = {};
};
void PrintTo(const ScriptsScenario& scenario, std::ostream* out) {
    *out << scenario.name;
}
bool wholeSite(const QString& name) {
    return std::ranges::any_of(kScenarios, [&](const char* site) { return name == site; });
}
std::vector<ScriptsScenario> orderScriptScenarios() {
    // The order records, whichever gateway takes the order.
    std::vector<ScriptsScenario> scenarios{{"card_records"}};
    for (const test::GatewayDescriptor& gateway : test::gatewayDescriptors()) {
        for (const test::GatewayDescriptor::Golden& golden : gateway.golden) {
            if (wholeSite(golden.name))
                continue;
            ScriptsScenario scenario{golden.name.toStdString(), golden.project, golden.settings};
            if (golden.project.isEmpty()) {
                for (auto it = gateway.elements.begin(); it != gateway.elements.end(); ++it)
                    scenario.elements.append({it.key(), it.value()});
                scenario.elements.append(golden.elements);
            }
            scenarios.push_back(scenario);
        }
    }
    std::ranges::sort(scenarios, {}, &ScriptsScenario::name);
    return scenarios;
}
const std::vector<ScriptsScenario> kOrderScriptScenarios = orderScriptScenarios();

// A card gateway without a golden of its own would leave its charge unread.
TEST(GoldenGateways, EveryCardGatewayNamesItsGolden) {
    for (const settings::OrderMethodRow& row : settings::orderMethodRows()) {
        if (!row.chargesCard)
            continue;
        const test::GatewayDescriptor* gateway = test::gatewayDescriptorFor(row);
        ASSERT_NE(gateway, nullptr) << test::missingGatewayDescriptor(row).toStdString();
        EXPECT_FALSE(gateway->golden.isEmpty())
            << row.caption << ": tests/fixtures/gateways/" << gateway->file.toStdString()
            << " names no golden; add its scenario's name under \"golden\", with the project "
               "elements of its shop under \"elements\" where it wants its own (README, "
               "\"Adding a card gateway\")";
    }
}

// The ad-hoc window's add-to-cart snippets for an item of a scenario's shop,
// with the settings the snippets read as that shop's project sets them.
// Between them they take the pull-down's line total with the dollar sign
// and with another.
struct AdhocRun {
    const char* scenario;
    QStringList arguments;
};
void PrintTo(const AdhocRun& adhoc, std::ostream* out) {
    *out << adhoc.scenario;
}
const AdhocRun kAdhocRuns[] = {
    {"paypal_pro_flat",
     {QStringLiteral("builtin"), QStringLiteral("Gift candle"), QStringLiteral("GC1"),
      QStringLiteral("12.00"), QStringLiteral("1.00"), QStringLiteral("--set"),
      QStringLiteral("prefs.Comments=true"), QStringLiteral("--set"),
      QStringLiteral("shoppingcart.SingleOptionPulldown=true")}},
    {"echo_posted",
     {QStringLiteral("builtin"), QStringLiteral("Tea sampler"), QStringLiteral("TS1"),
      QStringLiteral("15.00"), QStringLiteral("2.00"), QStringLiteral("--visitor-cost"),
      QStringLiteral("--set"), QStringLiteral("prefs.Comments=true"), QStringLiteral("--set"),
      QStringLiteral("shoppingcart.SingleOptionPulldown=true"), QStringLiteral("--set"),
      QStringLiteral("prefs.dollars=EUR ")}},
};

// The template folders whose every file some scenario must serve. A folder
// joins the list once each of its templates is spelt whole where it is used
// and no scenario-less leftover remains.
const QStringList kServedFolders = {
    QStringLiteral("category/"), QStringLiteral("pages/"),     QStringLiteral("buttons/"),
    QStringLiteral("checkout/"), QStringLiteral("cartpages/"), QStringLiteral("friend/"),
    QStringLiteral("gateways/"), QStringLiteral("cart/"),      QStringLiteral("orders/")};

// The snippets of one ad-hoc run, the head's text (when the kind has one)
// and then the body's, as the merchant pastes them; the templates served go
// to `list`.
QByteArray adhocSnippets(const AdhocRun& adhoc, const QString& list) {
    QStringList arguments{QStringLiteral("adhoc-snippet")};
    arguments << adhoc.arguments << QStringLiteral("--templates") << list;
    const auto run = test::runDriver(arguments);
    EXPECT_EQ(run.exitCode, 0) << adhoc.scenario << ": " << run.err.toStdString();
    const QJsonObject snippets = QJsonDocument::fromJson(run.out).object();
    QByteArray text;
    if (snippets.value(QStringLiteral("head")).isString())
        text += snippets.value(QStringLiteral("head")).toString().toUtf8() + '\n';
    return text + snippets.value(QStringLiteral("body")).toString().toUtf8() + '\n';
}

QStringList filesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QList<QByteArray> linesOf(const QByteArray& bytes) {
    QByteArray unified = bytes;
    unified.replace("\r\n", "\n");
    unified.replace('\r', '\n');
    return unified.split('\n');
}

// The first line (counted from 1) at which `actual` differs from
// `expected`, and what each holds there; line 0 when only the line ends
// differ.
struct Difference {
    qsizetype line = 0;
    std::string lines;
};
Difference differenceOf(const QByteArray& expected, const QByteArray& actual) {
    const QList<QByteArray> want = linesOf(expected);
    const QList<QByteArray> got = linesOf(actual);
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray a = want.value(i, "<end of file>");
        const QByteArray b = got.value(i, "<end of file>");
        if (a != b)
            return {i + 1, "\n  expected: " + a.toStdString() + "\n  actual:   " + b.toStdString()};
    }
    return {};
}

std::string firstDifference(const QByteArray& expected, const QByteArray& actual) {
    const Difference difference = differenceOf(expected, actual);
    return difference.line == 0 ? "the line ends differ"
                                : "line " + std::to_string(difference.line) + difference.lines;
}

// The scenario's project as the driver reads it: "@PICTURES@" stands for
// the folder of the scenarios' pictures, wherever the sources lie. Given
// elements, the project is the card shop with them laid over it: each
// element read later takes the place of the shop's own.
QString projectFile(const QString& scenario, const QString& folder,
                    const QList<std::pair<QString, QString>>& elements = {}) {
    const QString project = elements.isEmpty() ? scenario : QStringLiteral("card_shop");
    QByteArray text =
        test::readBytes(kGoldenRoot + QStringLiteral("/projects/") + project + ".txt");
    for (const auto& [name, value] : elements)
        text += '<' + name.toUtf8() + '>' + value.toUtf8() + "</" + name.toUtf8() + '>';
    if (!elements.isEmpty())
        text += '\n';
    text.replace("@PICTURES@", (kGoldenRoot + QStringLiteral("/pictures")).toUtf8());
    const QString file = QDir(folder).filePath(scenario + QStringLiteral(".txt"));
    test::writeBytes(file, text);
    return file;
}

void replaceFolder(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    for (const QString& file : filesUnder(from))
        test::writeBytes(QDir(to).filePath(file), test::readBytes(QDir(from).filePath(file)));
}

// The files under `actual` against those of `reference`, a file that
// differs kept under golden-actual/<name>; or the reference rewritten from
// them under MERXLY_WRITE_GOLDEN=1.
const char* const kRewrite = "\n  where the change is meant, rewrite the references with "
                             "MERXLY_WRITE_GOLDEN=1 and read them like code";

void matchReference(const QString& name, const QString& actual, const QString& reference) {
    if (qEnvironmentVariable("MERXLY_WRITE_GOLDEN") == u"1") {
        replaceFolder(actual, reference);
        return;
    }
    const QString kept = kActualRoot + u'/' + name;
    QDir(kept).removeRecursively();
    const QStringList expectedFiles = filesUnder(reference);
    const QStringList actualFiles = filesUnder(actual);
    EXPECT_EQ(actualFiles, expectedFiles)
        << "the written files differ from " << reference.toStdString() << kRewrite;
    for (const QString& file : actualFiles) {
        if (!expectedFiles.contains(file))
            continue;
        const QByteArray want = test::readBytes(QDir(reference).filePath(file));
        const QByteArray got = test::readBytes(QDir(actual).filePath(file));
        if (want == got)
            continue;
        const QString keptFile = QDir(kept).filePath(file);
        test::writeBytes(keptFile, got);
        ADD_FAILURE() << file.toStdString() << " differs from its reference at "
                      << firstDifference(want, got) << "\n  actual file kept at "
                      << keptFile.toStdString() << kRewrite;
    }
}

// A scenario's order scripts as one reference: for each file, in the order
// of their paths, a line "--- <path> <size>", the file's exact bytes and a
// line end. The sizes let any bytes stand in a section, a CR or a line that
// looks like a heading among them.
QByteArray scriptsBundle(const QString& folder) {
    QByteArray bundle;
    for (const QString& file : filesUnder(folder)) {
        const QByteArray bytes = test::readBytes(QDir(folder).filePath(file));
        bundle +=
            "--- " + file.toUtf8() + ' ' + QByteArray::number(bytes.size()) + '\n' + bytes + '\n';
    }
    return bundle;
}

struct BundledFile {
    QString path;
    QByteArray bytes;
    qsizetype line; // the bundle's line that holds the file's first byte
};

// The files of a bundle, or a failure naming the bundle and the line it
// cannot read.
std::vector<BundledFile> bundledFiles(const QByteArray& bundle, const QString& name) {
    std::vector<BundledFile> files;
    qsizetype at = 0;
    qsizetype line = 1;
    while (at < bundle.size()) {
        const qsizetype end = bundle.indexOf('\n', at);
        const QByteArray heading = bundle.mid(at, end < 0 ? -1 : end - at);
        const qsizetype space = heading.lastIndexOf(' ');
        bool sized = false;
        const qsizetype size = space < 0 ? 0 : heading.mid(space + 1).toLongLong(&sized);
        const qsizetype from = end + 1;
        if (end < 0 || !heading.startsWith("--- ") || !sized || size < 0 ||
            from + size >= bundle.size() || bundle.at(from + size) != '\n') {
            ADD_FAILURE() << name.toStdString() << " line " << line
                          << ": not a heading \"--- <path> <size>\" followed by that many bytes "
                             "and a line end"
                          << kRewrite;
            return files;
        }
        const QByteArray bytes = bundle.mid(from, size);
        files.push_back({QString::fromUtf8(heading.mid(4, space - 4)), bytes, line + 1});
        line += 1 + bytes.count('\n') + 1;
        at = from + size + 1;
    }
    return files;
}

// The order scripts under `actual` against the scenario's bundle
// `reference`, the actual bundle kept under golden-actual/ when they differ;
// or the bundle written under MERXLY_WRITE_GOLDEN=1.
void matchScriptsBundle(const QString& name, const QString& actual, const QString& reference) {
    const QByteArray got = scriptsBundle(actual);
    if (qEnvironmentVariable("MERXLY_WRITE_GOLDEN") == u"1") {
        test::writeBytes(reference, got);
        return;
    }
    const QString kept =
        kActualRoot + QStringLiteral("/order-scripts/") + name + QStringLiteral(".scripts");
    QFile::remove(kept);
    if (!QFileInfo::exists(reference)) {
        ADD_FAILURE() << "no reference " << reference.toStdString()
                      << ": write it with MERXLY_WRITE_GOLDEN=1 QT_QPA_PLATFORM=offscreen ctest -R "
                         "'GoldenOrderScriptsTest.*"
                      << name.toStdString()
                      << "' and read it like code (README, \"Adding a card gateway\")";
        return;
    }
    const QByteArray want = test::readBytes(reference);
    if (want == got)
        return;
    test::writeBytes(kept, got);
    const std::string keptNote = "\n  actual scripts kept at " + kept.toStdString() + kRewrite;
    const std::vector<BundledFile> expectedFiles = bundledFiles(want, reference);
    const std::vector<BundledFile> actualFiles = bundledFiles(got, kept);
    QStringList expectedPaths;
    QStringList actualPaths;
    for (const BundledFile& file : expectedFiles)
        expectedPaths.append(file.path);
    for (const BundledFile& file : actualFiles)
        actualPaths.append(file.path);
    EXPECT_EQ(actualPaths, expectedPaths)
        << "the written files differ from those of " << reference.toStdString() << keptNote;
    for (const BundledFile& file : actualFiles) {
        const auto expected = std::ranges::find(expectedFiles, file.path, &BundledFile::path);
        if (expected == expectedFiles.end() || expected->bytes == file.bytes)
            continue;
        const Difference difference = differenceOf(expected->bytes, file.bytes);
        if (difference.line == 0) {
            ADD_FAILURE() << file.path.toStdString() << " differs from its section of "
                          << reference.toStdString() << " (line " << expected->line
                          << ") in its line ends" << keptNote;
            continue;
        }
        ADD_FAILURE() << file.path.toStdString() << " differs from its section of "
                      << reference.toStdString() << " at its line " << difference.line << " (line "
                      << expected->line + difference.line - 1 << " of the reference)"
                      << difference.lines << keptNote;
    }
}

class GoldenSiteTest : public test::TempHomeTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenSiteTest, PublishedSiteMatchesItsReference) {
    const QString scenario = QString::fromUtf8(GetParam());
    const QString project = projectFile(scenario, home());
    const QString reference = kGoldenRoot + QStringLiteral("/site/") + scenario;
    const QString actual = path(QStringLiteral("site"));

    // The list of templates served is kept, so a publish that fails a
    // template's fill fails here.
    const auto run =
        test::runDriver({QStringLiteral("publish"), project, actual, QStringLiteral("--templates"),
                         path(QStringLiteral("served"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("template failed")) << run.err.toStdString();

    matchReference(scenario, actual, reference);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenSiteTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param); });

// A gateway's order scripts, the category's and the counters at the root,
// into `folder`; the templates served go to `list`.
test::ProcessResult runOrderScripts(const ScriptsScenario& scenario, const QString& home,
                                    const QString& folder, const QString& list) {
    const QString project =
        scenario.project.isEmpty() ? QString::fromStdString(scenario.name) : scenario.project;
    QStringList arguments{QStringLiteral("order-scripts"),
                          projectFile(project, home, scenario.elements), folder,
                          QStringLiteral("--templates"), list};
    for (const QString& setting : scenario.settings)
        arguments << QStringLiteral("--set") << setting;
    return test::runDriver(arguments);
}

class GoldenOrderScriptsTest : public test::TempHomeTest,
                               public ::testing::WithParamInterface<ScriptsScenario> {};

TEST_P(GoldenOrderScriptsTest, OrderScriptsMatchTheirReference) {
    const QString name = QString::fromStdString(GetParam().name);
    const QString actual = path(QStringLiteral("scripts"));
    const auto run = runOrderScripts(GetParam(), home(), actual, path(QStringLiteral("served")));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    matchScriptsBundle(name, actual,
                       kGoldenRoot + QStringLiteral("/order-scripts/") + name +
                           QStringLiteral(".scripts"));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenOrderScriptsTest,
                         ::testing::ValuesIn(kOrderScriptScenarios),
                         [](const auto& info) { return info.param.name; });

class GoldenAdhocTest : public test::TempHomeTest,
                        public ::testing::WithParamInterface<AdhocRun> {};

TEST_P(GoldenAdhocTest, SnippetsMatchTheirReference) {
    const AdhocRun& adhoc = GetParam();
    const QByteArray got = adhocSnippets(adhoc, path(QStringLiteral("served")));
    const QString file = QString::fromUtf8(adhoc.scenario) + QStringLiteral(".adhoc.html");
    const QString reference = kGoldenRoot + QStringLiteral("/site/") + file;
    if (qEnvironmentVariable("MERXLY_WRITE_GOLDEN") == u"1") {
        test::writeBytes(reference, got);
        return;
    }
    const QByteArray want = test::readBytes(reference);
    if (want == got)
        return;
    const QString kept = kActualRoot + u'/' + file;
    test::writeBytes(kept, got);
    ADD_FAILURE() << reference.toStdString() << " differs at " << firstDifference(want, got)
                  << "\n  actual file kept at " << kept.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenAdhocTest, ::testing::ValuesIn(kAdhocRuns),
                         [](const auto& info) { return std::string(info.param.scenario); });

// The texts a window hands the merchant and no publish writes: the coupon
// check the coupon window saves (read beside the site and from a path of
// the merchant's), the order mail the e-mail texts window previews for a
// scenario's settings, and the script pieces the required-fields and tax
// windows store. Each is compared with its reference under tests/golden/ as
// a site is.
struct WindowText {
    const char* reference;
    const char* command;
    const char* scenario; // the project the command reads, if it reads one
    QStringList options;
};
void PrintTo(const WindowText& text, std::ostream* out) {
    *out << text.reference;
}
const WindowText kWindowTexts[] = {
    {"coupon.php", "coupon-files", nullptr, {}},
    {"coupon-elsewhere.php",
     "coupon-files",
     nullptr,
     {QStringLiteral("--path"), QStringLiteral("/srv/o'neil\\lists/$coupons.txt")}},
    {"every_option.mail.txt", "mail-preview", "every_option", {}},
    {"hostile.mail.txt", "mail-preview", "hostile", {}},
    {"money-windows.json",
     "money-rules",
     nullptr,
     {QStringLiteral("--require"), QStringLiteral("BName"), QStringLiteral("--require"),
      QStringLiteral("CCnumber"), QStringLiteral("--prompt"), QStringLiteral("Please \"fill\" in"),
      QStringLiteral("--region"), QStringLiteral("None|NONE|0|0"), QStringLiteral("--region"),
      QStringLiteral("Ohio|OH|1|1"), QStringLiteral("--region"),
      QStringLiteral("Kid's <\"Land\">|K\"L\\|1|0"), QStringLiteral("--region-message"),
      QStringLiteral("Pick <b>your</b> state:")}},
    {"money-windows-untaxed.json",
     "money-rules",
     nullptr,
     {QStringLiteral("--region"), QStringLiteral("Anywhere|ANY|0|0")}},
};

// The window's text, with the templates it served written to `list`.
QByteArray windowText(const WindowText& text, const QString& home, const QString& list) {
    const QString command = QString::fromUtf8(text.command);
    QStringList arguments{command};
    const QString folder = QDir(home).filePath(QStringLiteral("coupon-site"));
    if (command == u"coupon-files")
        arguments << folder;
    if (text.scenario)
        arguments << projectFile(QString::fromUtf8(text.scenario), home);
    const auto run =
        test::runDriver(arguments << text.options << QStringLiteral("--templates") << list);
    EXPECT_EQ(run.exitCode, 0) << text.reference << ": " << run.err.toStdString();
    if (command == u"coupon-files")
        return test::readBytes(QDir(folder).filePath(QStringLiteral("cat0/coupon.php")));
    return run.out;
}

class GoldenWindowTextTest : public test::TempHomeTest,
                             public ::testing::WithParamInterface<WindowText> {};

TEST_P(GoldenWindowTextTest, TextMatchesItsReference) {
    const WindowText& text = GetParam();
    const QByteArray got = windowText(text, home(), path(QStringLiteral("served")));
    const QString reference = kGoldenRoot + u'/' + QString::fromUtf8(text.reference);
    if (qEnvironmentVariable("MERXLY_WRITE_GOLDEN") == u"1") {
        test::writeBytes(reference, got);
        return;
    }
    const QByteArray want = test::readBytes(reference);
    if (want == got)
        return;
    const QString kept = kActualRoot + u'/' + QString::fromUtf8(text.reference);
    test::writeBytes(kept, got);
    ADD_FAILURE() << reference.toStdString() << " differs at " << firstDifference(want, got)
                  << "\n  actual file kept at " << kept.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, GoldenWindowTextTest, ::testing::ValuesIn(kWindowTexts),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(info.param.reference))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

class GoldenTemplatesTest : public test::TempHomeTest {};

void addServed(QSet<QString>& served, const QString& list) {
    for (const QByteArray& line : test::readBytes(list).split('\n'))
        if (!line.isEmpty())
            served.insert(QString::fromUtf8(line));
}

TEST_F(GoldenTemplatesTest, EveryTemplateOfTheCheckedFoldersServesSomeScenario) {
    QSet<QString> served;
    for (const char* scenario : kScenarios) {
        const QString name = QString::fromUtf8(scenario);
        const QString list = path(name + QStringLiteral(".served"));
        const auto run = test::runDriver({QStringLiteral("publish"), projectFile(name, home()),
                                          path(name), QStringLiteral("--templates"), list});
        ASSERT_EQ(run.exitCode, 0) << scenario << ": " << run.err.toStdString();
        addServed(served, list);
    }
    for (const ScriptsScenario& scenario : kOrderScriptScenarios) {
        const QString name = QString::fromStdString(scenario.name);
        const QString list = path(name + QStringLiteral(".scripts.served"));
        const auto run =
            runOrderScripts(scenario, home(), path(name + QStringLiteral(".scripts")), list);
        ASSERT_EQ(run.exitCode, 0) << scenario.name << ": " << run.err.toStdString();
        addServed(served, list);
    }
    for (const AdhocRun& adhoc : kAdhocRuns) {
        const QString list = path(QString::fromUtf8(adhoc.scenario) + QStringLiteral(".adhoc"));
        adhocSnippets(adhoc, list);
        addServed(served, list);
    }
    // The tables the order record writes into are made by the merchant from
    // what the MySQL tables window shows, never by a publish.
    {
        const QString list = path(QStringLiteral("mysql-tables.served"));
        const auto run =
            test::runDriver({QStringLiteral("mysql-tables"), QStringLiteral("--templates"), list});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString reference = kGoldenRoot + QStringLiteral("/mysql-tables.sql");
        if (qEnvironmentVariable("MERXLY_WRITE_GOLDEN") == u"1")
            test::writeBytes(reference, run.out);
        else
            EXPECT_EQ(run.out, test::readBytes(reference))
                << "the MySQL tables differ from " << reference.toStdString();
        for (const QByteArray& line : test::readBytes(list).split('\n'))
            if (!line.isEmpty())
                served.insert(QString::fromUtf8(line));
    }
    for (const WindowText& text : kWindowTexts) {
        const QString list = path(QString::fromUtf8(text.reference) + QStringLiteral(".served"));
        windowText(text, home(), list);
        addServed(served, list);
    }
    // The built-in templates, as the program holds them.
    site::loadTemplate(QStringLiteral("page.html"));
    const QString root = QStringLiteral(":/site/templates/");
    QStringList unused;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next().mid(root.size());
        const bool checked = std::any_of(kServedFolders.begin(), kServedFolders.end(),
                                         [&name](const QString& f) { return name.startsWith(f); });
        if (checked && !served.contains(name))
            unused.append(name);
    }
    unused.sort();
    EXPECT_TRUE(unused.isEmpty()) << "no scenario serves " << unused.join(u' ').toStdString();
}

} // namespace
} // namespace merxly
