#include "site/scripts/order_core.h"
#include "site/scripts/order_files.h"

#include "settings/factory_defaults.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/echo.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/methods/php_print.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "site/escape/escape.h"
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
         {"cat3/process.asp", "cat3/thanks.asp", "cat3/order-status.asp", "web.config"}},
        {"PHP e-mail",
         [](Settings& s) { s.set(keys::prefs::BevelPHPEmail, true); },
         {"cat3/process.php", "cat3/price-book-check.php", "cat3/order-key.php",
          "cat3/order-status.php", "cat3/thanks.php", "cat3/clearcart.php"}},
        {"PHP print",
         [](Settings& s) { s.set(keys::prefs::BevelPHPprint, true); },
         {"cat3/process.php", "cat3/price-book-check.php", "cat3/order-key.php",
          "cat3/order-status.php", "cat3/thanks.php"}},
        {"print with the clear-cart page",
         [](Settings& s) {
             s.set(keys::prefs::BevelPHPprint, true);
             s.set(keys::shoppingcart::FinalClearCart, true);
         },
         {"cat3/process.php", "cat3/price-book-check.php", "cat3/order-key.php",
          "cat3/order-status.php", "cat3/thanks.php", "cat3/clearcart.php"}},
        {"order numbers",
         [](Settings& s) {
             s.set(keys::shoppingcart::BevelAuthorizenet, true);
             s.set(keys::shoppingcart::ordernum, true);
         },
         {"cat3/process.php", "cat3/price-book-check.php", "cat3/order-key.php",
          "cat3/order-status.php", "cat3/thanks.php", "counters-start.php", ".htaccess"}},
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
    // Only a POST with lines goes on, and the server prices the order and
    // claims the form's one-time key before anything else runs.
    EXPECT_TRUE(process->bytes.startsWith("<?php\n"));
    EXPECT_TRUE(process->bytes.contains(
        "<?php require __DIR__ . '/price-book-check.php'; price_book_check(); ?>\n"
        "<?php require_once __DIR__ . '/order-key.php'; order_key_claim('thanks.php'); ?>\n"
        "<?php \n"));
    // With no page set to go on to, the shopper goes to the category's
    // index page.
    const OrderScriptFile* clear = findFile(files, QStringLiteral("cat0/clearcart.php"));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(
        clear->bytes,
        QByteArray("<?php \rforeach (array_merge([''], range(1, 20)) as $chunk) { if ($chunk "
                   "=== '' || isset($_COOKIE['NewMxc2' . $chunk])) setcookie('NewMxc2' . "
                   "$chunk, '', time() - 1, '/'); }\rheader('Location: ' . 'index.html');\r?>\r"));
    // Served, the start numbers print nothing; the scripts read them after
    // the head.
    EXPECT_EQ(findFile(files, QStringLiteral("counters-start.php"))->bytes,
              "<?php exit; ?>\ntransaction=10\nordernum=1\n");
    EXPECT_EQ(findFile(files, QStringLiteral("transaction.dat")), nullptr);
    EXPECT_EQ(findFile(files, QStringLiteral("ordernum.dat")), nullptr);
}

// A page suffix with a line break in it, as a hand-edited project file
// may hold one, never reaches the clear-cart page's Location header, where
// PHP would refuse the header and leave the shopper on a blank page.
TEST(OrderScriptFiles, AnIndexPageSuffixReachesTheRedirectWithoutItsLineBreaks) {
    for (const char* suffix : {".html\r\n", ".html\n", "\r.html", ".ht\x0Bml\t"}) {
        const auto files =
            orderScriptFiles(orderSettings([&](Settings& s) {
                                 s.set(keys::prefs::BevelPHPEmail, true);
                                 s.set(keys::prefs::filesuffix, QString::fromLatin1(suffix));
                             }),
                             QStringLiteral("cat0"));
        const OrderScriptFile* clear = findFile(files, QStringLiteral("cat0/clearcart.php"));
        ASSERT_NE(clear, nullptr) << suffix;
        EXPECT_TRUE(clear->bytes.contains("header('Location: ' . 'index.html');"))
            << suffix << ": " << clear->bytes.toStdString();
    }
}

// The order text's card lines by method: the whole number only in a mail
// sealed with GnuPG, otherwise its last four digits; never the code; the
// shopper's copy is made before any of them.
TEST(OrderText, CardLinesFollowTheMethod) {
    struct Case {
        const char* name;
        std::function<void(Settings&)> method;
        bool fullNumber;
    };
    const auto sealedBy = [](bool builtIn, bool pgp) {
        return [=](Settings& s) {
            s.set(keys::prefs::BevelPHPEmail, true);
            s.set(keys::shoppingcart::PHPSecure, true);
            s.set(keys::shoppingcart::BuiltInEncrypt, builtIn);
            s.set(keys::shoppingcart::PGP, pgp);
        };
    };
    const Case cases[] = {
        {"PHP e-mail", [](Settings& s) { s.set(keys::prefs::BevelPHPEmail, true); }, false},
        {"PHP e-mail, GnuPG", sealedBy(false, false), true},
        {"PHP e-mail, PGP", sealedBy(false, true), false},
        {"PHP e-mail, built-in scramble", sealedBy(true, false), false},
        {"PHP print", [](Settings& s) { s.set(keys::prefs::BevelPHPprint, true); }, false},
        {"Authorize.net", [](Settings& s) { s.set(keys::shoppingcart::BevelAuthorizenet, true); },
         false},
        {"2Checkout", [](Settings& s) { s.set(keys::shoppingcart::Bevel2Checkout, true); }, false},
        {"Payflow", [](Settings& s) { s.set(keys::shoppingcart::BevelVeriSign, true); }, false},
        {"Echo", [](Settings& s) { s.set(keys::shoppingcart::BevelECHO, true); }, false},
        {"PayPal Pro", [](Settings& s) { s.set(keys::shoppingcart::bevelPaypalPro, true); }, false},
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
        EXPECT_FALSE(text.contains(QStringLiteral("CCpass"))) << c.name;
        // The copy's text is taken before the card lines (and sent once the
        // merchant's mail has gone).
        const qsizetype copy = text.indexOf(QStringLiteral("$shopper_copy = "));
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
        if (!c.passPhrase.isEmpty()) {
            EXPECT_FALSE(piece.contains(c.passPhrase));
        }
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
        return CreateASPemail(settings(change));
    }
    QString thanks(const std::function<void(Settings&)>& change = {}) {
        return CreateThanksASP(settings(change));
    }
    OrderScriptSettings settings(const std::function<void(Settings&)>& change) {
        return orderSettings([&](Settings& s) {
            s.set(keys::prefs::BevelASPEmail, true);
            s.set(keys::prefs::ClientEmail, true);
            s.set(keys::prefs::aspTo, QStringLiteral("shop@example.com"));
            s.set(keys::prefs::aspFrom, QStringLiteral("shop@example.com"));
            s.set(keys::prefs::aspSubject, QStringLiteral("Your \"order\""));
            s.set(keys::prefs::ClientEmailFooter, QStringLiteral("See \"you\"\rsoon %>"));
            if (change)
                change(s);
        });
    }
};

TEST_F(AspOrderScript, LinesEndInCarriageReturnsAlone) {
    const QString text = script();
    EXPECT_FALSE(text.contains(u'\n'));
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<%@ CodePage=65001 %><%\rDim Mailer\rDim my_subject , my_body\rDim i , j \r")));
}

TEST_F(AspOrderScript, QuotesAndLineBreaksInSettingsKeepTheLiteralWhole) {
    const QString text = script();
    EXPECT_TRUE(text.contains(QStringLiteral("my_subject=\"Your \"\"order\"\"\"\r")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "order_copy_body = my_body + \"See \"\"you\"\"\" & vbCr & \"soon %\" & \">\"\r")))
        << qPrintable(QString(text).replace(u'\r', u'\n'));
}

// The copy's text is taken before the card lines are added, and the copy
// goes only once the merchant's mail has gone and the order is placed.
TEST_F(AspOrderScript, TheCustomerCopyIsTakenBeforeTheCardLinesAndSentOnceThePlacedOrder) {
    const QString text = script();
    const qsizetype copy = text.indexOf(QStringLiteral("order_copy_body = my_body"));
    const qsizetype card = text.indexOf(QStringLiteral("request.form(\"CCnumber\")"));
    const qsizetype merchant = text.indexOf(QStringLiteral(
        "If Not order_mail_ready(Mailer, \"shop@example.com\", \"shop@example.com\""));
    const qsizetype placed = text.indexOf(QStringLiteral("\rorder_key_place order_key, "));
    const qsizetype sent = text.indexOf(
        QStringLiteral("order_send(Mailer, \"shop@example.com\", order_copy_to, my_subject, "
                       "order_copy_body)"));
    ASSERT_GE(copy, 0);
    ASSERT_GE(card, 0);
    EXPECT_LT(copy, card);
    EXPECT_LT(card, merchant);
    EXPECT_LT(merchant, placed);
    EXPECT_LT(placed, sent);
}

TEST_F(AspOrderScript, NoCustomerCopyWithoutTheBillingSection) {
    const QString text = script([](Settings& s) { s.set(keys::prefs::BI[0], false); });
    EXPECT_FALSE(text.contains(QStringLiteral("order_posted(\"BEmail\")")));
    EXPECT_FALSE(text.contains(QStringLiteral("CCnumber")));
    EXPECT_FALSE(text.contains(QStringLiteral("order_copy_body = my_body")));
}

TEST_F(AspOrderScript, ForwardsOnlyWithATarget) {
    EXPECT_FALSE(thanks().contains(QStringLiteral("http-equiv")));
    EXPECT_FALSE(script([](Settings& s) {
                     s.set(keys::prefs::ASPRefresh, QStringLiteral("http://example.com/"));
                 }).contains(QStringLiteral("http-equiv")));
    EXPECT_TRUE(
        thanks([](Settings& s) {
            s.set(keys::prefs::ASPRefresh, QStringLiteral("http://example.com/?a=1&b=2"));
        })
            .contains(QStringLiteral("%> \r<meta http-equiv=\"refresh\" "
                                     "content=\"3;URL=http://example.com/?a=1&amp;b=2\">\r")));
}

// A page may hold one @ directive, first: the merchant's own gets the code
// page added, in place of any code page it names, as the page is UTF-8.
TEST(AspPageStart, NamesCodePage65001InThePagesOneDirective) {
    const struct {
        const char* preprocessing;
        const char* start;
    } cases[] = {
        {"", "<%@ CodePage=65001 %>"},
        {"<% Session.Timeout = 5 %>", "<%@ CodePage=65001 %><% Session.Timeout = 5 %>"},
        {"<%@ Language=\"VBScript\" %>x", "<%@ Language=\"VBScript\" CodePage=65001 %>x"},
        {"<%@ CODEPAGE=1252 %>", "<%@ CodePage=65001 %>"},
        {"<%@ Language=VBScript CodePage = \"1252\" %>", "<%@ Language=VBScript CodePage=65001 %>"},
        {"<%@ codepage=65001 LCID=1031 %>x", "<%@ LCID=1031 CodePage=65001 %>x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(aspPageStart(QString::fromLatin1(c.preprocessing)), QString::fromLatin1(c.start))
            << c.preprocessing;
}

// One order per order form: the mail is made whole before the key is
// claimed, the claim holds the order before the mail is sent, and the key
// is spent after it; the shopper is sent on to the thank-you page, which
// alone empties the cart. (The steps run in asp-orders.test.mjs and
// asp-records.test.mjs.)
TEST_F(AspOrderScript, TheOrderMailIsMadeBeforeTheKeyIsClaimedAndSentAfterIt) {
    const QString text = script();
    const qsizetype mailer = text.indexOf(QStringLiteral("\rSet Mailer = order_mailer()\r"));
    const qsizetype ready = text.indexOf(QStringLiteral("If Not order_mail_ready(Mailer"));
    const qsizetype claim =
        text.indexOf(QStringLiteral("If order_key_claim(order_key) <> \"\" Then"));
    const qsizetype sending = text.indexOf(QStringLiteral("\rorder_key_sending order_key, "));
    const qsizetype firstMail = text.indexOf(QStringLiteral("If Not order_mail_send(Mailer)"));
    // A Send that fails may have failed after the mail went: the order is
    // kept, never freed to be mailed again.
    const qsizetype kept =
        text.indexOf(QStringLiteral("\r  order_key_unsettled order_key, "), firstMail);
    const qsizetype placed = text.indexOf(QStringLiteral("\rorder_key_place order_key, "));
    const qsizetype redirect =
        text.lastIndexOf(QStringLiteral("order_key_redirect order_key, False"));
    ASSERT_GE(claim, 0);
    EXPECT_LT(mailer, text.indexOf(QStringLiteral("\rpb_count_order\r")));
    EXPECT_LT(text.indexOf(QStringLiteral("\rpb_count_order\r")), ready);
    EXPECT_LT(ready, claim);
    EXPECT_LT(claim, sending);
    EXPECT_LT(sending, firstMail);
    EXPECT_LT(firstMail, kept);
    EXPECT_LT(kept, placed);
    EXPECT_EQ(text.indexOf(QStringLiteral("\r  order_key_free\r"), firstMail), -1);
    EXPECT_LT(placed, redirect);
    EXPECT_TRUE(text.contains(QStringLiteral("Response.Status = \"303 See Other\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("Set-Cookie")));
    EXPECT_FALSE(text.contains(QStringLiteral("Thank you for your order!")));

    const QString page = thanks(
        [](Settings& s) { s.set(keys::shoppingcart::CookiePath, QStringLiteral("/shop \"a\"/")); });
    EXPECT_TRUE(page.contains(
        QStringLiteral("\"Set-Cookie\", \"NewMxc2\" & CStr(chunk) & \"=; expires=Thu, 01 Jan 1970 "
                       "00:00:00 GMT; path=/shop \"\"a\"\"/\"")))
        << qPrintable(QString(page).replace(u'\r', u'\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("Thank you for your order!")));
    EXPECT_FALSE(page.contains(u'\n'));
}

// A copy goes to one plain address only: a list, a header or a display name
// is no address.
TEST_F(AspOrderScript, TheCustomerCopyGoesToOneCheckedAddress) {
    const QString text = script();
    const qsizetype check = text.indexOf(
        QStringLiteral("If Len(order_copy_to) <= 254 And order_check.Test(order_copy_to) Then"));
    const qsizetype copy = text.indexOf(QStringLiteral("order_copy_body = my_body"));
    ASSERT_GE(check, 0);
    EXPECT_LT(check, copy);
    EXPECT_TRUE(text.contains(
        QStringLiteral("order_check.Pattern = "
                       "\"^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$\"")));
    EXPECT_EQ(text.count(QStringLiteral("order_posted(\"BEmail\")")), 2); // the check and the text
}

TEST_F(AspOrderScript, TheMailCarriesTheCardsLastFourDigitsOnly) {
    const QString text = script();
    EXPECT_TRUE(text.contains(
        QStringLiteral("\"Credit Card Number      = XXXXXXXXXXXX\" + "
                       "Right(order_card_digits(CStr(request.form(\"CCnumber\"))), 4)")));
    EXPECT_FALSE(text.contains(QStringLiteral("+ request.form(\"CCnumber\")")));
    EXPECT_FALSE(text.contains(QStringLiteral("CCpass")));
}

// Refused before a line is read into the mail: anything but a POST, a post
// over the limit, no line, a quantity that is not a whole number from 1 to
// 9999; the rows read stop at 500 whatever count is posted.
TEST_F(AspOrderScript, OnlyAPostWithLinesIsAnOrder) {
    const QString text = script();
    const qsizetype method = text.indexOf(
        QStringLiteral("If Request.ServerVariables(\"REQUEST_METHOD\") <> \"POST\" Then"));
    const qsizetype end = text.indexOf(QStringLiteral("  Response.End\r"));
    const qsizetype firstMail = text.indexOf(QStringLiteral("If Not order_send(Mailer"));
    const qsizetype orderLoop = text.indexOf(QStringLiteral("The Order is as follows"));
    ASSERT_GE(method, 0);
    ASSERT_GE(end, 0);
    EXPECT_LT(end, firstMail);
    EXPECT_LT(end, orderLoop);
    for (const char* piece :
         {"ElseIf Request.TotalBytes > 2097152 Then", "order_check.Pattern = \"^[0-9]{1,3}$\"",
          "If j > 499 Then j = 499", "order_check.Pattern = \"^[1-9][0-9]{0,3}$\"",
          "If order_refusal = \"\" And order_lines = 0 Then",
          "plain_refusal order_status, order_refusal"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(piece))) << piece;
    EXPECT_FALSE(text.contains(QStringLiteral("j = request.form(\"orderedtotal\") - 1")));
    EXPECT_FALSE(text.contains(u'\n'));
}

// The promise of a redirect is left out of a text without one whatever the
// line end after it, as the merchant's editor or a pasted text leaves it
// (CR, LF, CR LF, or none at the text's end), and kept where a redirect is
// set.
TEST(ThanksPage, TheRedirectPromiseGoesWithAnyLineEndWhenNoRedirectIsSet) {
    const QString promise =
        QStringLiteral("In five seconds you will be redirected to the main page.<br>");
    for (const QString& end :
         {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        const QString text =
            QStringLiteral("Thanks<br>") + end + promise + end + QStringLiteral("Bye");
        const QString kept = QStringLiteral("Thanks<br>") + end + QStringLiteral("Bye");
        const auto settings = [&](bool redirect) {
            return orderSettings([&](Settings& s) {
                s.set(keys::shoppingcart::PHPProcessBodyText, text);
                if (redirect)
                    s.set(keys::prefs::PHPrefresh, QStringLiteral("https://shop.example/"));
            });
        };
        EXPECT_EQ(thanksText(settings(false)), kept) << end.size();
        EXPECT_EQ(thanksText(settings(true)), text) << end.size();
    }
    const OrderScriptSettings last = orderSettings([&](Settings& s) {
        s.set(keys::shoppingcart::PHPProcessBodyText, QStringLiteral("Thanks<br>\n") + promise);
    });
    EXPECT_EQ(thanksText(last), QStringLiteral("Thanks<br>\n"));
}

// Every branch of the thank-you page (with and without an approval test,
// with and without the way on through the clear-cart page) shows the
// merchant's text converted as markup alike: its typed line breaks as
// breaks, its characters outside ASCII as references. The promise of a
// redirect stands only where a redirect is set.
TEST(ThanksPage, EveryBranchShowsTheMerchantsTextAlike) {
    const QString text = QStringLiteral(
        "Thanks \u00fc<br><BR>\rIn five seconds you will be redirected to the main page.<br>\rBye");
    const QString shown = escape::markup(text);
    const QString withoutRedirect = escape::markup(QStringLiteral("Thanks \u00fc<br><BR>\rBye"));
    struct Case {
        const char* name;
        bool card, onward, refresh;
    };
    const Case cases[] = {
        {"plain", false, false, false},
        {"plain with a refresh", false, false, true},
        {"approval", true, false, false},
        {"approval with a refresh", true, false, true},
        {"on through the clear-cart page", false, true, true},
        {"approval, on through the clear-cart page", true, true, true},
    };
    for (const Case& c : cases) {
        const auto files = orderScriptFiles(
            orderSettings([&](Settings& s) {
                if (c.card)
                    s.set(keys::shoppingcart::BevelAuthorizenet, true);
                else
                    s.set(keys::prefs::BevelPHPEmail, true);
                s.set(keys::shoppingcart::PHPProcessBodyText, text);
                s.set(keys::shoppingcart::FinalClearCart, c.onward);
                if (c.refresh)
                    s.set(keys::prefs::PHPrefresh, QStringLiteral("https://shop.example/"));
            }),
            QStringLiteral("cat0"));
        const OrderScriptFile* thanks = findFile(files, QStringLiteral("cat0/thanks.php"));
        ASSERT_NE(thanks, nullptr) << c.name;
        const QString page = QString::fromUtf8(thanks->bytes);
        EXPECT_TRUE(page.contains(c.refresh ? shown : withoutRedirect)) << c.name;
        EXPECT_EQ(page.contains(QStringLiteral("redirected")), c.refresh) << c.name;
        EXPECT_FALSE(page.contains(QStringLiteral("<BR>\nIn five"))) << c.name;
        EXPECT_FALSE(page.contains(QStringLiteral("\u00fc"))) << c.name;
    }
}

// A custom template's own body tag gives way to the generated one on the
// order scripts' pages as on every other page: only the tag, in any letter
// case, and never what follows it on its line.
TEST(ThanksPage, ACustomTemplatesBodyTagGivesWayToThePagesAlone) {
    const pages::TemplatePieces pieces = pages::cutTemplate(QStringLiteral(
        "<html><head><title><!--MerxTitle --></title>\r<!--MerxHead -->\r</head>\r"
        "<BODY bgcolor=\"#FFFFEE\"><div id=\"top\">shop</div>\r<!--MerxBody  -->\r"
        "<!--MerxHeader-->\r<!--MerxTable -->\r<!--MerxFooter-->\r</body></html>\r"));
    Settings settings = factorySettings();
    settings.set(keys::prefs::CustomBox, true);
    settings.set(keys::prefs::CustomPathField, QStringLiteral("shop.html"));
    settings.set(keys::prefs::BevelPHPEmail, true);
    const pages::FrameBuild frame = pages::buildPageFrame(settings, pieces);
    ASSERT_TRUE(frame.frame.customTemplate);
    const auto files =
        orderScriptFiles(readOrderScriptSettings(settings, frame.frame), QStringLiteral("cat0"));
    for (const QString& name :
         {QStringLiteral("cat0/process.php"), QStringLiteral("cat0/thanks.php")}) {
        const OrderScriptFile* file = findFile(files, name);
        ASSERT_NE(file, nullptr) << name.toStdString();
        const QString page = QString::fromUtf8(file->bytes);
        EXPECT_EQ(page.count(QStringLiteral("<body"), Qt::CaseInsensitive), 1)
            << name.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("<div id=\"top\">shop</div>")))
            << name.toStdString();
    }
}

} // namespace
} // namespace merxly::site::scripts
