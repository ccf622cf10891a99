#include "site/pages/order_mail_check.h"

#include "settings/factory_defaults.h"
#include "settings/keys/application/album.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/echo.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/methods/php_print.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/email_friend.h"

#include <gtest/gtest.h>

#include <functional>

using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

const QString kCardsStart = QStringLiteral(
    "The order form asks for card numbers, but the order mail is not encrypted with GnuPG: it "
    "carries only the last four digits of a card, so these orders cannot be used to charge "
    "cards.\n\nTo change it, untick the card fields under Billing in the site options (Options > "
    "Cart and HTML options > Billing), or ");
// A shop of another order method is told to choose PHP Email.
const QString kCards =
    kCardsStart + QStringLiteral("choose PHP Email as the order method and tick \"Use "
                                 "Secure Email\" in its window, with \"Use GnuPG\" "
                                 "chosen under its Configure.");
// A PHP Email shop has it chosen: only its encryption is named.
const QString kCardsPhpEmail =
    kCardsStart + QStringLiteral("tick \"Use Secure Email\" in the PHP Email window, with \"Use "
                                 "GnuPG\" chosen under its Configure.");
const QString kFriend = QStringLiteral(
    "E-mail a friend has no From address: the shop cannot send its messages until it is set.");

TEST(OrderSafetyWarnings, NameWhatTheShopCannotDo) {
    namespace p = keys::prefs;
    namespace c = keys::shoppingcart;
    struct Case {
        const char* name;
        std::function<void(Settings&)> change;
        QStringList expected;
    };
    const auto phpMail = [](Settings& s) { s.set(p::BevelPHPEmail, true); };
    const Case cases[] = {
        {"PHP e-mail with card fields", phpMail, {kCardsPhpEmail}},
        {"PHP e-mail sealed with GnuPG",
         [&](Settings& s) {
             phpMail(s);
             s.set(c::PHPSecure, true);
             s.set(c::PGP, false);
         },
         {}},
        {"PHP e-mail with the built-in scramble",
         [&](Settings& s) {
             phpMail(s);
             s.set(c::PHPSecure, true);
             s.set(c::PGP, false);
             s.set(c::BuiltInEncrypt, true);
         },
         {kCardsPhpEmail}},
        {"PHP e-mail without card fields",
         [&](Settings& s) {
             phpMail(s);
             for (int k = 10; k <= 17; ++k)
                 s.set(p::BI[k], false);
         },
         {}},
        {"PHP e-mail without a billing section",
         [&](Settings& s) {
             phpMail(s);
             s.set(p::BI[0], false);
         },
         {}},
        {"ASP e-mail", [](Settings& s) { s.set(p::BevelASPEmail, true); }, {kCards}},
        {"PHP print", [](Settings& s) { s.set(p::BevelPHPprint, true); }, {kCards}},
        {"PHP and ASP e-mail",
         [&](Settings& s) {
             phpMail(s);
             s.set(p::BevelASPEmail, true);
         },
         {kCards}},
        {"no order method",
         [&](Settings& s) {
             phpMail(s);
             s.set(p::BevelNone, true);
         },
         {}},
        {"a gateway charges the card", [](Settings& s) { s.set(c::BevelECHO, true); }, {}},
        // Not a warning: it stops the publish (see the publish run's tests).
        {"Payflow Link without its address",
         [](Settings& s) {
             s.set(c::BevelVeriSign, true);
             s.set(c::VerPro, false);
             s.set(c::VeriAddress, QStringLiteral("  "));
         },
         {}},
        {"Payflow Link with its address",
         [](Settings& s) {
             s.set(c::BevelVeriSign, true);
             s.set(c::VerPro, false);
             s.set(c::VeriAddress, QStringLiteral("https://payflowlink.example/"));
         },
         {}},
        {"e-mail a friend without its From", [](Settings& s) { s.set(c::EAF, true); }, {kFriend}},
        {"e-mail a friend with its From",
         [](Settings& s) {
             s.set(c::EAF, true);
             s.set(c::EAFfromEmail, QStringLiteral("shop@example.com"));
         },
         {}},
    };
    for (const Case& t : cases) {
        Settings s = settings::factorySettings();
        s.set(p::BevelNone, false);
        t.change(s);
        EXPECT_EQ(orderSafetyWarnings(s), t.expected) << t.name;
    }
}

// The card warning comes again only when a setting that decides it changes;
// settings that decide nothing about it leave its basis alone.
TEST(OrderSafetyWarnings, CardWarningBasisFollowsItsOwnSettings) {
    namespace p = keys::prefs;
    namespace c = keys::shoppingcart;
    Settings s = settings::factorySettings();
    s.set(p::BevelNone, false);
    s.set(p::BevelPHPEmail, true);
    const auto cardBasis = [](const Settings& settings) {
        for (const OrderSafetyWarning& warning : orderSafetyWarningsWithBasis(settings))
            if (warning.text.startsWith(kCardsStart))
                return warning.basis;
        return QStringLiteral("none");
    };
    const QString before = cardBasis(s);
    ASSERT_NE(before, QStringLiteral("none"));
    struct Case {
        const char* name;
        std::function<void(Settings&)> change;
        bool changesBasis;
    };
    const Case cases[] = {
        {"one more card field", [](Settings& t) { t.set(p::BI[11], !t.get(p::BI[11])); }, true},
        {"the built-in scramble",
         [](Settings& t) {
             t.set(c::PHPSecure, true);
             t.set(c::BuiltInEncrypt, true);
         },
         true},
        {"ASP e-mail instead", [](Settings& t) { t.set(p::BevelASPEmail, true); }, true},
        {"the site name", [](Settings& t) { t.set(p::albumname, QStringLiteral("Kites")); }, false},
        {"e-mail a friend", [](Settings& t) { t.set(c::EAF, true); }, false},
    };
    for (const Case& t : cases) {
        Settings changed = s;
        t.change(changed);
        EXPECT_EQ(cardBasis(changed) != before, t.changesBasis) << t.name;
    }
}

} // namespace
} // namespace merxly::site::pages
