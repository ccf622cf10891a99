/*
 * Checks the pieces of HTML a merchant pastes into a page of their own to sell one item. An Item
 * passes checkItem first, because its number becomes part of a form name; then one of three makers
 * turns it into a snippet: builtInSnippets for the program's own cart, payPalBody for PayPal links
 * and googleSnippets for Google Checkout. Most expectations are whole strings compared byte for
 * byte, so blanks, quotes and carriage returns count. The helpers at the top give a plain item and
 * plain settings, which a test changes in the one respect it is about.
 */
#include "site/adhoc/snippets.h"

#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/ordering/order_texts.h"
#include "site/checkout/google_checkout_form.h"

#include <gtest/gtest.h>

namespace merxly::site::adhoc {
namespace {

using buttons::ButtonSettings;

ButtonSettings formButtons() {
    ButtonSettings s;
    s.theme = buttons::kFormButtons;
    s.textAddToCart = QStringLiteral("Add to cart");
    return s;
}

// With visitorCost the cost becomes the start value of an input field, and the script reads the
// price from that field when the button is pressed.
Item mug(bool visitorCost = false) {
    Item item;
    item.name = QStringLiteral("Mug");
    item.number = QStringLiteral("12");
    item.cost = QStringLiteral("5");
    item.shipping = QStringLiteral("0");
    item.visitorCost = visitorCost;
    return item;
}

// The item's name, number and amount go between the two halves. There they stand inside the
// single-quoted string of window.open, which the second half closes, and that string stands inside
// a double-quoted attribute, so neither kind of quote may appear unencoded.
const QString kWa1 = QStringLiteral("<a href=\"#\" onclick=\"window.open('https://www.paypal.com/"
                                    "cart/add=1&business=me%40shop.example&item_name=");
const QString kWa2 = QStringLiteral(
    "&currency_code=USD','cartwin','width=600,height=400,scrollbars,location,resizable,"
    "status');\">\r<img src=\"http://images.paypal.com/images/sc-but-01.gif\" border=\"0\" ></a>");

// The PayPal settings that give the two halves above.
settings::Settings payPalSettings() {
    settings::Settings s;
    s.set(keys::prefs::PayEmail, QStringLiteral("me@shop.example"));
    s.set(keys::shoppingcart::PayCurrency, QStringLiteral("USD"));
    s.set(keys::prefs::PayWASelect, 0);
    return s;
}

// The name is checked before the number: with both empty, the problem is the name. Blanks around a
// good name are accepted, but a name or number made of blanks counts as empty. Among the refused
// numbers is "x" with an e acute, so a letter outside ASCII does not pass as a letter.
TEST(AdHocSnippets, ItemsNeedANameAndANumberThatCanNameAForm) {
    using Field = ItemProblem::Field;
    const QString nameMessage = QStringLiteral("Please enter a name for the item to add");
    const QString numberMessage =
        QStringLiteral("Please enter a cart number for the item to add (must be unique)");
    const struct {
        const char* name;
        const char* number;
        // No value means that checkItem accepts the item.
        std::optional<Field> field;
        // Picks between the two messages a number can get: true for the one that asks for a
        // number, false for the one about its characters.
        bool emptyMessage;
    } cases[] = {
        {"Mug", "12", std::nullopt, false},    {" Mug ", "A_7b", std::nullopt, false},
        {"   ", "12", Field::Name, true},      {"", "", Field::Name, true},
        {"Mug", " ", Field::Number, true},     {"Mug", "1 2", Field::Number, false},
        {"Mug", "12'", Field::Number, false},  {"Mug", "a-b", Field::Number, false},
        {"Mug", "12.5", Field::Number, false}, {"Mug", "x\xc3\xa9", Field::Number, false},
        {"Mug", "\">", Field::Number, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.number);
        Item item;
        item.name = QString::fromUtf8(c.name);
        item.number = QString::fromUtf8(c.number);
        const std::optional<ItemProblem> problem = checkItem(item);
        // Both sides must agree before either optional is dereferenced below.
        ASSERT_EQ(problem.has_value(), c.field.has_value());
        if (!problem)
            continue;
        EXPECT_EQ(problem->field, *c.field);
        const QString expected =
            c.emptyMessage ? (*c.field == Field::Name ? nameMessage : numberMessage)
                           : QStringLiteral("The cart number may hold only letters, digits and "
                                            "\"_\" (no blanks): it names the item's form in "
                                            "the page.");
        EXPECT_EQ(problem->message, expected);
    }
}

// In the second case the cost is no quoted text but the expression
// document.addToCart12.costs.value. It works because the form is named "addToCart" plus the item's
// number and its field is named "costs"; if one of these names changes, the arguments must change
// with it.
TEST(AdHocSnippets, BuiltInCartBodyByteForByte) {
    const QString script = QStringLiteral("<script>cart</script>");
    const struct {
        const char* what;
        Item item;
        QString arguments;
        QString body;
    } cases[] = {
        {"fixed cost", mug(), "'12','Mug', '1','5','0'",
         "<form name=\"addToCart12\" id=\"addToCart12\"><input  id=\"#a12\" "
         "onClick=\"setCookie('12','Mug', '1','5','0');return false;\" type=button "
         "value=\"Add to cart\"></form>"},
        {"visitor's cost", mug(true), "'12','Mug', '1',document.addToCart12.costs.value,'0'",
         "<form name=\"addToCart12\" id=\"addToCart12\"><input name=\"costs\" value=\"5\">"
         "<input  id=\"#a12\" onClick=\"setCookie('12','Mug', '1',document.addToCart12.costs."
         "value,'0');return false;\" type=button value=\"Add to cart\"></form>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(addToCartArguments(c.item), c.arguments);
        const Snippets s = builtInSnippets(formButtons(), c.item, script);
        EXPECT_EQ(s.head, script);
        EXPECT_EQ(s.body, c.body);
        EXPECT_FALSE(s.body.contains(u'\r'));
        EXPECT_FALSE(s.image);
    }
}

// The number the cart carries: signed only where the order scripts can
// check the line, and then with the price and shipping the button adds.
// The signatures were made apart from this program (openssl dgst -sha256
// -hmac KEY over "number\nname\ncost\nshipping").
TEST(AdHocSnippets, ACartNumberIsSignedOnlyWhereTheServerCanCheckIt) {
    const auto item = [](const char* name, const char* cost, const char* shipping,
                         bool visitorCost = false) {
        Item made = mug(visitorCost);
        made.number = QStringLiteral("A_1");
        made.name = QString::fromUtf8(name);
        made.cost = QString::fromUtf8(cost);
        made.shipping = QString::fromUtf8(shipping);
        return made;
    };
    const struct {
        const char* what;
        Item item;
        QString key;
        // A signed number is the plain number, cost, shipping and signature joined with "|". A
        // refused one stays the bare "A_1". The amounts must be in one plain form: "05", "5,50",
        // "$5" and "5 " are all refused.
        QString number;
        bool refused;
    } cases[] = {
        {"signed", item("Caf\xc3\xa9 \"x\" </script>", "12.50", "-1"), "site-key",
         "A_1|12.50|-1|49b41c9144f9d0c02c7c598dcdd1c7e723164bf8bbf3ab41ff8ec7d5dcb8a08f", false},
        {"no key", item("Mug", "5", "0"), QString(), "A_1", true},
        {"the visitor's price", item("Mug", "5", "0", true), "site-key", "A_1", true},
        {"a currency sign", item("Mug", "$5", "0"), "site-key", "A_1", true},
        {"a decimal comma", item("Mug", "5,50", "0"), "site-key", "A_1", true},
        {"a leading zero", item("Mug", "05", "0"), "site-key", "A_1", true},
        {"blank shipping", item("Mug", "5", ""), "site-key", "A_1", true},
        {"a blank after the cost", item("Mug", "5 ", "0"), "site-key", "A_1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cartNumber(c.item, c.key), c.number);
        EXPECT_EQ(!unsignedReason(c.item, c.key).isEmpty(), c.refused);
        const Snippets s = builtInSnippets(formButtons(), c.item, {}, c.key);
        // The quote and comma after the number show that nothing was added to an unsigned one.
        EXPECT_TRUE(s.body.contains(u"setCookie('" + c.number + u"','")) << s.body.toStdString();
        // The reason for leaving a number unsigned reaches the caller as the only message, and a
        // signed number brings none.
        EXPECT_EQ(s.messages,
                  c.refused ? QStringList{unsignedReason(c.item, c.key)} : QStringList{});
    }
}

TEST(AdHocSnippets, HostileNamesStayInsideTheirScriptStringAndAttribute) {
    Item item = mug();
    item.name = QStringLiteral("Tom's \"big\" </script> mug\\");
    item.shipping = QStringLiteral("1'");
    // Two layers of escaping, script first and HTML second. The quote in "Tom's" becomes \' for
    // the script and then \&#39; for the attribute. The browser undoes the HTML layer first, so
    // the script still sees \' and its string goes on. In the other order the quote would reach
    // the script bare and end the string.
    EXPECT_EQ(addToCartArguments(item),
              "'12','Tom\\&#39;s \\&quot;big\\&quot; &lt;\\/script&gt; mug\\\\', '1','5',"
              "'1\\&#39;'");
    const Snippets s = builtInSnippets(formButtons(), item, {});
    // The attribute holds no quote of its own kind, and the page no tag end.
    const QString attribute = s.body.section(u'"', 7, 7);
    EXPECT_TRUE(attribute.startsWith(u"setCookie(")) << attribute.toStdString();
    EXPECT_TRUE(attribute.endsWith(u"');return false;")) << attribute.toStdString();
    EXPECT_FALSE(s.body.contains(u"</script"));

    item.visitorCost = true;
    item.cost = QStringLiteral("5\"><b>");
    // The start value of the cost field is no script, so it gets the HTML layer alone.
    EXPECT_TRUE(builtInSnippets(formButtons(), item, {})
                    .body.contains(u"<input name=\"costs\" value=\"5&quot;&gt;&lt;b&gt;\">"));
}

TEST(AdHocSnippets, ImageThemeButtonNamesItsImage) {
    ButtonSettings s = formButtons();
    s.theme = 3;
    s.themeFolder = QStringLiteral("/app/buttons/cart3");
    const Snippets snippets = builtInSnippets(s, mug(), {});
    ASSERT_TRUE(snippets.image);
    EXPECT_EQ(snippets.image->fileName, buttons::builtInFileName(buttons::Kind::AddToCart));
    // The src is the bare file name, so the picture has to lie in the same folder as the page.
    EXPECT_TRUE(snippets.body.contains(u"<img src=\"" + snippets.image->fileName + u'"'));
}

// PayPal gets name, blank and number as one item name. For " Big Mug " and "B_12" this gives
// "+Big+Mug++B_12", where the double plus is the name's last blank and the joining one. A real
// plus sign must become %2B, or it would read as a blank. For the visitor's cost the script string
// is closed, the field's value added and the string opened again.
TEST(AdHocSnippets, PayPalBodyByteForByte) {
    const settings::Settings s = payPalSettings();
    Item spaced = mug();
    spaced.name = QStringLiteral(" Big Mug ");
    spaced.number = QStringLiteral("B_12");
    Item hostile = mug();
    hostile.name = QStringLiteral("Tom's \"big\" mug\\ #1&2 +50%");
    const struct {
        const char* what;
        Item item;
        QString body;
    } cases[] = {
        {"fixed cost", mug(), "\r" + kWa1 + "Mug+12&amount=5" + kWa2 + "\r"},
        {"visitor's cost", mug(true),
         "\r<form name=\"addToCart12\" id=\"addToCart12\"><input name=\"costs\" value=\"5\">" +
             kWa1 + "Mug+12&amount='+document.addToCart12.costs.value+'" + kWa2 + "</form>\r"},
        // Blanks become "+", those at the ends too.
        {"blanks", spaced, "\r" + kWa1 + "+Big+Mug++B_12&amount=5" + kWa2 + "\r"},
        {"hostile name", hostile,
         "\r" + kWa1 + "Tom%27s+%22big%22+mug%5C+%231%262+%2B50%25+12&amount=5" + kWa2 + "\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(payPalBody(s, c.item), c.body);
    }
    // Without stored halves another account gives another link; halves the
    // project holds (a sandbox link) are pasted as they are, each on its own.
    settings::Settings other = s;
    other.set(keys::prefs::PayEmail, QStringLiteral("you@shop.example"));
    EXPECT_TRUE(payPalBody(other, mug()).contains(QStringLiteral("&business=you%40shop.example&")));
    const QString sandbox = QStringLiteral("<a "
                                           "href=\"https://www.sandbox.paypal.com/cgi-bin/"
                                           "webscr?cmd=_cart&add=1&business=t@x&item_name=");
    // With the first half stored alone, the second is still built from the settings.
    other.set(keys::prefs::PayWA1, sandbox);
    EXPECT_EQ(payPalBody(other, mug()), "\r" + sandbox + "Mug+12&amount=5" + kWa2 + "\r");
    other.set(keys::prefs::PayWA2, QStringLiteral("\">Buy</a>"));
    EXPECT_EQ(payPalBody(other, mug()), "\r" + sandbox + "Mug+12&amount=5\">Buy</a>\r");
}

TEST(AdHocSnippets, GoogleFormEmptiesTheHeadAndIgnoresTheVisitorCost) {
    settings::Settings s;
    s.set(keys::shoppingcart::GoogleID, QStringLiteral("1234"));
    s.set(keys::shoppingcart::GoogleKey, QStringLiteral("secret"));
    const Snippets snippets = googleSnippets(s, mug(true));
    EXPECT_EQ(snippets.head, QString());
    // The name is passed twice and the item's number not at all. The price stays the item's own
    // "5" although the item asks for the visitor's cost.
    EXPECT_EQ(snippets.body, checkout::CreateGoogleCartButton("1234", "secret", "Mug", "Mug", "5"));
}

TEST(AdHocSnippets, SamplePageLines) {
    // These lines end in LF, unlike the snippets, which use CR. The blank after the title counts
    // too.
    EXPECT_EQ(samplePage("<script>h</script>", "5", "<form>b</form>"),
              "<html><head><title>Demo ad hoc</title> \n"
              "<script>h</script></head>\n"
              "<body>\n"
              "My Product || Costs 5   <br> <form>b</form>\n"
              "<BR>\n"
              "<BR>\n"
              "<b>Note that you also need to copy the other files that are in the samples "
              "folder for the ad hoc cart to work</B><BR>\n"
              "</body></html>\n");
}

} // namespace
} // namespace merxly::site::adhoc
