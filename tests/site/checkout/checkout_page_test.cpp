#include "site/checkout/checkout_page.h"

#include "settings/factory_defaults.h"
#include "settings/keys/cart.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/money/coupons.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/search.h"
#include "site/checkout/discount_script.h"
#include "site/scripts/coupon_check.h"

#include <algorithm>

#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::site::checkout {
namespace {

pages::PageFrame frameWith(const QString& suffix, const QString& preprocessing = {}) {
    pages::PageFrame frame;
    frame.suffix = suffix;
    frame.preprocessing = preprocessing;
    frame.pieces.body6 = QStringLiteral("</html>");
    return frame;
}

TEST(CheckoutPage, NameFollowsThePostModeAndTheSuffix) {
    struct Case {
        bool post;
        const char* suffix;
        const char* name;
    };
    const Case cases[] = {{true, ".html", "cat3/checkout1.php"},
                          {false, ".php", "cat3/checkout1.php"},
                          {false, ".htm", "cat3/checkout1.htm"}};
    for (const Case& c : cases) {
        Settings s = settings::factorySettings();
        s.set(keys::shoppingcart::FinalCheckoutPost, c.post);
        CheckoutInputs inputs;
        inputs.categoryFolder = QStringLiteral("cat3");
        const CheckoutPage page = CreateCheckoutPage(s, frameWith(QLatin1String(c.suffix)), inputs);
        EXPECT_EQ(page.path, QLatin1String(c.name));
        EXPECT_TRUE(page.text.endsWith(QStringLiteral("</html>")));
    }
}

// The preprocessing text stays off the order form only when both switches
// are on.
TEST(CheckoutPage, PreprocessingTextUnlessNotCartAndFinalCheckout) {
    const bool cases[][3] = {
        {false, false, true}, {true, false, true}, {true, true, false}, {false, true, true}};
    for (const auto& c : cases) {
        Settings s = settings::factorySettings();
        s.set(keys::shoppingcart::PreprocessingNotCart, c[0]);
        s.set(keys::shoppingcart::finalCheckout, c[1]);
        const CheckoutPage page = CreateCheckoutPage(
            s, frameWith(QStringLiteral(".html"), QStringLiteral("<?php x ?>")), {});
        EXPECT_EQ(page.text.startsWith(QStringLiteral("<?php x ?>")), c[2]) << c[0] << c[1];
    }
}

// The order method brings its scripts; coupons bring the coupon window's
// files and the root's ".htaccess"; the search box brings the search page.
TEST(CheckoutPage, BringsTheFilesOfTheMethodAndTheCoupons) {
    Settings s = settings::factorySettings();
    s.set(keys::shoppingcart::searchbox, true);
    s.set(keys::prefs::BevelPHPEmail, true);
    s.set(keys::shoppingcart::CouponsEnabled, true);
    CheckoutInputs inputs;
    inputs.categoryFolder = QStringLiteral("cat0");
    inputs.couponFolder = QStringLiteral("/user/folder");
    inputs.couponList = QByteArrayLiteral("SAVE5,1,5,12/31/2099\r\n");
    const auto described = [](const CheckoutFile& file) -> QString {
        return file.path + (file.remove ? QStringLiteral(" (removed)") : QString()) +
               (file.sourceFile.isEmpty() ? QString() : u'<' + file.sourceFile);
    };
    const CheckoutPage page = CreateCheckoutPage(s, frameWith(QStringLiteral(".html")), inputs);
    QStringList paths;
    for (const CheckoutFile& file : page.files)
        paths.append(described(file));
    // A PHP shop's coupon check is the publish's own, its list the form
    // that prints nothing, and a plain list an earlier publish left goes,
    // as do the counter files, which print their numbers.
    EXPECT_EQ(
        paths,
        (QStringList{"cat0/search.html", "cat0/process.php", "cat0/price-book-check.php",
                     "cat0/order-key.php", "cat0/order-status.php", "cat0/thanks.php",
                     "cat0/clearcart.php", "transaction.dat (removed)", "ordernum.dat (removed)",
                     "cat0/coupon.php", "coupon-list.php", "coupon.txt (removed)", ".htaccess"}));
    const auto list = std::find_if(page.files.cbegin(), page.files.cend(), [](const auto& file) {
        return file.path == QLatin1String("coupon-list.php");
    });
    ASSERT_NE(list, page.files.cend());
    EXPECT_EQ(list->bytes, site::scripts::CreateCouponListPHP(*inputs.couponList));
    // Without the coupon window's list there is none to bring, and the
    // site keeps the one it has.
    inputs.couponList.reset();
    paths.clear();
    for (const CheckoutFile& file : CreateCheckoutPage(s, frameWith({}), inputs).files)
        paths.append(file.path);
    EXPECT_FALSE(paths.contains(QStringLiteral("coupon-list.php"))) << qPrintable(paths.join(u' '));
    // An ASP shop's coupon check is its own, made by the publish, its list
    // in App_Data, which IIS never serves; IIS reads the web.config, Apache
    // the .htaccess.
    s.set(keys::prefs::BevelPHPEmail, false);
    s.set(keys::prefs::BevelASPEmail, true);
    paths.clear();
    for (const CheckoutFile& file : CreateCheckoutPage(s, frameWith({}), inputs).files)
        paths.append(described(file));
    EXPECT_EQ(paths, (QStringList{"cat0/search", "cat0/process.asp", "cat0/thanks.asp",
                                  "cat0/order-status.asp", "web.config", "cat0/coupon.asp",
                                  "App_Data/coupon.txt</user/folder/coupon.txt",
                                  "coupon.txt (removed)", ".htaccess"}));
    s.set(keys::prefs::BevelASPEmail, false);
    s.set(keys::shoppingcart::bevelPaypalPro, true);
    s.set(keys::shoppingcart::CouponsEnabled, false);
    paths.clear();
    for (const CheckoutFile& file : CreateCheckoutPage(s, frameWith({}), inputs).files)
        paths.append(file.path);
    EXPECT_TRUE(paths.contains(QStringLiteral("cat0/process.php"))) << qPrintable(paths.join(u' '));
    s.set(keys::shoppingcart::searchbox, false);
    paths.clear();
    for (const CheckoutFile& file : CreateCheckoutPage(s, frameWith({}), inputs).files)
        paths.append(file.path);
    EXPECT_FALSE(paths.contains(QStringLiteral("cat0/search.html")))
        << qPrintable(paths.join(u' '));
}

// Emptying the cart expires every chunk; the main button of a form with
// PayPal beside it always runs the checks; Payflow Link copies the total
// into its amount field, and its orders go to the order script, which
// charges the server's total, never from the browser to the gateway.
TEST(CheckoutPage, ScriptMendsTheSubmitPath) {
    Settings s = settings::factorySettings();
    s.set(keys::shoppingcart::PayPal2, true);
    s.set(keys::shoppingcart::BevelVeriSign, true);
    s.set(keys::shoppingcart::VerPro, false);
    const QString script = checkoutScript(s, QStringLiteral(".html"));
    EXPECT_TRUE(script.contains(QStringLiteral("function EmptyCart() { \r ExpireCart();\r")));
    EXPECT_TRUE(script.contains(QStringLiteral(
        "    if (PageNum == \"1\") {UsingPayPal = 0;}\r    if (VerifySubmit() == false)")));
    EXPECT_TRUE(script.contains(
        QStringLiteral("document.form77.AMOUNT.value =  document.form77.total.value;")));
    EXPECT_FALSE(script.contains(QStringLiteral("payflowlink")));
    EXPECT_TRUE(script.contains(QStringLiteral(
        "    if (PageNum == \"1\"){\r    document.form77.action = \"process.php\";\r    "
        "document.form77.submit();}")));
    EXPECT_FALSE(script.contains(QStringLiteral("EmptyCart();     return true;")));
    EXPECT_TRUE(script.endsWith(QStringLiteral("//--> \r</script>\r")));
}

// PayPal's address and currency and the print button's caption are the
// merchant's words in attribute values, the caption inside the script
// string that writes its button as well: quotes and "</script>" in them
// close neither.
TEST(CheckoutPage, BottomRowKeepsTheMerchantsWordsInsideTheirAttributes) {
    Settings s = settings::factorySettings();
    s.set(keys::shoppingcart::PayPal2, true);
    s.set(keys::prefs::PayEmail, QStringLiteral("shop\"@x.example"));
    s.set(keys::shoppingcart::PayCurrency, QStringLiteral("EU'R"));
    s.set(keys::shoppingcart::clientPrint, true);
    s.set(keys::shoppingcart::ClientPrintText, QStringLiteral("Print \"it\" </script>'"));
    const QString text = CreateCheckoutPage(s, frameWith(QStringLiteral(".html")), {}).text;
    EXPECT_TRUE(
        text.contains(QStringLiteral("name=\"business\" value=\"shop&quot;@x.example\"> \r")));
    EXPECT_TRUE(text.contains(QStringLiteral("name=\"currency_code\" value=\"EU&#39;R\">\r")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        " document.write('<input type=button value=\"Print &quot;it&quot; &lt;/script&gt;&#39;\" "
        "onClick=\"window.print()\">')\r")))
        << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("</script>")), text.count(QStringLiteral("<script")));
}

TEST(DiscountScript, EmptyWhenOffOrWithoutAMode) {
    Settings s = settings::factorySettings();
    EXPECT_EQ(CreateDiscounts(s, 3), QString());
    s.set(keys::shoppingcart::Discount, true);
    s.set(keys::shoppingcart::DiscountType1, false);
    s.set(keys::shoppingcart::CouponsEnabled, true);
    EXPECT_EQ(CreateDiscounts(s, 3), QString());
    s.set(keys::shoppingcart::DiscountType2, true);
    s.set(keys::shoppingcart::Discountstart, QStringLiteral("3; alert(1)"));
    const QString script = CreateDiscounts(s, 4);
    EXPECT_TRUE(
        script.contains(QStringLiteral(" if (TotalQuant > 0) { DiscountAmt = Total * 0.1;}")))
        << qPrintable(script);
    EXPECT_TRUE(script.contains(QStringLiteral("<tr><td colspan=\\\"4\\\"> \\&nbsp; </td>")));
}

} // namespace
} // namespace merxly::site::checkout
