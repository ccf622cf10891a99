#include "site/pages/order_mail_check.h"

#include "settings/factory_defaults.h"

#include <gtest/gtest.h>

#include <functional>

using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

const QString kCards = QStringLiteral(
    "The order form asks for card numbers, but the order mail is not encrypted with GnuPG: it "
    "carries only the last four digits of a card, so these orders cannot be used to charge "
    "cards.");
const QString kPayflowLink = QStringLiteral(
    "Payflow Link has no address to send orders to: the shop cannot take card orders until it "
    "is set.");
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
        {"PHP e-mail with card fields", phpMail, {kCards}},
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
         {kCards}},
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
        {"no order method",
         [&](Settings& s) {
             phpMail(s);
             s.set(p::BevelNone, true);
         },
         {}},
        {"a gateway charges the card", [](Settings& s) { s.set(c::BevelECHO, true); }, {}},
        {"Payflow Link without its address",
         [](Settings& s) {
             s.set(c::BevelVeriSign, true);
             s.set(c::VerPro, false);
             s.set(c::VeriAddress, QStringLiteral("  "));
         },
         {kPayflowLink}},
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

} // namespace
} // namespace merxly::site::pages
