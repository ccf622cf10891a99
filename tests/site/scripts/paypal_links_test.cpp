/*
 * Compares the PayPal link pieces built from shop settings with exact expected strings. The
 * fixture holds one settings object, starts it from the factory values plus an account and a
 * currency, and builds the pieces afresh on request. Each test changes a few settings and then
 * builds, so what it sees depends on the lines before it in that test. GoogleTest makes a new
 * fixture for every test, so no setting carries over from one to the next. Rows of inputs stand
 * beside the text they must give, and a failure message shows the row's input.
 */
#include "site/scripts/paypal_links.h"

#include "settings/factory_defaults.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/ordering/order_texts.h"

#include <gtest/gtest.h>

namespace merxly::site::scripts {
namespace {

using settings::Settings;

// The leading quote ends the URL string inside window.open, and the closing quote and bracket end
// the click attribute and the anchor tag. Text expected directly before this piece is therefore
// still inside the URL.
const QString kPopup =
    QStringLiteral("','cartwin','width=600,height=400,scrollbars,location,resizable,status');\">");

class PayPalLinksTest : public ::testing::Test {
protected:
    // The factory values go in first so that the two values set after them are the ones in force.
    // The account's at sign comes back as %40 in the expected links.
    PayPalLinksTest() {
        settings::applyFactoryDefaults(s);
        s.set(keys::prefs::PayEmail, QStringLiteral("shop@example.com"));
        s.set(keys::shoppingcart::PayCurrency, QStringLiteral("EUR"));
    }
    PayPalFragments build() const { return buildPayPalFragments(s); }
    Settings s;
};

TEST_F(PayPalLinksTest, ViewCartLinkByteForByte) {
    // This part is the same for every row because only the image setting varies. It ends in a bare
    // carriage return, without a line feed.
    const QString head =
        QStringLiteral("<a href=\"#\" onClick=\"window.open('https://www.paypal.com/"
                       "cart/display=1&business=shop%40example.com") +
        kPopup + QStringLiteral("\r");
    // Selections 0 and 1 give fixed pictures, 2 takes the address from the field, and 3 or -1 add
    // nothing after the head. In the field an ampersand becomes &amp; and a double quote becomes
    // &quot;, so the address cannot end the src attribute.
    const struct {
        qint32 select;
        const char* field;
        const char* image;
    } rows[] = {
        {0, "", "<img src=\"https://www.paypal.com/images/view_cart.gif\" border=\"0\" ></a>"},
        {1, "", "<img src=\"https://www.paypal.com/images/view_cart_02.gif\" border=\"0\" ></a>"},
        {2, "http://", "<img src=\"http://\" border=\"0\" ></a>"},
        {2, "http://x.test/v.gif?a=1&b=\"2\"",
         "<img src=\"http://x.test/v.gif?a=1&amp;b=&quot;2&quot;\" border=\"0\" ></a>"},
        {3, "", ""},
        {-1, "", ""},
    };
    for (const auto& row : rows) {
        s.set(keys::prefs::PayVCSelect, row.select);
        s.set(keys::prefs::PayVCField, QString::fromUtf8(row.field));
        EXPECT_EQ(build().viewCart, head + QString::fromUtf8(row.image)) << row.select;
    }
}

// The half stops with the script string still open. The second half starts with the next parameter
// and brings the closing quote, so the item's name has to be joined between the two.
TEST_F(PayPalLinksTest, AddToCartFirstHalfEndsWithTheItemName) {
    EXPECT_EQ(build().addFirst, QStringLiteral("<a href=\"#\" onclick=\"window.open('https://"
                                               "www.paypal.com/cart/add=1&business=shop%40example."
                                               "com&item_name="));
}

TEST_F(PayPalLinksTest, AddToCartSecondHalfParametersInOrder) {
    const struct {
        const char* image;
        const char* back;
        const char* params;
    } rows[] = {
        {"", "", "&currency_code=EUR"},
        {"http://", "", "&image_url=http%3A//&currency_code=EUR"},
        {"https://a.test/logo.gif", "http://a.test:8080/thanks.html",
         "&image_url=https%3A//a.test/logo.gif&return=http%3A//a.test:8080/thanks.html"
         "&currency_code=EUR"},
        {"", "http://a.test/x y?z=1&w=2", "&return=http%3A//a.test/x y?z=1&w=2&currency_code=EUR"},
    };
    // Fixing the button keeps the end of the expected text the same, so the rows differ in their
    // parameters alone.
    s.set(keys::prefs::PayWASelect, 0);
    for (const auto& row : rows) {
        s.set(keys::prefs::PayimageURL, QString::fromUtf8(row.image));
        s.set(keys::prefs::PayReturnURL, QString::fromUtf8(row.back));
        EXPECT_EQ(build().addSecond,
                  QString::fromUtf8(row.params) + kPopup +
                      QStringLiteral("\r<img src=\"http://images.paypal.com/images/sc-but-01.gif\" "
                                     "border=\"0\" ></a>"))
            << row.image << " " << row.back;
    }
}

TEST_F(PayPalLinksTest, AddToCartButtons) {
    // Selections 0 to 3 give fixed pictures, 4 uses the field, and 5 or -3 leave nothing after the
    // carriage return. The row with onload shows that a quote in the field stays text within src
    // and starts no new attribute.
    const struct {
        qint32 select;
        const char* field;
        const char* image;
    } rows[] = {
        {0, "", "<img src=\"http://images.paypal.com/images/sc-but-01.gif\" border=\"0\" ></a>"},
        {1, "", "<img src=\"http://images.paypal.com/images/sc-but-02.gif\" border=\"0\" ></a>"},
        {2, "", "<img src=\"http://images.paypal.com/images/sc-but-03.gif\" border=\"0\" ></a>"},
        {3, "",
         "<img src=\"http://images.paypal.com/images/x-click-but22.gif\" border=\"0\" ></a>"},
        {4, "http://", "<img src=\"http://\" border=\"0\" ></a>"},
        {4, "a.gif\" onload=\"alert(1)",
         "<img src=\"a.gif&quot; onload=&quot;alert(1)\" "
         "border=\"0\" ></a>"},
        {5, "", ""},
        {-3, "", ""},
    };
    for (const auto& row : rows) {
        s.set(keys::prefs::PayWASelect, row.select);
        s.set(keys::prefs::PayWAField, QString::fromUtf8(row.field));
        // The picture and return addresses keep their factory values here, which add no parameter,
        // so the expected text starts at the currency.
        EXPECT_EQ(build().addSecond, QStringLiteral("&currency_code=EUR") + kPopup +
                                         QStringLiteral("\r") + QString::fromUtf8(row.image))
            << row.select;
    }
}

TEST_F(PayPalLinksTest, AccountKeepsItsSecondAtAndEncodesWhatWouldBreakTheLink) {
    // Only the first at sign is encoded, so a@b@c gives a%40b@c. Quotes, angle brackets,
    // backslashes and line ends are encoded because they would end the script string or the
    // attribute, and an empty account still leaves the business parameter in place.
    const struct {
        const char* account;
        const char* encoded;
    } rows[] = {
        {"a@b@c", "a%40b@c"},
        {"no-at", "no-at"},
        {"o'neil@x.test", "o%27neil%40x.test"},
        {"a\"b<c>d\\e@x", "a%22b%3Cc%3Ed%5Ce%40x"},
        {"a\rb\nc", "a%0Db%0Ac"},
        {"", ""},
    };
    for (const auto& row : rows) {
        s.set(keys::prefs::PayEmail, QString::fromUtf8(row.account));
        const PayPalFragments f = build();
        const QString business = QStringLiteral("&business=") + QString::fromUtf8(row.encoded);
        // Matching what follows the account as well shows that nothing is left over after the
        // encoded text in either link.
        EXPECT_TRUE(f.addFirst.endsWith(business + QStringLiteral("&item_name="))) << row.account;
        EXPECT_TRUE(f.viewCart.contains(business + kPopup)) << row.account;
    }
}

TEST_F(PayPalLinksTest, HostileUrlsAndCurrencyStayInsideTheScriptString) {
    // A single quote here would end the script string and a double quote the attribute, so both
    // must come back encoded, while the plus signs and parentheses may stay because they are
    // harmless inside the string.
    s.set(keys::prefs::PayimageURL, QStringLiteral("http://x.test/'+alert(1)+'\"><b>\\"));
    s.set(keys::prefs::PayReturnURL, QStringLiteral("javascript:a:b"));
    s.set(keys::shoppingcart::PayCurrency, QStringLiteral("US'D"));
    EXPECT_TRUE(build().addSecond.startsWith(
        QStringLiteral("&image_url=http%3A//x.test/%27+alert(1)+%27%22%3E%3Cb%3E%5C"
                       "&return=javascript%3Aa:b&currency_code=US%27D") +
        kPopup));
}

TEST_F(PayPalLinksTest, StoringFillsTheThreeSettings) {
    storePayPalFragments(s);
    // Building again after the store also shows that the stored pieces do not change what later
    // builds produce.
    const PayPalFragments f = build();
    EXPECT_EQ(s.get(keys::prefs::PayVC), f.viewCart);
    EXPECT_EQ(s.get(keys::prefs::PayWA1), f.addFirst);
    EXPECT_EQ(s.get(keys::prefs::PayWA2), f.addSecond);
}

} // namespace
} // namespace merxly::site::scripts
