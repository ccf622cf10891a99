/*
 * Checks the HTML and script text that category, order, product and album pages are built from.
 * Most tests take the factory settings, fill a page's slice with products and let decodeOptions
 * turn their flag strings into flat lists of options and costs. The row and table builders then
 * read those lists, while counters in RunState and PageState carry item numbers, field numbers and
 * the place in the cost list from one product to the next. Rows must therefore be made in page
 * order, and a test that repeats a product has to reset the counters.
 */
#include "site/category/album_pages.h"
#include "site/category/form_fields.h"
#include "site/category/order_page.h"
#include "site/category/order_rows.h"
#include "site/category/page_options.h"
#include "site/category/picture_frame.h"
#include "site/category/product_page.h"
#include "site/category/table_heads.h"

#include "settings/factory_defaults.h"
#include "settings/keys/application/category.h"
#include "settings/keys/cart.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/search.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::site::category {
namespace {

// Builds a product from its name and a flag string in which the digit at position k switches
// option k. The first 30 positions are the shared options whose costs sit in the settings; the
// later ones are the product's own, whose texts, costs and shipping are fields ended by a double
// backtick.
model::Product product(const QString& name, const QString& flags,
                       const QString& individualCost = {}, const QString& individualShip = {}) {
    model::Product p;
    p.contents = name;
    p.options = flags;
    p.individualCostText = individualCost;
    p.individualShipText = individualShip;
    p.individualText = QStringLiteral("Own A``Own B``````````");
    return p;
}

// Three products: option 0 on; none; options 1 and 30 (the product's own
// first option).
TEST(OptionDecoding, WorkedExample) {
    // The costs and shipping amounts are labels, C0 to C29 and S0 to S29, so a decoded entry shows
    // which option it was read from.
    Settings s = settings::factorySettings();
    for (int k = 0; k < 30; ++k) {
        s.set(keys::shoppingcart::fCostField[k], QStringLiteral("C") + QString::number(k));
        s.set(keys::shoppingcart::fshipField[k], QStringLiteral("S") + QString::number(k));
    }
    const QList<model::Product> slice = {
        product(QStringLiteral("a"), QStringLiteral("1") + QString(35, u'0')),
        product(QStringLiteral("b"), QString(36, u'0')),
        product(QStringLiteral("c"),
                QStringLiteral("01") + QString(28, u'0') + QStringLiteral("1") + QString(5, u'0'),
                QStringLiteral("I1``I2``"), QStringLiteral("J1``J2``"))};
    const PageOptions o = decodeOptions(s, slice);
    // The counts keep an entry for a product without options, because they are what divides the
    // flat lists among the products. Here the third product's entries start at index 1 + 0 = 1.
    EXPECT_EQ(o.tempcount, (QList<int>{1, 0, 2}));
    // Option 30 takes I1, the first field of the product's own costs, and not a field of the
    // settings.
    EXPECT_EQ(o.optionCosts, (QStringList{"C0", "C1", "I1"}));
    EXPECT_EQ(o.tempShip, (QStringList{"S0", "S1", "J1"}));
    EXPECT_EQ(o.optionNumbers, (QList<int>{0, 1, 30}));
}

// Flags past the product's six own options name nothing: a damaged project
// with thousands of them, and texts of as many fields, gives the rows of the
// 36 options there are.
TEST(OptionDecoding, FlagsPastTheProductsOwnOptionsAreIgnored) {
    Settings s = settings::factorySettings();
    for (int k = 0; k < 30; ++k)
        s.set(keys::shoppingcart::fCostField[k], QStringLiteral("C") + QString::number(k));
    // Ten thousand cost fields, I1 to I10000, make sure that neither the flags nor the length of
    // the text decides how many options are read.
    QStringList costs;
    for (int f = 1; f <= 10'000; ++f)
        costs.append(QStringLiteral("I") + QString::number(f));
    const QString manyFields = costs.join(QStringLiteral("``")) + QStringLiteral("``");
    struct Case {
        const char* what;
        QString flags;
        int rows;
        int lastOption;
        QString lastCost;
    };
    // Position 35 is the last that counts, and its cost is own field 35 - 30 + 1 = 6, so I6. In
    // the first case only position 36 is on, which gives no rows at all.
    const Case cases[] = {
        {"one past the own options", QString(36, u'0') + u'1', 0, -1, {}},
        {"the last own option and one past it", QString(35, u'0') + QStringLiteral("11"), 1, 35,
         QStringLiteral("I6")},
        {"ten thousand on", QString(10'000, u'1'), 36, 35, QStringLiteral("I6")},
        {"160,000 on", QString(160'000, u'1'), 36, 35, QStringLiteral("I6")},
    };
    for (const Case& c : cases) {
        const PageOptions o =
            decodeOptions(s, {product(QStringLiteral("a"), c.flags, manyFields, manyFields)});
        EXPECT_EQ(o.tempcount, QList<int>{c.rows}) << c.what;
        EXPECT_EQ(o.optionCosts.size(), c.rows) << c.what;
        // With no rows the index is -1; value() then returns its default instead of failing on a
        // bad index, so the same line serves the empty case.
        EXPECT_EQ(o.optionNumbers.value(c.rows - 1, -1), c.lastOption) << c.what;
        EXPECT_EQ(o.optionCosts.value(c.rows - 1), c.lastCost) << c.what;
    }
}

// Covers an empty flag string, a short one ending in a character that is no digit, and a full one
// of zeros. All three must still leave a count of 0 for their product.
TEST(OptionDecoding, NoDigitOnMeansNoOptionsAndTheScriptStillComes) {
    Settings s = settings::factorySettings();
    const QList<model::Product> slice = {product(QStringLiteral("a"), QString()),
                                         product(QStringLiteral("b"), QStringLiteral("000x")),
                                         product(QStringLiteral("c"), QString(36, u'0'))};
    for (const bool payPal : {false, true}) {
        s.set(keys::prefs::BevelPayPal, payPal);
        const PageScript script = CreateJavaScript(s, slice, {1, 0});
        EXPECT_EQ(script.options.tempcount, (QList<int>{0, 0, 0}));
        EXPECT_TRUE(script.options.optionCosts.isEmpty());
        EXPECT_TRUE(script.JStext.startsWith(QStringLiteral("<script")));
    }
    // With an option on, a pay service's page carries no cookie cart, but
    // its Home button still finds OpenIn.
    for (const auto& service : {keys::prefs::BevelPayPal, keys::shoppingcart::bevelGoogle}) {
        // Fresh settings for each service keep the two from being switched on together, and drop
        // the PayPal switch left on by the loop above.
        Settings paySettings = settings::factorySettings();
        paySettings.set(service, true);
        const PageScript paid = CreateJavaScript(
            paySettings, {product(QStringLiteral("a"), QStringLiteral("1"))}, {1, 0});
        EXPECT_EQ(paid.options.tempcount, (QList<int>{1}));
        EXPECT_TRUE(paid.JStext.contains(QStringLiteral("function OpenIn(")));
        EXPECT_FALSE(paid.JStext.contains(QStringLiteral("cookie")));
    }
}

// The first arguments of every setCookie call in the rows.
QStringList itemNumbers(const QString& rows) {
    QStringList numbers;
    // Matches only calls whose first argument is a quoted plain number. The pull-down's call
    // passes a computed expression instead and would not be collected.
    static const QRegularExpression call(QStringLiteral("onClick=\"setCookie\\('(\\d+)'"));
    for (const auto& match : call.globalMatch(rows))
        numbers.append(match.captured(1));
    return numbers;
}

// Products with 3, 0 and 2 option rows take the item numbers 1, 2, 3 and
// 4, 5; the product numbers in the field names advance once a product.
TEST(OrderRows, ItemNumbersRunOnAcrossProducts) {
    // The rows are made in slice order with one shared run and page, as the numbers of one product
    // depend on how many the products before it took.
    Settings s = settings::factorySettings();
    const pages::PageFrame frame;
    const buttons::ButtonSettings b = buttons::readButtonSettings(s, {});
    const Context c{s, frame, b, pages::readCartTable(s)};
    CategoryState category;
    category.currentRoll = QStringLiteral("0");
    PageState page;
    page.slice = {product(QStringLiteral("a.jpg"), QStringLiteral("111")),
                  product(QStringLiteral("b.jpg"), QStringLiteral("000")),
                  product(QStringLiteral("c.jpg"), QStringLiteral("0011"))};
    page.options = decodeOptions(s, page.slice);
    RunState run;
    // The first number is the next free item number, the second the product number used in the
    // field names.
    run.numbering = {1, 4};
    Furniture furniture;
    QStringList numbers;
    QString all;
    for (int i = 0; i < page.slice.size(); ++i) {
        const QString rows = CreateFormLine(c, category, page, run, furniture, i, {}).text();
        numbers.append(itemNumbers(rows).join(u','));
        all += rows;
        // CreateFormLine moves the item number on by itself, but the product number is left to the
        // caller. Without this step all three products would share the field names of product 4.
        ++run.numbering.CurrentOptionNum;
    }
    EXPECT_EQ(numbers, (QStringList{"1,2,3", "", "4,5"}));
    // Five option rows were written, so the item number goes from 1 to 6. The place in the page's
    // cost list moves by the same 3 + 0 + 2 and ends at 5.
    EXPECT_EQ(run.numbering.TempStartNumber, 6);
    EXPECT_EQ(page.CurrentCost, 5);
    EXPECT_EQ(page.lastselectedoption, 5);
    // The letter counts the rows of a product, not its option positions: the third product has
    // options 2 and 3 on, and its rows are still A and B. Product 5 has no option and so no
    // fields, but its number stays used up.
    for (const char* field : {"tOption4A", "tOption4C", "tOption6A", "tOption6B", "Option6B"})
        EXPECT_TRUE(all.contains(QLatin1String(field))) << field;
    EXPECT_FALSE(all.contains(QStringLiteral("tOption5")));
    // An index outside the page changes nothing.
    EXPECT_EQ(CreateFormLine(c, category, page, run, furniture, 3, {}).text(), QString());
    EXPECT_EQ(run.numbering.TempStartNumber, 6);
}

// One pull-down a product: the entry chosen counts from one above the
// product's first item number, and the product owns as many numbers as it
// has options. The product page's pull-down names its fields the same way.
TEST(OrderRows, PulldownNumbersFromOneAbove) {
    // In this mode a product gets one select with an entry for each option, so the item number can
    // no longer be fixed in the row and is computed in the browser from the entry chosen.
    Settings s = settings::factorySettings();
    s.set(keys::shoppingcart::SingleOptionPulldown, true);
    const pages::PageFrame frame;
    const buttons::ButtonSettings b = buttons::readButtonSettings(s, {});
    CategoryState category;
    PageState page;
    page.slice = {product(QStringLiteral("a.jpg"), QStringLiteral("1")),
                  product(QStringLiteral("b.jpg"), QStringLiteral("111"))};
    page.options = decodeOptions(s, page.slice);
    RunState run;
    run.numbering = {9, 2};
    Furniture furniture;
    // The first product's text is not looked at. The call is made for its effect on the counters:
    // its single option takes number 9, so the next product starts at 10.
    CreateFormLine({s, frame, b, pages::readCartTable(s)}, category, page, run, furniture, 0, {})
        .text();
    ++run.numbering.CurrentOptionNum;
    EXPECT_EQ(run.numbering.TempStartNumber, 10);
    const QString rows = CreateFormLine({s, frame, b, pages::readCartTable(s)}, category, page, run,
                                        furniture, 1, {})
                             .text();
    // The script adds the index of the chosen entry, counted from 0, to 10*1+1. The three entries
    // of this product thus give 11, 12 and 13.
    EXPECT_TRUE(rows.contains(QStringLiteral(
        "setCookie(10*1+1 +document.form.Option001.selectedIndex,document.form.Option001.value,")));
    EXPECT_TRUE(rows.contains(QStringLiteral("<select name=\"Option001\" size=\"1\">")));
    EXPECT_TRUE(rows.contains(QStringLiteral("name=\"tOption3A\"")));
    // The product starts at 10 and owns three numbers, which leaves 13 for the next one. The cost
    // place moves from 1 to 4 in the same way.
    EXPECT_EQ(run.numbering.TempStartNumber, 13);
    EXPECT_EQ(page.CurrentCost, 4);

    // A sign outside ASCII shows escaped once in each entry's text; the
    // value keeps the sign as the cart and the price book carry it.
    s.set(keys::prefs::dollars, QStringLiteral("\u20ac"));
    // Puts the cost place back to where this product's options start, just after the one option of
    // the first product. Without it the second rendering would begin past the end of the four
    // costs.
    page.CurrentCost = 1;
    const QString euro = CreateFormLine({s, frame, b, pages::readCartTable(s)}, category, page, run,
                                        furniture, 1, {})
                             .text();
    // The sign must become a character reference exactly once. If the finished reference were
    // escaped again, its ampersand would turn into &amp; and the shopper would read the code
    // instead of the sign.
    EXPECT_TRUE(euro.contains(QStringLiteral(">4 x 6 @ &#8364;0</option>"))) << qPrintable(euro);
    EXPECT_FALSE(euro.contains(QStringLiteral("@ &amp;#8364;0</option>"))) << qPrintable(euro);
}

// With PayPal each option row carries the PayPal link instead of the cart
// controls and consumes no item number.
TEST(OrderRows, PayPalRowsCarryTheLink) {
    Settings s = settings::factorySettings();
    s.set(keys::prefs::BevelPayPal, true);
    s.set(keys::prefs::PayNumberPop, 2);
    s.set(keys::prefs::PayEmail, QStringLiteral("me@pay.example"));
    s.set(keys::shoppingcart::PayCurrency, QStringLiteral("EUR"));
    s.set(keys::prefs::PayWASelect, 0);
    // No halves stored (the PayPal dialog was never saved): built from the
    // PayPal settings.
    s.set(keys::shoppingcart::ShowImageinCart, false);
    s.set(keys::shoppingcart::fCostField[0], QStringLiteral("3.00"));
    const pages::PageFrame frame;
    const buttons::ButtonSettings b = buttons::readButtonSettings(s, {});
    CategoryState category;
    PageState page;
    // The short description is set because the link carries it as item_number, while the product's
    // name goes into item_name. Both are followed by the option's text, 4 x 6.
    model::Product rose = product(QStringLiteral("rose.jpg"), QStringLiteral("1"));
    rose.sdesc = QStringLiteral("Red rose");
    page.slice = {rose};
    page.options = decodeOptions(s, page.slice);
    RunState run;
    run.numbering = {5, 0};
    Furniture furniture;
    const QString rows = CreateFormLine({s, frame, b, pages::readCartTable(s)}, category, page, run,
                                        furniture, 0, {})
                             .text();
    // The link is compared as a whole, because its parts are encoded differently: the address has
    // its @ as %40, the description its space as %20, and the option text is joined with plus
    // signs.
    EXPECT_TRUE(rows.contains(QStringLiteral(
        "<a href=\"#\" onclick=\"window.open('https://www.paypal.com/cart/add=1&business="
        "me%40pay.example&item_name=rose.jpg+4+x+6&item_number=Red%20rose+4+x+6&amount=3.00"
        "&currency_code=EUR','cartwin','width=600,height=400,scrollbars,location,resizable,"
        "status');\">\r<img src=\"http://images.paypal.com/images/sc-but-01.gif\" border=\"0\" "
        "></a></td>")))
        << qPrintable(rows);
    EXPECT_FALSE(rows.contains(QStringLiteral("setCookie")));
    // The item number is still 5, since only cookie cart rows use numbers up. A row that advanced
    // it here would leave gaps in the numbering.
    EXPECT_EQ(run.numbering.TempStartNumber, 5);

    // Halves the project holds (a sandbox link, a link made elsewhere) are
    // pasted as they are.
    s.set(keys::prefs::PayWA1,
          QStringLiteral("<a href=\"https://www.sandbox.paypal.com/cgi-bin/webscr?cmd=_cart&add=1"
                         "&business=seller@sandbox.example&item_name="));
    // The stored halves enclose what changes from row to row: the first ends at item_name=, then
    // come the name, the description and the amount, and the second closes the tag. The @ in the
    // stored address stays as it is, unlike in the link built from the settings.
    s.set(keys::prefs::PayWA2, QStringLiteral("\" target=\"paypal\">Buy</a>"));
    // A new page state starts the cost place from the beginning, so the one option is priced at
    // 3.00 again and the first rendering has no influence.
    PageState again;
    again.slice = {rose};
    again.options = decodeOptions(s, again.slice);
    const QString stored = CreateFormLine({s, frame, b, pages::readCartTable(s)}, category, again,
                                          run, furniture, 0, {})
                               .text();
    EXPECT_TRUE(stored.contains(QStringLiteral(
        "<a href=\"https://www.sandbox.paypal.com/cgi-bin/webscr?cmd=_cart&add=1&business=seller@"
        "sandbox.example&item_name=rose.jpg+4+x+6&item_number=Red%20rose+4+x+6&amount=3.00\" "
        "target=\"paypal\">Buy</a></td>")))
        << qPrintable(stored);
}

// With Google Checkout each option row carries a buy-now form signed for
// that option; the merchant key itself never reaches the page.
TEST(OrderRows, GoogleRowsCarryABuyNowForm) {
    // The merchant ID and the key are given values that cannot occur in the page by chance, so
    // finding one and not the other really tells them apart.
    Settings s = settings::factorySettings();
    s.set(keys::shoppingcart::bevelGoogle, true);
    s.set(keys::shoppingcart::GoogleID, QStringLiteral("1234567890"));
    s.set(keys::shoppingcart::GoogleKey, QStringLiteral("secret-merchant-key"));
    s.set(keys::shoppingcart::fCostField[0], QStringLiteral("3.00"));
    const pages::PageFrame frame;
    const buttons::ButtonSettings b = buttons::readButtonSettings(s, {});
    CategoryState category;
    PageState page;
    page.slice = {product(QStringLiteral("rose.jpg"), QStringLiteral("1"))};
    page.options = decodeOptions(s, page.slice);
    RunState run;
    run.numbering = {5, 0};
    Furniture furniture;
    const QString rows = CreateFormLine({s, frame, b, pages::readCartTable(s)}, category, page, run,
                                        furniture, 0, {})
                             .text();
    // The ID has to be in the form, as it names the account that is paid. The key may be used to
    // sign the form but must not be written out.
    EXPECT_TRUE(rows.contains(QStringLiteral("1234567890"))) << qPrintable(rows);
    EXPECT_TRUE(rows.contains(QStringLiteral("<form"))) << qPrintable(rows);
    EXPECT_FALSE(rows.contains(QStringLiteral("secret-merchant-key")));
    EXPECT_FALSE(rows.contains(QStringLiteral("setCookie")));
    // As with PayPal, a row without cart controls takes no item number.
    EXPECT_EQ(run.numbering.TempStartNumber, 5);
}

// A product page's order table costs the product's own options from its
// place on the page, whether or not the pages before it were written.
TEST(ProductPage, CostsComeFromTheProductsOwnPlace) {
    // The shared options cost 1.00, 2.00 and 3.00, so the price in a call names the option it
    // belongs to.
    Settings s = settings::factorySettings();
    for (int k = 0; k < 3; ++k)
        s.set(keys::shoppingcart::fCostField[k], QStringLiteral("%1.00").arg(k + 1));
    const pages::PageFrame frame;
    const buttons::ButtonSettings b = buttons::readButtonSettings(s, {});
    CategoryState category;
    PageState page;
    page.slice = {product(QStringLiteral("a.jpg"), QStringLiteral("11")),
                  product(QStringLiteral("b.jpg"), QStringLiteral("1")),
                  product(QStringLiteral("c.jpg"), QStringLiteral("011"))};
    // The category's full list is the same as this one page, so the product has the same index in
    // both.
    category.whole = page.slice;
    page.options = decodeOptions(s, page.slice);
    RunState run;
    // No row was written before this point. The item numbers simply start at 20 and the field
    // names at 7, whatever the product's place on the page.
    run.numbering = {20, 7};
    Furniture furniture;
    // Only the third product is asked for. The page's cost list is 1.00, 2.00, 1.00, 2.00, 3.00,
    // and its share starts at index 2 + 1 = 3, which must be worked out from the counts of the
    // products before it.
    const QString table =
        productTable({s, frame, b, pages::readCartTable(s)}, category, page, run, furniture, 2);
    EXPECT_TRUE(table.contains(QStringLiteral("setCookie('20','")));
    EXPECT_TRUE(table.contains(QStringLiteral(",'2.00','0');")));
    EXPECT_TRUE(table.contains(QStringLiteral("setCookie('21','")));
    EXPECT_TRUE(table.contains(QStringLiteral(",'3.00','0');")));
    // A table that read the cost list from its start would show 1.00 first. The product has option
    // 0 off, so that price must not occur.
    EXPECT_FALSE(table.contains(QStringLiteral("'1.00'")));
    EXPECT_TRUE(table.contains(QStringLiteral("name=\"tOption7B\"")));
}

// On a product page's pull-down, a currency sign outside ASCII shows
// escaped once in each entry's text.
TEST(ProductPage, PulldownShowsTheSignOnce) {
    // The product page builds its pull-down through productTable and not through the order rows,
    // so the sign is checked here once more.
    Settings s = settings::factorySettings();
    s.set(keys::shoppingcart::SingleOptionPulldown, true);
    s.set(keys::prefs::dollars, QStringLiteral("\u20ac"));
    s.set(keys::shoppingcart::fCostField[0], QStringLiteral("2.00"));
    const pages::PageFrame frame;
    const buttons::ButtonSettings b = buttons::readButtonSettings(s, {});
    CategoryState category;
    PageState page;
    page.slice = {product(QStringLiteral("a.jpg"), QStringLiteral("11"))};
    category.whole = page.slice;
    page.options = decodeOptions(s, page.slice);
    RunState run;
    run.numbering = {20, 7};
    Furniture furniture;
    const QString table =
        productTable({s, frame, b, pages::readCartTable(s)}, category, page, run, furniture, 0);
    EXPECT_TRUE(table.contains(QStringLiteral(" @ &#8364;2.00</option>"))) << qPrintable(table);
    EXPECT_FALSE(table.contains(QStringLiteral("&amp;#8364;2.00</option>"))) << qPrintable(table);
}

// The item-count caption and the picture's alignment tags are the
// merchant's markup: tags pass, a typed line end shows as a break.
TEST(ProductPage, MerchantTextsPassAsMarkup) {
    // Each case sets one text and looks for it together with the markup next to it, which proves
    // its place as well as its encoding. The bytes C3 A9 are the UTF-8 form of é, expected back as
    // &#233;.
    const struct {
        settings::Key<QString> key;
        const char* value;
        const char* shown;
    } cases[] = {
        {keys::ShoppingcartBackend::ShowNumberOfItemsInCarttext, "<i>Items</i>\r\xC3\xA9",
         "<i>Items</i><BR>&#233;&nbsp;<input name=\"totalincart\""},
        {keys::prefs::ImgAln, "<div align=\"left\">\r", "<td>\r<div align=\"left\"><BR>"},
        {keys::prefs::ImgAlnEnd, "</div>\r", "</div><BR></td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Settings s = settings::factorySettings();
        // The caption is written only with this switch on, and it is harmless to the two alignment
        // cases, which look elsewhere on the page.
        s.set(keys::ShoppingcartBackend::ShowNumberOfItemsInCart, true);
        s.set(c.key, QString::fromUtf8(c.value));
        const pages::PageFrame frame;
        const buttons::ButtonSettings b = buttons::readButtonSettings(s, {});
        CategoryState category;
        PageState page;
        page.slice = {product(QStringLiteral("a.jpg"), QStringLiteral("1"))};
        // The picture path is set before the slice is copied into the category's full list. In the
        // other order the copy would hold a product without a path.
        page.slice[0].paths = QStringLiteral("/pictures/a.jpg");
        category.whole = page.slice;
        page.options = decodeOptions(s, page.slice);
        RunState run;
        Furniture furniture;
        EXPECT_TRUE(imgCreateHTMLpage({s, frame, b, pages::readCartTable(s)}, category, page, run,
                                      furniture, 0, {})
                        .contains(QString::fromUtf8(c.shown)));
    }
}

// A value of the quantity menu setting and the complete text expected for it, empty where no
// control is to be written.
struct QuantityCase {
    int mode;
    QString expected;
};

// Settings 0 to 6 each give a control. Values on either side of that range, -1 and 7, must give an
// empty text and not fall back to one of the seven.
TEST(QuantityControl, SevenModes) {
    const QString cr = QStringLiteral("\r");
    // Builds the entries of a select with the first one preselected. The line end after the last
    // entry is passed separately, because one mode ends its list differently from the rest.
    const auto entries = [&](std::initializer_list<int> values, const QString& end,
                             const QString& lastEnd) {
        QString text;
        bool first = true;
        // Counts down the entries still to come, so that the last one, where it reaches 0, gets
        // lastEnd.
        int left = int(values.size());
        for (const int v : values) {
            const QString n = QString::number(v);
            text += (first ? QStringLiteral("<option selected value=\"")
                           : QStringLiteral("<option value=\"")) +
                    n + QStringLiteral("\">") + n + QStringLiteral("</option>") +
                    (--left == 0 ? lastEnd : end);
            first = false;
        }
        return text;
    };
    const QString shortOpen = QStringLiteral(" <select name=\"Option3A\" size=\"1\">") + cr;
    // Differs from the opening above only by the spaces around the equals sign. Both forms occur,
    // depending on the mode, and the comparison is exact.
    const QString spacedOpen = QStringLiteral(" <select name = \"Option3A\" size=\"1\">") + cr;
    const QString close = QStringLiteral("</select>") + cr;
    const QString shortLineEnd; // a category of more than ten products
    // The modes differ in more than their steps. Mode 1 runs to 15 and closes its last entry with
    // a carriage return even when the line end is empty, mode 4 is a typed field, and mode 6
    // starts at 1, so it offers no zero.
    const QuantityCase cases[] = {
        {0, shortOpen + entries({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, shortLineEnd, shortLineEnd) +
                close},
        {1, spacedOpen +
                entries({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, shortLineEnd, cr) +
                close},
        {2, spacedOpen +
                entries({0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, shortLineEnd, shortLineEnd) +
                close},
        {3, spacedOpen +
                entries({0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}, shortLineEnd, shortLineEnd) +
                close},
        {4, QStringLiteral(" <input name=Option3A size=5 value=0>")},
        {5, spacedOpen + entries({0, 1}, shortLineEnd, shortLineEnd) + close},
        {6,
         shortOpen + entries({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, shortLineEnd, shortLineEnd) + close},
        {7, QString()},
        {-1, QString()},
    };
    Settings s = settings::factorySettings();
    for (const QuantityCase& q : cases) {
        s.set(keys::prefs::PopupMenu1, q.mode);
        EXPECT_EQ(CreateQuantity(s, 3, 0, false, shortLineEnd), q.expected) << q.mode;
    }
    s.set(keys::prefs::PopupMenu1, 4);
    // Negative numbers are raised to 0 before the name is built, so -4 and -1 give Option0A.
    EXPECT_EQ(CreateQuantity(s, -4, -1, false, shortLineEnd),
              QStringLiteral(" <input name=Option0A size=5 value=0>"));
    s.set(keys::shoppingcart::SingleOptionPulldown, true);
    // With the pull-down on and the flag true, the field carries neither the number 9 nor a row
    // letter, and becomes plain Option0.
    EXPECT_EQ(CreateQuantity(s, 9, 2, true, shortLineEnd),
              QStringLiteral(" <input name=Option0 size=5 value=0>"));
    // With the flag false the usual name returns although the pull-down setting is still on. Row
    // index 25 gets the two-letter suffix aB where index 0 gets A.
    EXPECT_EQ(CreateQuantity(s, 9, 25, false, shortLineEnd),
              QStringLiteral(" <input name=Option9aB size=5 value=0>"));
}

// The last three arguments are the page shown, the number of pages and the index of the last
// product, so 24 means 25 products. The first page is index.html without a number, and later ones
// carry their index counted from 0.
TEST(RangeLinks, TwentyFiveProductsAtTenAPage) {
    Settings s = settings::factorySettings();
    s.set(keys::prefs::spanpop, QStringLiteral("10"));
    const QString html = QStringLiteral(".html");
    EXPECT_EQ(CreateRollIndexLinks(s, html, 0, 3, 24),
              QStringLiteral("Products 1-10 <a href=\"index1.html\">11-20</a>&nbsp; "
                             "<a href=\"index2.html\">21-25</a>&nbsp;"));
    // The page shown is plain text without a link, and its neighbours keep theirs. The doubled
    // spaces are part of the expected text.
    EXPECT_EQ(CreateRollIndexLinks(s, html, 1, 3, 24),
              QStringLiteral("Products  <a href=\"index.html\">1-10</a>&nbsp; 11-20  "
                             "<a href=\"index2.html\">21-25</a>&nbsp;"));
    EXPECT_EQ(CreateRollIndexLinks(s, html, 2, 3, 24),
              QStringLiteral("Products  <a href=\"index.html\">1-10</a>&nbsp; "
                             "<a href=\"index1.html\">11-20</a>&nbsp; 21-25 "));
    // A single page has nowhere to link to, so even the label is left out.
    EXPECT_EQ(CreateRollIndexLinks(s, html, 0, 1, 9), QString());
    // A last index of 20 means 21 products. The third page holds just one, and its label still has
    // the form of a range, 21-21.
    EXPECT_TRUE(
        CreateRollIndexLinks(s, html, 0, 3, 20).endsWith(QStringLiteral(">21-21</a>&nbsp;")));
}

// Empty, blank, non-numeric, zero and negative sizes all have to end at the same 30. A size of 0
// taken literally would leave no product on a page and no usable divisor for the page count.
TEST(RangeLinks, AnUnsetPageSizeCountsThirtyAPage) {
    // The pages hold what the writer puts on them; their labels say so.
    for (const char* size : {"", " ", "none", "0", "-5"}) {
        Settings s = settings::factorySettings();
        s.set(keys::prefs::spanpop, QString::fromLatin1(size));
        EXPECT_EQ(productsPerPage(s), 30) << size;
        // A last index of 34 means 35 products: 30 on the first page and 31-35 on the second.
        EXPECT_EQ(CreateRollIndexLinks(s, QStringLiteral(".html"), 0, 2, 34),
                  QStringLiteral("Products 1-30 <a href=\"index1.html\">31-35</a>&nbsp;"))
            << size;
        EXPECT_EQ(CreateRollIndexLinks(s, QStringLiteral(".html"), 1, 2, 34),
                  QStringLiteral("Products  <a href=\"index.html\">1-30</a>&nbsp; 31-35 "))
            << size;
    }
    Settings s = settings::factorySettings();
    // Blanks around a number are ignored, so this is 12 and not the fallback of 30.
    s.set(keys::prefs::spanpop, QStringLiteral(" 12 "));
    EXPECT_EQ(productsPerPage(s), 12);
    EXPECT_TRUE(CreateRollIndexLinks(s, QStringLiteral(".html"), 0, 3, 30)
                    .startsWith(QStringLiteral("Products 1-12 <a href=\"index1.html\">13-24</a>")));
}

// The label before the page links is a plain word: what the merchant types
// shows as typed on the order and the album pages, and cannot swallow the
// links after it.
TEST(RangeLinks, TheLabelShowsAsTypedBeforeTheLinks) {
    // The unclosed tag and the comment opening are the cases that could hide the links from the
    // browser. The quotes, the ampersand and the accented letter check that the rest of the label
    // is written as references too.
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"Pages <b", "Pages &lt;b"},
        {"Kid's \"new\" & more", "Kid&#39;s &quot;new&quot; &amp; more"},
        {"Seiten <!--", "Seiten &lt;!--"},
        {"Caf\u00e9", "Caf&#233;"},
    };
    for (const auto& c : cases) {
        Settings s = settings::factorySettings();
        s.set(keys::prefs::spanpop, QStringLiteral("10"));
        s.set(keys::prefs::ProductSpanningText, QString::fromUtf8(c.label));
        const QString shown = QString::fromUtf8(c.shown);
        const QString html = QStringLiteral(".html");
        EXPECT_EQ(CreateRollIndexLinks(s, html, 0, 2, 14),
                  shown + QStringLiteral(" 1-10 <a href=\"index1.html\">11-15</a>&nbsp;"))
            << c.label;
        // The album links use the same label but take the page count before the current page, the
        // reverse of the order page's links above.
        EXPECT_EQ(CreateIndexLinks(s, html, 2, 1),
                  QStringLiteral("<a href=\"albums.html\">Previous</a> \r ") + shown +
                      QStringLiteral(" <a href=\"albums.html\">1</a> \r 2 "))
            << c.label;
    }
}

// The first page has no Previous and the last no Next. The page shown is a bare number, and
// Previous from the second page leads to albums.html, the unnumbered name of the first. Spaces
// inside the tags are compared as well.
TEST(AlbumLinks, ThreePages) {
    const Settings s = settings::factorySettings();
    const QString cr = QStringLiteral("\r");
    const QString html = QStringLiteral(".html");
    EXPECT_EQ(CreateIndexLinks(s, html, 3, 0),
              QStringLiteral("Products 1  <a href=\"albums1.html\" >2</a> ") + cr +
                  QStringLiteral(" <a href=\"albums2.html\" >3</a> ") + cr +
                  QStringLiteral("<a href=\"albums1.html\" >Next</a> ") + cr);
    EXPECT_EQ(CreateIndexLinks(s, html, 3, 1),
              QStringLiteral("<a href=\"albums.html\">Previous</a> ") + cr +
                  QStringLiteral(" Products <a href=\"albums.html\">1</a> ") + cr +
                  QStringLiteral(" 2  <a href=\"albums2.html\" >3</a> ") + cr +
                  QStringLiteral("<a href=\"albums2.html\" >Next</a> ") + cr);
    EXPECT_EQ(CreateIndexLinks(s, html, 3, 2),
              QStringLiteral("<a href=\"albums1.html\">Previous</a> ") + cr +
                  QStringLiteral(" Products <a href=\"albums.html\">1</a> ") + cr +
                  QStringLiteral(" <a href=\"albums1.html\" >2</a> ") + cr + QStringLiteral(" 3 "));
}

// Pictures a page that are no whole number of rows are rounded down to
// whole rows, so every page link names a page that is written.
TEST(AlbumPages, PicturesAPageAreWholeRows) {
    struct Case {
        int pictures;
        QString row;
        int expected;
    };
    // 10 pictures in rows of 4 become 8, and 12 in rows of 5 become 10. Fewer than one row is
    // raised to a full one, so 3 becomes 4 and a page is never empty. A row length of 0 cannot be
    // divided by and leaves the 8 as it is.
    const Case cases[] = {{32, "4", 32}, {10, "4", 8}, {3, "4", 4},
                          {12, "5", 10}, {7, "1", 7},  {8, "0", 8}};
    Settings s = settings::factorySettings();
    for (const Case& c : cases) {
        s.set(keys::prefs::NumberAlbumImg, c.pictures);
        s.set(keys::prefs::RowPop, c.row);
        EXPECT_EQ(picturesPerAlbumPage(s), c.expected) << c.pictures << " " << qPrintable(c.row);
    }
}

// One function writes the title row of three tables. They share the product, description, cost,
// quantity and total columns, and differ in the row above them and in the delete column.
TEST(TableHeads, CartAndOrderFormHeads) {
    Settings s = settings::factorySettings();
    s.set(keys::shoppingcart::searchbox, true);
    // The attribute text is pasted into each cell as it stands, so its trailing space is what
    // separates it from the next attribute.
    const QString t = QStringLiteral("bgcolor=\"#c7c7c7\" ");
    const QString cr = QStringLiteral("\r");
    const QString viewCart = cartTableHeads(s, CheckoutTable::ViewCart, t, cr);
    const QString checkout = cartTableHeads(s, CheckoutTable::Checkout, t, cr);
    const QString orderForm = cartTableHeads(s, CheckoutTable::OrderForm, t, cr);
    // The view-cart table starts with an extra row across all six columns. The checkout table goes
    // straight to the titles, even with the search box switched on.
    EXPECT_TRUE(viewCart.startsWith(QStringLiteral("<tr><td ") + t +
                                    QStringLiteral(" align=\"right\" colspan=\"6\">\r")));
    EXPECT_TRUE(
        checkout.startsWith(QStringLiteral("<tr> \r<td ") + t + QStringLiteral("> <b> Product")));
    EXPECT_TRUE(viewCart.contains(QStringLiteral(" <b> Delete </b>")));
    EXPECT_TRUE(checkout.contains(QStringLiteral(" <b> Delete </b>")));
    // The order form lists what has been ordered, so it has no delete column, and no cell that
    // spans six columns either.
    EXPECT_FALSE(orderForm.contains(QStringLiteral("Delete")));
    EXPECT_FALSE(orderForm.contains(QStringLiteral("colspan=\"6\"")));
    // The whole row is spelled out once, which fixes the order of the columns and the places of
    // the carriage returns. The looser checks around it could not notice two columns changing
    // places.
    EXPECT_EQ(checkout, QStringLiteral("<tr> \r<td ") + t +
                            QStringLiteral("> <b> Product </b></td>\r<td ") + t +
                            QStringLiteral("> <b>Description</b></td>\r<td ") + t +
                            QStringLiteral(" align = center><b> Cost </b>\r</td><td ") + t +
                            QStringLiteral(" align = center><b> Quantity </b>\r</td><td ") + t +
                            QStringLiteral(" align = center> <b> Total Cost </b>\r</td>\r<td ") +
                            t + QStringLiteral(" align = center> <b> Delete </b>\r</td>\r</tr>\r"));
    s.set(keys::shoppingcart::FinalAlignleft, true);
    // Without the product column the description spans two, which keeps the number of columns
    // equal to that of the rows below.
    s.set(keys::shoppingcart::CartProductID, false);
    const QString left = cartTableHeads(s, CheckoutTable::OrderForm, t, {});
    EXPECT_TRUE(
        left.contains(QStringLiteral("<td ") + t + QStringLiteral(" align=left> <b> Total Cost")));
    EXPECT_TRUE(left.contains(QStringLiteral(" colspan=\"2\" > <b>Description</b>")));
}

// The comment and delete titles are the merchant's words in the title row,
// encoded as the other titles of that row are: characters outside ASCII as
// references, a typed line break as one.
TEST(TableHeads, CommentAndDeleteTitlesAreEncodedAsTheOtherTitles) {
    Settings s = settings::factorySettings();
    s.set(keys::prefs::Comments, true);
    // Holds a Windows line end, a letter outside ASCII and quotation marks. The carriage return
    // and line feed together must give one <BR>, the ü becomes &#252;, and the quotes stay, as
    // they do no harm in element text.
    s.set(keys::shoppingcart::CommentsText, QStringLiteral("Notiz\r\n f\u00fcr \"Sie\""));
    s.set(keys::ShoppingcartBackend::DeleteTitle, QStringLiteral("L\u00f6schen"));
    const QString t = QStringLiteral("bgcolor=\"#c7c7c7\" ");
    for (const CheckoutTable table :
         {CheckoutTable::ViewCart, CheckoutTable::Checkout, CheckoutTable::OrderForm}) {
        const QString heads = cartTableHeads(s, table, t, QStringLiteral("\r"));
        EXPECT_TRUE(heads.contains(QStringLiteral("<b>Notiz<BR> f&#252;r \"Sie\"</b>")))
            << qPrintable(heads);
        EXPECT_FALSE(heads.contains(QStringLiteral("\u00fc")));
        // Compares two truth values, so one line demands the delete title in the first two tables
        // and forbids it in the order form.
        EXPECT_EQ(heads.contains(QStringLiteral(" <b> L&#246;schen </b>")),
                  table != CheckoutTable::OrderForm)
            << qPrintable(heads);
        EXPECT_FALSE(heads.contains(QStringLiteral("\u00f6")));
    }
}

// The settings that change the number of columns, the page count that decides whether there is a
// range row, and the exact text the head must begin with.
struct HeadCase {
    bool indship, comments;
    int pageCount;
    QString start;
};

// The order page head: the hint and home cells span n + 1 and n columns,
// the range row n + 3, where n counts the columns after the first three.
TEST(TableHeads, OrderPageHead) {
    // Here n is 2 with both extra columns off and 4 with both on. The hint cell thus spans 3 or 5,
    // the range row 5 or 7. With one page the head begins with the hint, with several pages the
    // range row comes first.
    const HeadCase cases[] = {
        {false, false, 1, " <tr class=\"TopicLine\"> <td colspan=\"3\">Click"},
        {false, false, 3, " <tr class=\"TopicLine\"> <td colspan=\"5\"> Products 1-10 "},
        {true, true, 1, " <tr class=\"TopicLine\"> <td colspan=\"5\">Click"},
        {true, true, 3, " <tr class=\"TopicLine\"> <td colspan=\"7\"> Products 1-10 "},
    };
    for (const HeadCase& h : cases) {
        Settings s = settings::factorySettings();
        // Ten products a page and a last index of 24 give the range label 1-10 expected in the
        // table above.
        s.set(keys::prefs::spanpop, QStringLiteral("10"));
        s.set(keys::prefs::indship, h.indship);
        s.set(keys::prefs::Comments, h.comments);
        pages::PageFrame frame;
        frame.suffix = QStringLiteral(".html");
        const buttons::ButtonSettings b = buttons::readButtonSettings(s, {});
        CategoryState category;
        Furniture furniture;
        const QString head = orderTableHeads({s, frame, b, pages::readCartTable(s)}, category,
                                             furniture, 0, h.pageCount, 24);
        EXPECT_TRUE(head.startsWith(h.start)) << qPrintable(head);
        // The cases switch the two extra columns together, so indship alone tells n here: 4 or 2.
        // A case with just one of them would need a different sum.
        const QString home = QStringLiteral("<td colspan=\"%1\"><INPUT").arg(h.indship ? 4 : 2);
        EXPECT_TRUE(head.contains(home)) << qPrintable(head);
        EXPECT_EQ(head.contains(QStringLiteral("<b>Comments</b>")), h.comments);
        // With a range row on top, the hint moves to a second row of its own but keeps its span of
        // n + 1.
        if (h.pageCount > 1) {
            EXPECT_TRUE(head.contains(
                QStringLiteral("</td></tr><tr>\r<td colspan=\"%1\">Click").arg(h.indship ? 5 : 3)));
        }
    }
}

// With Google Checkout every row brings a form of its own; no row may stand
// inside another form, so the search box brings its own small form and the
// page has no form around the table.
TEST(OrderPage, NoRowFormInsideTheSearchForm) {
    // HTML does not allow a form within a form: a browser drops the inner opening tag, and the
    // inner closing tag then ends the outer form. The buy-now buttons would stop working without
    // any visible error.
    Settings s = settings::factorySettings();
    s.set(keys::shoppingcart::searchbox, true);
    s.set(keys::shoppingcart::bevelGoogle, true);
    pages::PageFrame frame;
    frame.suffix = QStringLiteral(".html");
    const buttons::ButtonSettings b = buttons::readButtonSettings(s, {});
    CategoryState category;
    PageState page;
    page.slice = {product(QStringLiteral("a.jpg"), QStringLiteral("1"))};
    page.options = decodeOptions(s, page.slice);
    Furniture furniture;
    const QString text =
        orderPage({s, frame, b, pages::readCartTable(s)}, category, page, furniture, {}, {}, 1, 0);
    EXPECT_FALSE(text.contains(QStringLiteral("<form name=\"form\"")));
    const QString search =
        QStringLiteral("<form name=\"search\" method=\"get\" action=\"search.html\">");
    // The test stops here if the search form is missing, since the positions worked out below
    // would mean nothing.
    ASSERT_TRUE(text.contains(search));
    // The closing tag is looked for from the search form's own start, so an earlier one cannot be
    // taken for it. If there is none, the result is -1 and the comparison fails.
    const qsizetype open = text.indexOf(search);
    EXPECT_LT(open, text.indexOf(QStringLiteral("</form>"), open));
    // Equal counts show that each opened form is closed, the search form and the row's form alike.
    EXPECT_EQ(text.count(QStringLiteral("<form")), text.count(QStringLiteral("</form>")));
    // Without Google Checkout the page's form is the search form.
    s.set(keys::shoppingcart::bevelGoogle, false);
    const QString cookieCart =
        orderPage({s, frame, b, pages::readCartTable(s)}, category, page, furniture, {}, {}, 1, 0);
    EXPECT_TRUE(cookieCart.contains(
        QStringLiteral("<form name=\"form\" id=\"form\" method=\"get\"  action=\"search.html\">")));
    // The cookie cart's rows bring no form, so the one around the page is the only opening tag.
    EXPECT_EQ(cookieCart.count(QStringLiteral("<form")), 1);
}

// The last argument is the thickness of the frame. The top piece is as wide as the picture and 12
// high, the side piece 12 wide and as high as the picture, so that the pieces meet at the corners.
TEST(PictureFrame, PiecesAroundThePicture) {
    const QString framed =
        CreatePictureFrame(QStringLiteral("images/rose.jpg"), 300, 200, 1, {}, 12);
    EXPECT_TRUE(framed.contains(QStringLiteral(
        "<img src=\"../images/FR_t.gif\" width=\"300\" height=\"12\" border=\"0\">")));
    EXPECT_TRUE(framed.contains(QStringLiteral(
        "<img src=\"../images/FR_l.gif\" width=\"12\" height=\"200\" border=\"0\">")));
    EXPECT_TRUE(
        framed.contains(QStringLiteral("<img src=\"../images/rose.jpg\" width=\"300\" "
                                       "height=\"200\" alt=\"images/rose.jpg\" border=\"0\">")));
    // An empty link address means no anchor at all, rather than one with an empty target.
    EXPECT_FALSE(framed.contains(QStringLiteral("<a ")));
    // The fourth argument decides the image paths: with 1 they climb out of a subfolder through
    // ../, with 2 they start at the page's own folder. The corner piece is inside the link too, so
    // a click on the frame works like one on the picture.
    const QString linked = CreatePictureFrame(QStringLiteral("thumbnails/rose.jpg"), 30, 20, 2,
                                              QStringLiteral("pages/p001.html"), 12);
    EXPECT_TRUE(linked.contains(
        QStringLiteral("<td nowrap><a href=\"pages/p001.html\"><img src=\"images/FR_tl.gif\"")));
    EXPECT_TRUE(linked.contains(QStringLiteral("</a></td>")));
}

} // namespace
} // namespace merxly::site::category

namespace merxly::site::category {
namespace {

// The cart shows a product's thumbnail in front of its description; a
// product without a picture has none, so its description goes without one.
TEST(CartDescription, OnlyAProductWithAPictureShowsItsThumbnail) {
    Settings s = settings::factorySettings();
    s.set(keys::shoppingcart::ShowImageinCart, true);
    // The description is percent-encoded, so the check looks for the encoded form of an img tag
    // whose path is ../cat2/thumbnails/rose. The 2 in the folder name is the last argument given.
    const QString withPicture = cartDescription(s, QStringLiteral("rose.jpg"),
                                                QStringLiteral("Small"), {}, QStringLiteral("2"));
    EXPECT_TRUE(
        withPicture.startsWith(QStringLiteral("%3Cimg%20src%3D%22..%2Fcat2%2Fthumbnails%2Frose")))
        << qPrintable(withPicture);
    // The setting is still on, so the final false alone, meaning no picture, has to keep the
    // thumbnail out. The name must remain in the description.
    const QString without = cartDescription(s, QStringLiteral("Scarf"), QStringLiteral("Small"), {},
                                            QStringLiteral("2"), false);
    EXPECT_FALSE(without.contains(QStringLiteral("img"))) << qPrintable(without);
    EXPECT_TRUE(without.contains(QStringLiteral("Scarf")));
}

} // namespace
} // namespace merxly::site::category
