/*
 * Generates the cart view page and the shipping step from in-memory settings and looks for the
 * pieces that each option adds, moves or leaves out. The helper page() derives the page settings,
 * frame and buttons from one Settings object, so a test sets keys first and then generates. The
 * same settings can be run for both pages, which ties a difference between them to the
 * shippingStep flag. The remaining tests cover the add-to-cart block and the coupon script, which
 * are generated without a page.
 */
#include "site/cartpages/cart_pages.h"

#include "settings/factory_defaults.h"
#include "settings/keys/cart.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/money/coupons.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/search.h"
#include "site/pages/page_template.h"
#include "site/templates/template_renderer.h"
#include "support/qt_stream.h"

#include <gtest/gtest.h>

using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::site::cartpages {
namespace {

// Cuts the built-in template and fills its frame from the same settings as the page, so no
// template file is needed.
pages::PageFrame frameFor(const Settings& settings) {
    return pages::buildPageFrame(settings, pages::cutTemplate(pages::builtInTemplate())).frame;
}

// Reads the settings anew at each call, so keys changed between two calls take effect in the
// second. Without inputs, both inserted texts are empty.
CartPage page(const Settings& settings, bool shippingStep, const CartPageInputs& inputs = {}) {
    return CreateShoppingCartPage(shippingStep, readCartPageSettings(settings), frameFor(settings),
                                  buttons::readButtonSettings(settings, QString()), inputs);
}

TEST(CartPageTest, ColumnCountFollowsPerItemShippingAndComments) {
    const struct {
        bool perItem, comments;
        int columns;
    } cases[] = {{false, false, 4}, {true, false, 5}, {false, true, 5}, {true, true, 6}};
    // Four columns are the base, and per-item shipping and comments add one each. The two spans
    // follow from that: with both on, 6 columns give colspan 8 in the bottom row and 5 in the
    // other cell.
    for (const auto& c : cases) {
        Settings settings = factorySettings();
        settings.set(keys::prefs::indship, c.perItem);
        settings.set(keys::prefs::Comments, c.comments);
        const CartPageSettings s = readCartPageSettings(settings);
        EXPECT_EQ(columnCount(s), c.columns);
        const QString text = page(settings, false).text;
        EXPECT_TRUE(
            text.contains(QStringLiteral("<tr class=\"COTableBottomEmptyRow\"><td colspan=\"%1\" >")
                              .arg(c.columns + 2)));
        EXPECT_TRUE(text.contains(
            QStringLiteral("<td colspan=\"%1\" align=left nowrap >").arg(c.columns - 1)));
    }
}

TEST(CartPageTest, TaxedRegionsAreReadFromTheRegionCondition) {
    // The list is the opening of a JavaScript "if", and the regions are the strings compared with
    // X1, in their order. A text without such a comparison gives no regions, and an escaped quote
    // belongs to the name instead of ending it.
    const struct {
        QString list;
        QStringList regions;
    } cases[] = {
        {"if ((SaleTotal > 0 && X1==\"CA\") ||(SaleTotal > 0 && X1==\"NY\") {\r", {"CA", "NY"}},
        {"if (SaleTotal > 0 && X1==\"TX\") {\r", {"TX"}},
        {"i {\r", {}},
        {"", {}},
        {"if ((SaleTotal > 0 && X1==\"A\\\"B\") {\r", {"A\"B"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(taxedRegions(c.list), c.regions) << c.list;
}

TEST(CartPageTest, TaxRowTestsTheTaxedRegionsOrNothing) {
    // Without an exempt list the tax depends on the amount alone. With a list but no region in the
    // condition nothing is taxed, hence "if (false)". With a region the stored condition is used,
    // and its missing closing parenthesis is added: "(… X1==\"CA\") {" becomes "(… X1==\"CA\"))
    // {".
    const struct {
        QString exempt, list, condition;
    } cases[] = {
        {"", "", "if (SaleTotal > 0) {"},
        {"<select name=\"state_picked\"></select>", "if (\r", "if (false) {"},
        {"<select name=\"state_picked\"></select>", "if ((SaleTotal > 0 && X1==\"CA\") {\r",
         "if ((SaleTotal > 0 && X1==\"CA\")) {"},
    };
    for (const auto& c : cases) {
        Settings settings = factorySettings();
        settings.set(keys::prefs::SalesBox, true);
        settings.set(keys::prefs::SalesValue, QStringLiteral("8.25"));
        settings.set(keys::shoppingcart::SalesExempt, c.exempt);
        settings.set(keys::shoppingcart::salesExemptList, c.list);
        const QString text = page(settings, true).text;
        EXPECT_TRUE(text.contains(c.condition)) << qPrintable(c.condition);
        EXPECT_TRUE(text.contains("var SaleTotal =Total * (8.25/100);"));
        EXPECT_EQ(text.contains("function setStateCookie("), !c.exempt.isEmpty());
    }
}

TEST(CartPageTest, OnlyTheShippingStepCarriesTheShippingChoiceAndTheFinalCheckout) {
    Settings settings = factorySettings();
    settings.set(keys::prefs::oneship, true);
    settings.set(keys::prefs::GroundBox, true);
    settings.set(keys::prefs::S1Text, QStringLiteral("4.5"));
    // The state list is set for both pages, so its absence from the cart view comes from the page
    // kind and not from a missing setting.
    settings.set(keys::shoppingcart::SalesExempt, QStringLiteral("<select name=\"state_picked\">"));
    const CartPage view = page(settings, false);
    const CartPage step = page(settings, true);
    EXPECT_EQ(view.fileName, "viewcart.html");
    EXPECT_EQ(step.fileName, "checkout.html");
    // These are the shipping field, the call that applies it, the state list cell and the link to
    // the final checkout. The cart view links to checkout.html instead, which is the file name of
    // the shipping step.
    for (const char* piece :
         {"name = \"Ship_cost\"", "SetShip();\r", "state_picked\"></td>", "checkout1.html"}) {
        EXPECT_FALSE(view.text.contains(QLatin1String(piece))) << piece;
    }
    EXPECT_TRUE(step.text.contains("name = \"Ship_cost\""));
    EXPECT_TRUE(step.text.contains("\rSetShip();\r"));
    EXPECT_TRUE(step.text.contains("checkout1.html"));
    EXPECT_TRUE(view.text.contains("checkout.html"));
    // Both carry the functions; the cart view page calls none of SetShip's.
    for (const CartPage* p : {&view, &step}) {
        EXPECT_TRUE(p->text.contains("function SetShip2(){"));
        EXPECT_TRUE(p->text.contains("function VerifySubmit()"));
        EXPECT_TRUE(p->text.contains("<title>") || p->text.contains("View Cart") ||
                    p->text.contains("Configure Shipping Options"));
    }
}

TEST(CartPageTest, TheFormTagFollowsTheOrderMethod) {
    // FinalCheckoutPost decides first: the form then posts to the shop's own address if
    // finalCheckout is on, or to checkout1.php for PayPal Pro. Without it, PayPal Pro opens
    // ReviewOrder.php even when the search box is on too. The search box alone leads to
    // search.html, and with none of them the action stays empty.
    const struct {
        std::vector<std::pair<const settings::Key<bool>*, bool>> on;
        QString tag;
    } cases[] = {
        {{{&keys::shoppingcart::FinalCheckoutPost, true},
          {&keys::shoppingcart::finalCheckout, true}},
         "onSubmit=\"return VerifySubmit();\" "
         "action=\"https://shop.example/end?a=1&amp;b=&quot;\">"},
        {{{&keys::shoppingcart::FinalCheckoutPost, true},
          {&keys::shoppingcart::bevelPaypalPro, true}},
         "onSubmit=\"return VerifySubmit();\" action=\"checkout1.php\">"},
        {{{&keys::shoppingcart::bevelPaypalPro, true}, {&keys::shoppingcart::searchbox, true}},
         "<form name = \"form77\" action=\"ReviewOrder.php\""},
        {{{&keys::shoppingcart::searchbox, true}}, "method=\"get\"  action=\"search.html\"> "},
        {{}, "method=\"get\"  action=\"\"> "},
    };
    for (const auto& c : cases) {
        Settings settings = factorySettings();
        // Set in each case, though just the first one uses it. The address goes into an attribute,
        // so its "&" and quote must come out as "&amp;" and "&quot;".
        settings.set(keys::shoppingcart::finalURL,
                     QStringLiteral("https://shop.example/end?a=1&b=\""));
        for (const auto& [key, value] : c.on)
            settings.set(*key, value);
        EXPECT_TRUE(page(settings, true).text.contains(c.tag)) << qPrintable(c.tag);
    }
}

TEST(CartPageTest, PreprocessingAndInputsLandWhereTheyBelong) {
    Settings settings = factorySettings();
    settings.set(keys::shoppingcart::PreprocessingText, QStringLiteral("<?php check(); ?>"));
    settings.set(keys::shoppingcart::Discount, true);
    // The first input is table markup that goes right before the bottom row; the second is script
    // that must run after X2 is added to Total and before SubTotals is taken, so that the subtotal
    // includes the discounts.
    const CartPage withText = page(settings, false, {"<tr><td>HEAD</td></tr>", "DISCOUNTS();\r"});
    EXPECT_TRUE(withText.text.startsWith("<?php check(); ?>"));
    EXPECT_TRUE(
        withText.text.contains("<tr><td>HEAD</td></tr><tr class=\"COTableBottomEmptyRow\""));
    EXPECT_LT(withText.text.indexOf(" if (Total > 0) {  Total += X2; }"),
              withText.text.indexOf("DISCOUNTS();"));
    EXPECT_LT(withText.text.indexOf("DISCOUNTS();"), withText.text.indexOf("SubTotals = Total;"));
    // Both texts are still supplied, but PreprocessingNotCart keeps the first off the cart page
    // and a switched-off Discount drops the second.
    settings.set(keys::shoppingcart::PreprocessingNotCart, true);
    settings.set(keys::shoppingcart::Discount, false);
    const CartPage without = page(settings, false, {{}, "DISCOUNTS();\r"});
    EXPECT_FALSE(without.text.contains("check();"));
    EXPECT_FALSE(without.text.contains("DISCOUNTS();"));
}

// Each option decides which templates the pages are made of; one that
// names a slot nobody fills, or is filled with what it has no slot for, only
// leaves its piece out of the page.
TEST(CartPageTest, EveryOptionFillsItsTemplatesWhole) {
    using BoolKey = const settings::Key<bool>*;
    const struct {
        const char* name;
        std::vector<BoolKey> on;
    } cases[] = {
        {"factory", {}},
        {"per item, comments, product id",
         {&keys::prefs::indship, &keys::prefs::Comments, &keys::shoppingcart::CartProductID}},
        {"flat with pick-up",
         {&keys::prefs::oneship, &keys::prefs::GroundBox, &keys::prefs::zeroshipbox}},
        {"pick-up only", {&keys::prefs::oneship, &keys::prefs::zeroshipbox}},
        {"by count",
         {&keys::prefs::SomeShip, &keys::prefs::twodaybox, &keys::prefs::overnightBox,
          &keys::prefs::zeroshipbox}},
        {"by subtotal", {&keys::shoppingcart::SomeShip2, &keys::prefs::GroundBox}},
        {"coupons, discount, fee, tax",
         {&keys::shoppingcart::CouponsEnabled, &keys::shoppingcart::Discount,
          &keys::shoppingcart::ProcessFee, &keys::prefs::SalesBox}},
        {"posted with comments",
         {&keys::shoppingcart::FinalCheckoutPost, &keys::prefs::Comments,
          &keys::shoppingcart::ThemeTotalBG, &keys::prefs::TBBGBox}},
        {"Google Checkout", {&keys::shoppingcart::BevelGoogle2, &keys::shoppingcart::MinOrder}},
        {"PayPal Pro", {&keys::shoppingcart::bevelPaypalPro, &keys::shoppingcart::searchbox}},
    };
    for (const auto& c : cases) {
        Settings settings = factorySettings();
        // These values are the same in each case, so the cases differ only in the keys they switch
        // on.
        settings.set(keys::prefs::M1Text, QStringLiteral("5"));
        settings.set(keys::prefs::M2Text, QStringLiteral("10"));
        settings.set(keys::prefs::TableBG, QStringLiteral("FFEEDD"));
        settings.set(keys::shoppingcart::SalesExempt, QStringLiteral("<select></select>"));
        settings.set(keys::shoppingcart::salesExemptList,
                     QStringLiteral("if ((SaleTotal > 0 && X1==\"CA\") {\r"));
        for (const BoolKey key : c.on)
            settings.set(*key, true);
        QStringList failures;
        // The watch collects template problems until the end of this pass. The lambda holds a
        // reference to failures, so the list must be declared before the watch and outlive it.
        const ScopedTemplateWatch watch(
            {{}, [&failures](const Problem& problem) { failures.append(problem.text); }});
        const CartPageSettings s = readCartPageSettings(settings);
        // Both inputs are filled so that their slots are exercised too. The returned pages are
        // ignored, since the test judges just the reported problems.
        for (const bool shippingStep : {false, true})
            page(settings, shippingStep, {QStringLiteral("<tr></tr>"), QStringLiteral("D();")});
        JSSetCookieandRedirect(s.cart, true, QStringLiteral(".html"));
        JSShipping(s.shipping);
        EXPECT_TRUE(failures.isEmpty()) << c.name << ": " << failures.join(u'\n').toStdString();
    }
}

TEST(AddAndRedirectTest, ReadsTheCartFirstAndOpensTheCartViewPageOfTheSuffix) {
    Settings settings = factorySettings();
    settings.set(keys::shoppingcart::CookiePath, QStringLiteral("/shop/"));
    const cart::CartScriptSettings s = cart::readCartScriptSettings(settings);
    const QString block = JSSetCookieandRedirect(s, true, QStringLiteral(".php"));
    // The new item is appended at Xname.length, so the stored cart has to be in the array by then.
    // The search includes the indentation to find the call and not the function's declaration.
    const qsizetype read = block.indexOf("     readCart();");
    EXPECT_GT(read, block.indexOf("function setCookie("));
    EXPECT_LT(read, block.indexOf("Xname[Xname.length] = PageName;"));
    EXPECT_TRUE(block.contains("window.location = \"viewcart.php\";"));
    EXPECT_TRUE(block.contains(";path=/shop/;"));
    // The tOption00 lookup needs both the pull-down setting and a true second argument: it is
    // missing here without the setting, and again at the end of the test with the setting but a
    // false argument.
    EXPECT_FALSE(block.contains("tOption00"));
    EXPECT_FALSE(block.contains("PageComments"));
    settings.set(keys::shoppingcart::SingleOptionPulldown, true);
    settings.set(keys::prefs::Comments, true);
    const QString pulldown =
        JSSetCookieandRedirect(cart::readCartScriptSettings(settings), true, ".html");
    EXPECT_TRUE(pulldown.contains("f.tOption00.value"));
    // The fallback to an empty string still appends an entry when PageComments is undefined, which
    // keeps the comments in step with the items.
    EXPECT_TRUE(pulldown.contains("comments[comments.length] = PageComments || \"\";"));
    EXPECT_FALSE(JSSetCookieandRedirect(cart::readCartScriptSettings(settings), false, ".html")
                     .contains("tOption00"));
}

TEST(CouponScriptTest, ShowsTheSiteCurrencyAsText) {
    const QString script = JS_coupon(QStringLiteral("€\"</script>"), QStringLiteral("coupon.php"),
                                     QStringLiteral("NewMxc2"));
    // The sign lands inside a JavaScript string, so its quote and "</" are escaped there.
    EXPECT_TRUE(script.contains("This coupon is good for €\\\"<\\/script>\" + couponResponse[2]"))
        << script;
    // Assigning textContent makes the browser show the message as plain characters, where
    // innerHTML would parse markup in it.
    EXPECT_TRUE(script.contains(".textContent = s1;"));
    EXPECT_FALSE(script.contains("innerHTML"));
}

// A server with ASP alone answers "coupon.php" with 404, so an ASP shop's
// coupon box asks its own check.
TEST(CouponScriptTest, AsksTheCouponCheckBesideTheShopsOrderScripts) {
    const struct {
        bool asp;
        const char* asked;
    } cases[] = {{false, "\"get\", \"coupon.php\""}, {true, "\"get\", \"coupon.asp\""}};
    for (const auto& c : cases) {
        Settings settings = factorySettings();
        settings.set(keys::prefs::BevelASPEmail, c.asp);
        // The setting picks the script name here, in couponScript; JS_coupon just puts the name it
        // is given into the request.
        const CartPageSettings s = readCartPageSettings(settings);
        EXPECT_TRUE(
            JS_coupon(QStringLiteral("$"), s.couponScript, s.cart.cookieName).contains(c.asked))
            << c.asked;
    }
}

} // namespace
} // namespace merxly::site::cartpages
