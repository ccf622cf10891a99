#include "settings/web_copy.h"
#include "site/pages/login_page.h"

#include "settings/factory_defaults.h"
#include "support/test_files.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using merxly::settings::blankLoginPasswords;
using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

// The login page is run by the PHP command-line interpreter behind a small
// wrapper that plays the web server: it posts the password field (when
// given) and keeps the session in a folder of the test's own.
class LoginPageTest : public ::testing::Test {
protected:
    static constexpr const char* pageBody = "<p>Welcome to the shop</p>";

    void SetUp() override {
        php = QStandardPaths::findExecutable(QStringLiteral("php"));
        ASSERT_FALSE(php.isEmpty()) << "php-cli is missing: run scripts/setup.sh";
        ASSERT_TRUE(dir.isValid());
        test::writeBytes(dir.filePath("sessions/.keep"), {});
        test::writeBytes(dir.filePath("run.php"), R"(<?php
error_reporting(E_ALL);
ini_set('display_errors', '1');
ini_set('session.save_path', $argv[1]);
ini_set('session.use_cookies', '0');
session_id($argv[3]);
if ($argv[4] === 'post') { $_POST['password'] = $argv[5]; }
include $argv[2];
)");
    }

    QString writePage(const QString& password) {
        const QString path = dir.filePath("page.php");
        test::writeBytes(path, (joinLoginPage(password) + pageBody).toUtf8());
        return path;
    }

    // What the page shows for one request of the given session.
    QString request(const QString& page, const QString& session,
                    const std::optional<QString>& posted) {
        const test::ProcessResult result =
            test::runProgram(php, {dir.filePath("run.php"), dir.filePath("sessions"), page, session,
                                   posted ? "post" : "get", posted.value_or(QString())});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return QString::fromUtf8(result.out + result.err);
    }

    static void expectForm(const QString& shown) {
        EXPECT_TRUE(shown.contains("Enter your password: ")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("<input type='password' name='password'>"));
        EXPECT_FALSE(shown.contains(pageBody));
        expectNoDiagnostics(shown);
    }
    static void expectPage(const QString& shown) {
        EXPECT_TRUE(shown.contains(pageBody)) << shown.toStdString();
        EXPECT_FALSE(shown.contains("Enter your password"));
        expectNoDiagnostics(shown);
    }
    static void expectNoDiagnostics(const QString& shown) {
        for (const char* word : {"Warning", "Notice", "Deprecated", "Fatal", "Parse error"})
            EXPECT_FALSE(shown.contains(word)) << shown.toStdString();
    }

    Settings settings = factorySettings();
    QString php;
    QTemporaryDir dir;
};

TEST_F(LoginPageTest, PasswordStandsBetweenThePiecesAsAnEscapedLiteral) {
    const QString page = joinLoginPage(R"(a'b\c)");
    EXPECT_TRUE(page.startsWith("<?php \r"));
    EXPECT_TRUE(page.contains("\r  \r$myPassword = 'a\\'b\\\\c';   //place your password here\r"
                              "///////////////////////////////////////////////// \r"));
    EXPECT_TRUE(page.endsWith("     exit();\r     }\r?> \r"));
    EXPECT_FALSE(page.contains("session_register"));
    EXPECT_FALSE(page.contains("session_unregister"));
}

TEST_F(LoginPageTest, PagePassesTheSyntaxCheckWhateverThePassword) {
    for (const QString& password : {QString("qjz"), QString(), QString(R"(q"u'o$te\)"),
                                    QString(R"(\\'; echo 1; //)"), QString("{$x}")}) {
        const test::ProcessResult result = test::runProgram(php, {"-l", writePage(password)});
        EXPECT_EQ(result.exitCode, 0) << password.toStdString() << result.out.toStdString();
    }
}

TEST_F(LoginPageTest, WrongPasswordShowsTheFormAndTheRightOneThePage) {
    const QString password = R"(s"e'c$r\et)";
    const QString page = writePage(password);

    expectForm(request(page, "visitor1", std::nullopt));
    expectForm(request(page, "visitor1", QString("wrong")));
    expectForm(request(page, "visitor1", QString(R"(s"e'c$r\\et)")));
    expectForm(request(page, "visitor1", QString()));

    expectPage(request(page, "visitor2", password));
    // The session remembers the password: the next page needs no form.
    expectPage(request(page, "visitor2", std::nullopt));
}

TEST_F(LoginPageTest, WebCopyLeavesEveryLoginPasswordEmpty) {
    const QString around = "<?php $other = 'kept'; ?>\r";
    const QString withPassword = around + joinLoginPage(R"(x';\'y)") + pageBody;
    EXPECT_EQ(blankLoginPasswords(withPassword), around + joinLoginPage(QString()) + pageBody);

    // The double-quoted assignment of pages saved by older versions.
    const QString older = "$myPassword = \"se\"cret\";   //place your password here\r";
    EXPECT_EQ(blankLoginPasswords(older), "$myPassword = '';   //place your password here\r");

    EXPECT_EQ(blankLoginPasswords("<b>no login here</b>"), "<b>no login here</b>");
}

} // namespace
} // namespace merxly::site::pages
