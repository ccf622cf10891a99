/*
 * Checks the generated cart JavaScript as text: the tests build settings and products in memory,
 * run a generator and search its result for exact fragments, including the carriage returns that
 * end its lines. Settings come from the factory defaults, and a test changes the fields it is
 * about before it calls the generator. A pair such as {10, 4} is the item number and product
 * number to start from. Item numbers stand in the script's comparisons, while the product number
 * and a row letter make up the form field names.
 */
#include "site/cart/cart_script.h"

#include "settings/factory_defaults.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"

#include <gtest/gtest.h>

using merxly::settings::factorySettings;
using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::site::cart {
namespace {

// Returns a new value at each call, so a test can change its copy without affecting another.
CartScriptSettings factoryCart() {
    return readCartScriptSettings(factorySettings());
}

// Each number is one product's row count, and 0 gives a product without options. The option
// indexes start at 30, just past the 30 common option costs (0 to 29), so no entry of that list
// belongs to these rows.
QList<CartProduct> page(std::initializer_list<int> rowsPerProduct) {
    QList<CartProduct> products;
    for (const int rows : rowsPerProduct) {
        CartProduct product;
        for (int j = 0; j < rows; ++j)
            product.rows.append({QString::number(j + 1), 30 + j});
        products.append(product);
    }
    return products;
}

TEST(CartScriptSettingsTest, ReadsTheFactoryCartAndEitherPayServiceKeepsTheCart) {
    const CartScriptSettings factory = factoryCart();
    EXPECT_EQ(factory.cookieName, "NewMxc2");
    EXPECT_EQ(factory.cookiePath, "/");
    EXPECT_EQ(factory.commonOptionCosts.size(), 30);
    EXPECT_FALSE(factory.payServiceCart);
    // Each method is switched on alone in fresh settings, which shows that one of them is enough
    // to set payServiceCart.
    for (const Key<bool>& method : {keys::prefs::BevelPayPal, keys::shoppingcart::bevelGoogle}) {
        Settings settings = factorySettings();
        settings.set(method, true);
        EXPECT_TRUE(readCartScriptSettings(settings).payServiceCart) << qPrintable(method.name());
    }
}

TEST(CartScriptTest, QuantityExpressionFollowsTheControl) {
    // Control 4 reads the field's own value; 0 and 6 read the value of the list's selected entry.
    const struct {
        int control;
        const char* expected;
    } cases[] = {
        {4, "document.form.Option4A.value"},
        {0, "document.form.Option4A[document.form.Option4A.selectedIndex].value"},
        {6, "document.form.Option4A[document.form.Option4A.selectedIndex].value"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetSCQuantity(QStringLiteral("4A"), c.control), c.expected) << c.control;
}

// The order page's rows: three products from item 10 and product number 4,
// the second without options.
TEST(CartScriptTest, OrderPageNamesItsRowsAsThePageWriterDoes) {
    CartScriptSettings settings = factoryCart();
    const QList<CartProduct> products = page({2, 0, 1});
    // Items 10 and 11 are the rows of product 4. The product without rows uses up number 5 but no
    // item, so item 12 is Option6A and the next start is {13, 7}.
    const PageCartScript rows = CreateJSCookieMain(settings, products, {10, 4});
    EXPECT_EQ(rows.next.TempStartNumber, 13);
    EXPECT_EQ(rows.next.CurrentOptionNum, 7);
    // The last fragment runs across two clauses, so it also fixes their order and the "else" that
    // joins them.
    for (const char* expected : {
             "if (Xname[i] == '10')  {cartShowQuantity(f.Option4A, quant[i]);continue;}\r",
             "if (Xname[i] == '11')  {cartShowQuantity(f.Option4B, quant[i]);continue;}\r",
             "if (Xname[i] == '12')  {cartShowQuantity(f.Option6A, quant[i]);continue;}\r",
             "if (Xname[i] == '12')  {f.tOption6A.value = \"$\" + "
             "round(document.form.Option6A[document.form.Option6A.selectedIndex].value  * "
             "1);continue;}\r",
             "        if (PageName==11){ quant[i] = "
             "cartQuantity(document.form.Option4B[document.form.Option4B.selectedIndex].value); "
             "f.Option4B.focus(); "
             "f.tOption4B.focus(); found=1;break;}\relse         if (PageName==12){",
         }) {
        EXPECT_TRUE(rows.text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(rows.text.contains(QStringLiteral("Option5")));

    // With the pull-down, items start one higher and every row of a product
    // is named by its first.
    settings.singleOptionPulldown = true;
    // Now items 11 and 12 both belong to Option4A and item 13 to Option6A, which leaves 14 as the
    // next item.
    const PageCartScript pulldown = CreateJSCookieMain(settings, products, {10, 4});
    EXPECT_EQ(pulldown.next.TempStartNumber, 14);
    EXPECT_FALSE(pulldown.text.contains(QStringLiteral("Option4B")));
    EXPECT_FALSE(pulldown.text.contains(QStringLiteral("cartShowQuantity(f.")));
    EXPECT_TRUE(
        pulldown.text.contains(QStringLiteral("if (Xname[i] == '12')  {f.tOption4A.value")));
    EXPECT_TRUE(pulldown.text.contains(
        QStringLiteral("        if (PageName==13){ quant[i]=PageQuant ; found=1;break;}\relse ")));
}

TEST(CartScriptTest, RestoreLinesFollowTheQuantityControl) {
    // Control 4 assigns the quantity straight to the field, and the others go through
    // cartShowQuantity. With comments on, the comment must be restored before the quantity,
    // because the "continue" after it ends the pass for that item.
    const struct {
        int control;
        bool comments;
        const char* expected;
    } cases[] = {
        // Every list is chosen by its entry's value, whatever steps it counts.
        {1, false, "{cartShowQuantity(f.Option4A, quant[i]);continue;}"},
        {2, false, "{cartShowQuantity(f.Option4A, quant[i]);continue;}"},
        {3, false, "{cartShowQuantity(f.Option4A, quant[i]);continue;}"},
        {4, false, "{document.form.Option4A.value  = quant[i];continue;}"},
        {5, false, "{cartShowQuantity(document.form.Option4A, quant[i]);continue;}"},
        {6, false, "{cartShowQuantity(document.form.Option4A, quant[i]);continue;}"},
        {9, false, "{cartShowQuantity(document.form.Option4A, quant[i]);continue;}"},
        {-1, true,
         "{f.tComments4A.value = comments[i];cartShowQuantity(f.Option4A, quant[i]);continue;}"},
    };
    for (const auto& c : cases) {
        CartScriptSettings settings = factoryCart();
        settings.quantityControl = c.control;
        settings.comments = c.comments;
        const QString text = CreateJSCookieMain(settings, page({1}), {10, 4}).text;
        EXPECT_TRUE(text.contains(QStringLiteral("if (Xname[i] == '10')  ") +
                                  QString::fromUtf8(c.expected) + u'\r'))
            << c.control;
    }
}

TEST(CartScriptTest, TheTwentySixthRowOfAProductIsNamedWithTwoLetters) {
    // Items start at 0 here, so the twenty-sixth row is item 25; its letters are "aB", not "Z".
    const QString text = CreateJSCookieMain(factoryCart(), page({26}), {0, 4}).text;
    EXPECT_TRUE(
        text.contains(QStringLiteral("if (Xname[i] == '25')  {cartShowQuantity(f.Option4aB,")));
}

TEST(CartScriptTest, NumbersPastedIntoTheScriptAreAlwaysNumbers) {
    // A decimal comma must become a point, as in "3,5" to 3.5, and a null text must become 0.
    // Pasted as they are, they would change the meaning of the JavaScript or break its syntax.
    CartScriptSettings settings = factoryCart();
    settings.defaultShippingCost = QStringLiteral("3,5");
    settings.processFee = true;
    settings.processFeeAmount = QString();
    QList<CartProduct> products{
        CartProduct{{OptionRow{QStringLiteral("12,5"), 30}, OptionRow{QString(), 31}}}};
    const QString text = CreateJSCookieMain(settings, products, {1, 0}).text;
    for (const char* expected :
         {"var ShipTotal=3.5; ", "var X2 = 0;  ", "   ShipTotal = 3.5;\r", "  * 12.5);continue;}",
          "  * 0);continue;}", "    value += 0;  \r"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_TRUE(JSWriteCookie(settings).contains(QStringLiteral("    value += escape(0);  \r")));
}

TEST(CartScriptTest, ProductPageBlock) {
    CartScriptSettings settings = factoryCart();
    const QList<CartProduct> products = page({3, 2, 2});
    // Out of range or no products: nothing; a product: a complete block.
    EXPECT_TRUE(CreateJSCookieInd(settings, products, 3, {1, 1}).isEmpty());
    EXPECT_TRUE(CreateJSCookieInd(settings, products, -1, {1, 1}).isEmpty());
    EXPECT_TRUE(CreateJSCookieInd(settings, {}, 0, {1, 1}).isEmpty());
    // The start pair belongs to the chosen product, not to the first one in the list: product
    // index 2 gets items 20 and 21 and the names Option9A and Option9B, whatever rows stand before
    // it.
    const QString block = CreateJSCookieInd(settings, products, 2, {20, 9});
    EXPECT_TRUE(block.startsWith(
        QStringLiteral("<script language=\"JavaScript\"  type=\"text/javascript\">\r<!-- \r")));
    EXPECT_TRUE(block.endsWith(QStringLiteral("//-->\r</script>\r")));
    EXPECT_TRUE(block.contains(
        QStringLiteral("if (Xname[i] == '21')  {cartShowQuantity(document.form.Option9B,")));
    EXPECT_TRUE(block.contains(QStringLiteral("  j += quant[i]*1;")));
    EXPECT_FALSE(block.contains(QStringLiteral("Option10")));

    // The pay services keep the cart: only OpenIn and round.
    settings.payServiceCart = true;
    // Compared as a whole, so that any further function in the block would fail the test.
    const QString pay = CreateJSCookieInd(settings, products, 0, {1, 1});
    EXPECT_EQ(
        pay, QStringLiteral("<script language=\"JavaScript\"  type=\"text/javascript\">\r<!-- \r") +
                 JSOpenIn() + u'\r' + u'\r' + JSRound() + QStringLiteral("//-->\r</script>\r"));
}

TEST(CartScriptTest, ProductPagePriceTestLooksAtTheFirstRowOnly) {
    CartScriptSettings settings = factoryCart();
    // A first row whose common cost is "0" or null gets no clauses, even though the second row
    // points at the priced entry 4. "4.5 each" counts as a price despite its trailing words, and
    // index 31 lies past the list and still gets its rows. initValues is written in each case.
    settings.commonOptionCosts[2] = QStringLiteral("0");
    settings.commonOptionCosts[3] = QString();
    settings.commonOptionCosts[4] = QStringLiteral("4.5 each");
    const struct {
        int firstOption;
        bool rows;
    } cases[] = {{2, false}, {3, false}, {4, true}, {31, true}};
    for (const auto& c : cases) {
        const QList<CartProduct> products{CartProduct{
            {OptionRow{QStringLiteral("1"), c.firstOption}, OptionRow{QStringLiteral("2"), 4}}}};
        const QString block = CreateJSCookieInd(settings, products, 0, {5, 0});
        EXPECT_EQ(block.contains(QStringLiteral("if (PageName==5)")), c.rows) << c.firstOption;
        EXPECT_TRUE(block.contains(QStringLiteral("function initValues()"))) << c.firstOption;
    }
}

TEST(CartScriptTest, ProductPagePulldownClausesNumberEntriesAsTheAddCallDoes) {
    CartScriptSettings settings = factoryCart();
    settings.singleOptionPulldown = true;
    // With the pull-down the start number 20 is one below the first entry, so the two rows are 21
    // and 22.
    const QString block = CreateJSCookieInd(settings, page({2}), 0, {20, 3});
    EXPECT_TRUE(block.contains(QStringLiteral("if (PageName==21){ quant[i]=PageQuant ;")));
    EXPECT_TRUE(block.contains(QStringLiteral("if (PageName==22){ quant[i]=PageQuant ;")));
    EXPECT_FALSE(block.contains(QStringLiteral("if (PageName==20)")));
    EXPECT_TRUE(
        block.contains(QStringLiteral("f.tOption00.value = \"$\" + round(PageQuant * PageCost);")));
}

TEST(CartScriptTest, PulldownCostSkipsTheCurrencySignWhateverItsLength) {
    CartScriptSettings settings = factoryCart();
    // The first 3 is the length of " @ " and the second number the length of the sign: "US$" gives
    // 3+3, no sign 3+0. Searching from the end keeps an earlier " @ " in the entry's text from
    // being taken for the separator.
    for (const auto& [sign, skip] : {std::pair{"US$", "3+3"}, {"", "3+0"}, {"$", "3+1"}}) {
        settings.dollars = QString::fromUtf8(sign);
        EXPECT_EQ(
            pulldownCost(QStringLiteral("f.Option000"), settings),
            QStringLiteral("f.Option000.value.substring(f.Option000.value.lastIndexOf(' @ ')+") +
                QString::fromLatin1(skip) + u')');
    }
}

TEST(CartScriptTest, TextsPastedIntoStringsCannotEndThem) {
    CartScriptSettings settings = factoryCart();
    // A quote needs a backslash to stay inside its string. "</" needs one too, because a browser
    // ends the script block at "</script>" even within a JavaScript string.
    settings.taxRegion = QStringLiteral("a\"b</script>");
    settings.cookieName = QStringLiteral("bad name\"");
    settings.cookiePath = QStringLiteral("/shop\"/");
    const QString text = CreateJSCookieMain(settings, page({1}), {1, 1}).text;
    EXPECT_TRUE(text.contains(QStringLiteral("var X1 =\"a\\\"b<\\/script>\";")));
    EXPECT_TRUE(text.contains(QStringLiteral("var name = \"bad name\\\"\";")));
    EXPECT_TRUE(text.contains(QStringLiteral(";path=/shop\\\"/;\";")));
    EXPECT_FALSE(text.contains(QStringLiteral("var bad name")));
    // This holds for the whole text because CreateJSCookieMain, unlike CreateJSCookieInd, returns
    // its script without the closing tag.
    EXPECT_FALSE(text.contains(QStringLiteral("</script>")));
}

} // namespace
} // namespace merxly::site::cart
