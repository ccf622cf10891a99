/*
 * Checks the card gateways through their two outputs: the files written beside the order script,
 * and the pieces of PHP placed inside it. The methods come from the order-method table, and the
 * expected files and secrets from the gateway descriptors, so the tests loop over both instead of
 * naming each gateway. Settings pass through orderSettings, which turns a changed copy of the
 * factory settings into the OrderScriptSettings that orderScriptFiles, gatewayFiles and
 * gatewayPieces take.
 */
#include "site/scripts/gateways/gateway_files.h"
#include "site/scripts/order_files.h"

#include "settings/factory_defaults.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/echo.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/ordering/order_mail.h"
#include "site/pages/page_frame.h"
#include "site/pages/page_template.h"
#include "support/gateway_descriptors.h"

#include <algorithm>

#include <gtest/gtest.h>

using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::site::scripts::gateways {
namespace {

// The change runs before the page frame is built, because both the frame and
// readOrderScriptSettings take the settings; a later change would miss the frame. The built-in
// template is used throughout.
OrderScriptSettings orderSettings(const std::function<void(Settings&)>& change) {
    Settings settings = factorySettings();
    change(settings);
    const pages::TemplatePieces pieces = pages::cutTemplate(pages::builtInTemplate());
    return readOrderScriptSettings(settings, pages::buildPageFrame(settings, pieces).frame);
}

// Chooses the method as the options window does.
void choose(Settings& settings, const settings::OrderMethodRow& row) {
    settings.set(keys::prefs::SelectedProcessType, row.number);
    settings.set(row.flag, true);
    // A negative payflowPro means the method has no say in VerPro, which then stays as it was; 1
    // switches it on and 0 off.
    if (row.payflowPro >= 0)
        settings.set(keys::shoppingcart::VerPro, row.payflowPro == 1);
}

// The methods whose gateway charges the card, from the order-method table,
// so that a new gateway without its expectations below fails.
std::vector<settings::OrderMethodRow> cardMethods() {
    std::vector<settings::OrderMethodRow> rows;
    for (const settings::OrderMethodRow& row : settings::orderMethodRows()) {
        if (row.chargesCard)
            rows.push_back(row);
    }
    return rows;
}

// What each gateway writes and which secrets stand in it come from its
// descriptor (tests/fixtures/gateways/), so that a new gateway without one
// fails here, named.
TEST(GatewayFiles, EachGatewayWritesItsFilesBesideTheOrderScript) {
    for (const settings::OrderMethodRow& method : cardMethods()) {
        const test::GatewayDescriptor* descriptor = test::gatewayDescriptorFor(method);
        // ASSERT leaves the whole test, so the methods after this one are not checked in that run;
        // going on would dereference a null descriptor.
        ASSERT_NE(descriptor, nullptr) << test::missingGatewayDescriptor(method).toStdString();
        QStringList paths;
        const auto chosen = orderSettings([&](Settings& s) { choose(s, method); });
        for (const auto& file : orderScriptFiles(chosen, "cat1"))
            paths.append(file.path);
        QStringList expected;
        for (const QString& file : descriptor->files)
            expected.append(QStringLiteral("cat1/") + file);
        // Compares ordered lists, so a file that is missing, extra or out of order fails alike.
        EXPECT_EQ(paths, expected)
            << method.caption << ": the files of " << descriptor->file.toStdString();
    }
}

TEST(GatewayFiles, CredentialsStandOnlyInPhpFiles) {
    // Every gateway's secrets are set at once, so that one gateway's files
    // holding another's would show too.
    const QList<test::GatewayDescriptor> descriptors = test::gatewayDescriptors();
    const auto withSecrets = [&](const settings::OrderMethodRow& method) {
        return orderSettings([&](Settings& s) {
            choose(s, method);
            for (const test::GatewayDescriptor& descriptor : descriptors) {
                // The secret goes in through setEncoded, but the checks below look for its plain
                // UTF-8 bytes.
                for (const auto& [setting, secret] : descriptor.credentials)
                    s.setEncoded(setting, secret);
            }
        });
    };
    for (const settings::OrderMethodRow& method : cardMethods()) {
        const test::GatewayDescriptor* descriptor = test::gatewayDescriptorFor(method);
        ASSERT_NE(descriptor, nullptr) << test::missingGatewayDescriptor(method).toStdString();
        // With no credentials the last loop would have nothing to look for, and the method would
        // pass unchecked.
        ASSERT_FALSE(descriptor->credentials.isEmpty())
            << descriptor->file.toStdString() << " names no credentials";
        QByteArray inPhp;
        for (const auto& file : orderScriptFiles(withSecrets(method), "cat0")) {
            // A web server runs a PHP file but usually sends other files as they are, so those
            // must hold no secret of any gateway. The PHP files are joined, because a secret may
            // stand in whichever of them needs it.
            if (file.path.endsWith(".php"))
                inPhp += file.bytes;
            else
                for (const test::GatewayDescriptor& any : descriptors) {
                    for (const auto& credential : any.credentials)
                        EXPECT_FALSE(file.bytes.contains(credential.second.toUtf8()))
                            << method.caption << " " << qPrintable(file.path);
                }
        }
        // Only the chosen gateway's own secrets have to turn up, though all gateways' were set.
        for (const auto& [setting, secret] : descriptor->credentials)
            EXPECT_TRUE(inPhp.contains(secret.toUtf8()))
                << method.caption << ": " << qPrintable(setting) << " ("
                << qPrintable(descriptor->file) << ") stands in no PHP file";
    }
}

TEST(NonCardBypass, CardOrdersAloneReachTheGateway) {
    struct Case {
        const char* name;
        QList<int> offered;
        QString guard; // empty: no guard line at all
    };
    // Keys 14 to 17 stand for Checks, PO, Cash and Bank Account. The guard has one comparison for
    // each type offered, in that order and joined by &&, so {14, 16} tests Checks and then Cash.
    const Case cases[] = {
        {"none offered", {}, {}},
        {"all four",
         {14, 15, 16, 17},
         "if ( posted_text('Bill_Type') != 'Checks' &&  posted_text('Bill_Type') != 'PO' &&  "
         "posted_text('Bill_Type') != 'Cash' &&  posted_text('Bill_Type') != 'Bank Account') {\r"},
        {"cash only", {16}, "if ( posted_text('Bill_Type') != 'Cash') {\r"},
        {"checks and cash",
         {14, 16},
         "if ( posted_text('Bill_Type') != 'Checks' &&  posted_text('Bill_Type') != 'Cash') {\r"},
    };
    for (const Case& c : cases) {
        const auto offer = [&](Settings& s) {
            // Writes all four keys, switching off those not offered, so the factory defaults
            // cannot add a comparison to the guard.
            for (int k = 14; k <= 17; ++k)
                s.set(keys::prefs::BI[k], c.offered.contains(k));
            s.set(keys::shoppingcart::AuthCheckBox, true);
            s.set(keys::shoppingcart::ECHOauthCheckBox, true);
        };
        const OrderScriptSettings authorize = orderSettings([&](Settings& s) {
            offer(s);
            s.set(keys::shoppingcart::BevelAuthorizenet, true);
        });
        const OrderScriptSettings echo = orderSettings([&](Settings& s) {
            offer(s);
            s.set(keys::shoppingcart::BevelECHO, true);
        });
        // The two gateways build their charge separately and must carry the very same guard.
        for (const QString& piece : {gatewayPieces(authorize).charge, gatewayPieces(echo).charge}) {
            // The cart goes on the thank-you page of a placed order, never
            // from the charge.
            EXPECT_EQ(piece.count(QStringLiteral("setcookie(")), 0) << c.name;
            if (c.guard.isEmpty()) {
                EXPECT_FALSE(piece.contains(QStringLiteral("!= '"))) << c.name;
                EXPECT_FALSE(piece.contains(QStringLiteral("\r } \r"))) << c.name;
            } else {
                // The guard and its closing brace must each stand once: a second guard or a
                // missing brace would break the script's nesting. With nothing offered, neither
                // may appear.
                EXPECT_EQ(piece.count(c.guard), 1) << c.name;
                EXPECT_EQ(piece.count(QStringLiteral("\r } \r")), 1) << c.name;
            }
        }
    }
}

TEST(PayPalProFiles, TrimmedWithLineFeedsAndThePageNot) {
    const OrderScriptSettings s =
        orderSettings([](Settings& s) { s.set(keys::shoppingcart::bevelPaypalPro, true); });
    for (const auto& file : gatewayFiles(s, "cat0")) {
        EXPECT_FALSE(file.bytes.contains('\r')) << qPrintable(file.path);
        EXPECT_TRUE(file.bytes.startsWith("<?php\n")) << qPrintable(file.path);
        // This file ends with the page's closing part, which is compared untrimmed, with only its
        // carriage returns turned into line feeds. The QString copy is needed because replace
        // changes the string it is called on.
        if (file.path.endsWith("DoExpressCheckoutPayment.php"))
            EXPECT_TRUE(file.bytes.endsWith(QString(s.body6).replace(u'\r', u'\n').toUtf8()))
                << qPrintable(file.path);
        else
            EXPECT_TRUE(file.bytes.endsWith("?>") || file.bytes.endsWith("</html>"))
                << qPrintable(file.path);
    }
    // Relies on the constants file being first in the list; the empty folder affects none of its
    // bytes that are counted here.
    const QByteArray constants = gatewayFiles(s, {}).at(0).bytes;
    EXPECT_EQ(constants.count('\n'), 10);
}

// A gateway is its row and its builder file: every method that charges a
// card has builders, and the thank-you page tests "$status" exactly where
// the charge leaves it.
TEST(GatewayRows, EveryCardMethodHasItsBuilders) {
    const QList<OrderMethod> built = gatewayMethods();
    // Looks from builders to rows, which catches a builder whose method has no row; the next loop
    // looks from rows to builders.
    for (const OrderMethod method : built) {
        EXPECT_TRUE(std::ranges::any_of(settings::orderMethodRows(),
                                        [&](const auto& row) { return row.id == method; }))
            << "a builder file registers method " << int(method)
            << ", which has no row: its header, with the row, belongs under "
               "settings/keys/methods/, whose headers the build lists";
    }
    for (const settings::OrderMethodRow& row : settings::orderMethodRows()) {
        // Counting, rather than testing for presence, also catches a method registered twice,
        // which gives 2 where 1 is expected.
        EXPECT_EQ(built.count(row.id), row.chargesCard ? 1 : 0)
            << row.caption
            << (row.chargesCard ? ": no builder file registers it (a GatewayRow in "
                                  "site/scripts/gateways/)"
                                : ": a builder file registers a method that charges no card");
        if (!row.chargesCard)
            continue;
        const OrderScriptSettings s =
            orderSettings([&](Settings& settings) { choose(settings, row); });
        // Makes sure the number and flag set by choose lead back to this row; otherwise the pieces
        // below would belong to another method.
        ASSERT_EQ(s.method, row.id) << row.caption;
        const GatewayPieces pieces = gatewayPieces(s);
        // Compares both ways: a row with approvalTested off fails if its opening does test the
        // status.
        EXPECT_EQ(pieces.approvalOpening.contains(QStringLiteral("$status[0]")), row.approvalTested)
            << row.caption;
    }
}

} // namespace
} // namespace merxly::site::scripts::gateways
