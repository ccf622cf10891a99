#include "site/scripts/order_core.h"
#include "site/scripts/order_files.h"

#include "settings/factory_defaults.h"
#include "site/pages/page_frame.h"
#include "site/pages/page_template.h"

#include <gtest/gtest.h>

using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::site::scripts {
namespace {

OrderScriptSettings orderSettings(const std::function<void(Settings&)>& change = {}) {
    Settings settings = factorySettings();
    if (change)
        change(settings);
    const pages::TemplatePieces pieces = pages::cutTemplate(pages::builtInTemplate());
    return readOrderScriptSettings(settings, pages::buildPageFrame(settings, pieces).frame);
}

const OrderScriptFile* findFile(const QList<OrderScriptFile>& files, const QString& path) {
    for (const auto& file : files) {
        if (file.path == path)
            return &file;
    }
    return nullptr;
}

TEST(OrderScriptFiles, EachMethodGetsItsScripts) {
    struct Case {
        const char* name;
        std::function<void(Settings&)> method;
        QStringList paths;
    };
    const Case cases[] = {
        {"no method", {}, {}},
        {"ASP e-mail",
         [](Settings& s) { s.set(keys::prefs::BevelASPEmail, true); },
         {"cat3/process.asp"}},
        {"PHP e-mail",
         [](Settings& s) { s.set(keys::prefs::BevelPHPEmail, true); },
         {"cat3/process.php", "cat3/price-book-check.php", "cat3/clearcart.php"}},
        {"PHP print",
         [](Settings& s) { s.set(keys::prefs::BevelPHPprint, true); },
         {"cat3/process.php", "cat3/price-book-check.php"}},
        {"print with the clear-cart page",
         [](Settings& s) {
             s.set(keys::prefs::BevelPHPprint, true);
             s.set(keys::shoppingcart::FinalClearCart, true);
         },
         {"cat3/process.php", "cat3/price-book-check.php", "cat3/clearcart.php"}},
        {"order numbers",
         [](Settings& s) {
             s.set(keys::shoppingcart::BevelAuthorizenet, true);
             s.set(keys::shoppingcart::ordernum, true);
         },
         {"cat3/process.php", "cat3/price-book-check.php", "transaction.dat", "ordernum.dat",
          ".htaccess"}},
        {"form mail", [](Settings& s) { s.set(keys::shoppingcart::BevelFormmail, true); }, {}},
    };
    for (const Case& c : cases) {
        QStringList paths;
        for (const auto& file : orderScriptFiles(orderSettings(c.method), QStringLiteral("cat3")))
            paths.append(file.path);
        EXPECT_EQ(paths, c.paths) << c.name;
    }
}

TEST(OrderScriptFiles, LineEndsAndCounterStartValues) {
    const auto files = orderScriptFiles(orderSettings([](Settings& s) {
                                            s.set(keys::prefs::BevelPHPEmail, true);
                                            s.set(keys::shoppingcart::ordernum, true);
                                        }),
                                        QStringLiteral("cat0"));
    const OrderScriptFile* process = findFile(files, QStringLiteral("cat0/process.php"));
    ASSERT_NE(process, nullptr);
    EXPECT_FALSE(process->bytes.contains('\r'));
    // The server prices the order before anything else runs.
    EXPECT_TRUE(process->bytes.startsWith(
        "<?php require __DIR__ . '/price-book-check.php'; price_book_check(); ?>\n<?php \n"));
    const OrderScriptFile* clear = findFile(files, QStringLiteral("cat0/clearcart.php"));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->bytes, QByteArray("<?php \rsetcookie('NewMxc2','',time()-1,'/');\r"
                                       "header('Location: ' . '');\r?>\r"));
    EXPECT_EQ(findFile(files, QStringLiteral("transaction.dat"))->bytes, "10\n");
    EXPECT_EQ(findFile(files, QStringLiteral("ordernum.dat"))->bytes, "1\n");
}

// The order text's card lines by method: a charged card shows its last four
// digits only and no code; a mailed order keeps them; the shopper's copy is
// sent before any of them.
TEST(OrderText, CardLinesFollowTheMethod) {
    struct Case {
        const char* name;
        std::function<void(Settings&)> method;
        bool fullNumber;
        bool cardCode;
    };
    const Case cases[] = {
        {"PHP e-mail", [](Settings& s) { s.set(keys::prefs::BevelPHPEmail, true); }, true, true},
        {"PHP print", [](Settings& s) { s.set(keys::prefs::BevelPHPprint, true); }, true, true},
        {"Authorize.net", [](Settings& s) { s.set(keys::shoppingcart::BevelAuthorizenet, true); },
         false, false},
        {"2Checkout", [](Settings& s) { s.set(keys::shoppingcart::Bevel2Checkout, true); }, false,
         false},
        {"Payflow", [](Settings& s) { s.set(keys::shoppingcart::BevelVeriSign, true); }, false,
         false},
        {"Echo", [](Settings& s) { s.set(keys::shoppingcart::BevelECHO, true); }, false, false},
        {"PayPal Pro", [](Settings& s) { s.set(keys::shoppingcart::bevelPaypalPro, true); }, false,
         false},
    };
    for (const Case& c : cases) {
        const QString text = orderText(orderSettings([&](Settings& s) {
            c.method(s);
            s.set(keys::prefs::ClientEmail, true);
        }));
        EXPECT_EQ(text.contains(QStringLiteral("= ' . posted_text('CCnumber')")), c.fullNumber)
            << c.name;
        EXPECT_EQ(text.contains(QStringLiteral("substr(posted_text('CCnumber'), -4)")),
                  !c.fullNumber)
            << c.name;
        EXPECT_EQ(text.contains(QStringLiteral("CCpass")), c.cardCode) << c.name;
        const qsizetype copy = text.indexOf(QStringLiteral("mail($shopper_email"));
        ASSERT_GE(copy, 0) << c.name;
        EXPECT_LT(copy, text.indexOf(QStringLiteral("'CCnumber'"))) << c.name;
        EXPECT_LT(copy, text.indexOf(QStringLiteral("'CCdate'"))) << c.name;
    }
}

TEST(OrderText, SettingsStayInsideTheirLiterals) {
    const QString text = orderText(orderSettings([](Settings& s) {
        s.set(keys::prefs::BevelPHPEmail, true);
        s.set(keys::prefs::ClientEmail, true);
        s.set(keys::prefs::phpsubject, QStringLiteral("It's \"$x\" \\"));
        s.set(keys::prefs::ClientEmailFooter, QStringLiteral("bye'); system('id"));
    }));
    EXPECT_TRUE(text.contains(QStringLiteral("'It\\'s \"$x\" \\\\'"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("'bye\\'); system(\\'id'"))) << qPrintable(text);
}

// The pass phrase becomes keys (its character codes less the offset); the
// phrase itself never stands in the script.
TEST(BuiltInEncryption, KeysOfThePassPhrase) {
    struct Case {
        QString passPhrase;
        QString keys;
        QString wrap;
    };
    const Case cases[] = {
        {QString(), "$s1 = [];$j = 0;\r", "if ($j >=0) $j = 0; "},
        {QStringLiteral("M"), "$s1 = [];$s1[0] = 0;$j = 0;\r", "if ($j >=1) $j = 0; "},
        {QStringLiteral("a!é"), "$s1 = [];$s1[0] = 20;$s1[1] = -44;$s1[2] = 156;$j = 0;\r",
         "if ($j >=3) $j = 0; "},
    };
    for (const Case& c : cases) {
        const QString piece = CreatePHPSecureEmail(orderSettings([&](Settings& s) {
            s.set(keys::shoppingcart::BuiltInEncrypt, true);
            s.set(keys::shoppingcart::BuiltInEncryptPassPhrase, c.passPhrase);
        }));
        EXPECT_TRUE(piece.startsWith(c.keys)) << qPrintable(piece);
        EXPECT_TRUE(piece.contains(c.wrap)) << qPrintable(piece);
        if (!c.passPhrase.isEmpty())
            EXPECT_FALSE(piece.contains(c.passPhrase));
    }
}

TEST(ProgramEncryption, EveryShellArgumentIsQuoted) {
    const QString piece = CreatePHPSecureEmail(orderSettings([](Settings& s) {
        s.set(keys::shoppingcart::PGP, false);
        s.set(keys::shoppingcart::PGPPath, QStringLiteral("/opt/gpg dir/gpg"));
        s.set(keys::shoppingcart::PGPUser, QStringLiteral("o'neil; rm -rf /"));
    }));
    EXPECT_TRUE(piece.contains(QStringLiteral(
        "$encrypt_arguments = ['--encrypt', '-ao', $crypted, '-r', 'o\\'neil; rm -rf /', "
        "$plainTxt];")));
    EXPECT_TRUE(piece.contains(QStringLiteral("escapeshellarg('/opt/gpg dir/gpg')")));
    EXPECT_TRUE(piece.contains(QStringLiteral("array_map('escapeshellarg', $encrypt_arguments)")));
    EXPECT_FALSE(piece.contains(QStringLiteral("system(")));
}

// "process.asp" is checked as text: no ASP server runs here.
class AspOrderScript : public ::testing::Test {
protected:
    QString script(const std::function<void(Settings&)>& change = {}) {
        return CreateASPemail(orderSettings([&](Settings& s) {
            s.set(keys::prefs::BevelASPEmail, true);
            s.set(keys::prefs::ClientEmail, true);
            s.set(keys::prefs::aspTo, QStringLiteral("shop@example.com"));
            s.set(keys::prefs::aspFrom, QStringLiteral("shop@example.com"));
            s.set(keys::prefs::aspSubject, QStringLiteral("Your \"order\""));
            s.set(keys::prefs::ClientEmailFooter, QStringLiteral("See \"you\"\rsoon %>"));
            if (change)
                change(s);
        }));
    }
};

TEST_F(AspOrderScript, LinesEndInCarriageReturnsAlone) {
    const QString text = script();
    EXPECT_FALSE(text.contains(u'\n'));
    EXPECT_TRUE(
        text.contains(QStringLiteral("<% \rDim Mailer\rDim my_subject , my_body\rDim i , j \r\r")));
}

TEST_F(AspOrderScript, QuotesAndLineBreaksInSettingsKeepTheLiteralWhole) {
    const QString text = script();
    EXPECT_TRUE(text.contains(QStringLiteral("my_subject=\"Your \"\"order\"\"\"\r")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Mailer.Body = my_body + \"See \"\"you\"\"\" & vbCr & \"soon %\" & \">\"\r")))
        << qPrintable(QString(text).replace(u'\r', u'\n'));
}

TEST_F(AspOrderScript, TheCustomerCopyGoesBeforeTheCardLines) {
    const QString text = script();
    const qsizetype copy =
        text.indexOf(QStringLiteral("request.form(\"BEmail\"), Chr(13), \"\"), Chr(10), \"\")"));
    const qsizetype card = text.indexOf(QStringLiteral("request.form(\"CCnumber\")"));
    const qsizetype merchant = text.indexOf(QStringLiteral("Mailer.To = \"shop@example.com\""));
    ASSERT_GE(copy, 0);
    ASSERT_GE(card, 0);
    EXPECT_LT(copy, card);
    EXPECT_LT(card, merchant);
}

TEST_F(AspOrderScript, NoCustomerCopyWithoutTheBillingSection) {
    const QString text = script([](Settings& s) { s.set(keys::prefs::BI[0], false); });
    EXPECT_FALSE(text.contains(QStringLiteral("request.form(\"BEmail\")")));
    EXPECT_FALSE(text.contains(QStringLiteral("CCnumber")));
    EXPECT_EQ(text.count(QStringLiteral("Mailer.Send()")), 1);
}

TEST_F(AspOrderScript, ForwardsOnlyWithATarget) {
    EXPECT_FALSE(script().contains(QStringLiteral("http-equiv")));
    EXPECT_TRUE(
        script([](Settings& s) {
            s.set(keys::prefs::ASPRefresh, QStringLiteral("http://example.com/?a=1&b=2"));
        })
            .contains(QStringLiteral("%> \r<meta http-equiv=\"refresh\" "
                                     "content=\"3;URL=http://example.com/?a=1&amp;b=2\">\r")));
}

} // namespace
} // namespace merxly::site::scripts
