/*
 * Turns one item into text a merchant can paste: a button for the built-in cart, a PayPal link or
 * a Google Checkout form, plus a sample page around the snippets. For the built-in cart,
 * cartNumber signs the item when it can, addToCartArguments puts the result into the setCookie
 * call, and builtInSnippets wraps the button in a form. unsignedReason uses the same test as the
 * signing, so message and number agree. The item's number is pasted as it is into script names
 * that begin with document.addToCart, so an item has to pass checkItem before it reaches the other
 * functions.
 */
#include "site/adhoc/snippets.h"

#include "base/text_clamp.h"
#include "base/xml_element.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/page/file_names.h"
#include "site/cart/cart_script.h"
#include "site/cartpages/cart_pages.h"
#include "site/checkout/google_checkout_form.h"
#include "site/escape/escape.h"
#include "site/scripts/paypal_links.h"
#include "site/templates/template_renderer.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

using merxly::base::kCr;

namespace merxly::site::adhoc {
namespace {

// A quoted setCookie argument inside the button's double-quoted attribute:
// first a script string, then an attribute value, so neither a quote nor
// "</script>" in the merchant's text ends anything early.
QString argument(const QString& text) {
    // The browser undoes the attribute escaping first and only then does the script see the
    // string, so the two steps must run in this order.
    return escape::attribute(escape::jsString(text));
}

// The snippet's form, named after the item number so that a page can
// carry several, with the field of the cost the visitor types.
QString itemForm(const Item& item, const QString& inside) {
    return fill(QStringLiteral("buttons/adhoc-form.html"),
                {.texts = {{QStringLiteral("number"), item.number},
                           {QStringLiteral("cost"), item.cost}},
                 .flags = {{QStringLiteral("visitorCost"), item.visitorCost}},
                 .fragments = {{QStringLiteral("inside"), generated(inside)}}})
        .text();
}

// A PayPal query value: blanks as "+", the rest percent-encoded so that it
// stays inside the link's script string and PayPal reads the text as typed
// (a "+" of the text's own included).
QString payPalValue(const QString& text) {
    // Split before encoding, or each blank would be percent-encoded too; two blanks in a row leave
    // an empty word between them and so come out as "++".
    QStringList words = text.split(u' ');
    for (QString& word : words)
        word = escape::urlValueInScript(word);
    return words.join(u'+');
}

// A cost as the order scripts read a signed one: a plain decimal number.
bool plainNumber(const QString& text) {
    // The whole text must match: 0, 12.50 and -3 do, while 012, .5, 12. and an empty text do not.
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("-?(0|[1-9][0-9]*)(\\.[0-9]+)?")));
    return number.match(text).hasMatch();
}

bool signable(const Item& item) {
    return !item.visitorCost && plainNumber(item.cost) && plainNumber(item.shipping);
}

} // namespace

QString cartNumber(const Item& item, const QString& secret) {
    if (secret.isEmpty() || !signable(item))
        return item.number;
    // Cost and shipping are signed as typed, so 12.5 and 12.50 give different signatures. The line
    // feeds keep the fields apart: number 1 with name 23 differs from number 12 with name 3.
    const QByteArray message =
        (item.number + u'\n' + item.name + u'\n' + item.cost + u'\n' + item.shipping).toUtf8();
    const QByteArray signature =
        QMessageAuthenticationCode::hash(message, secret.toUtf8(), QCryptographicHash::Sha256);
    // The hash is 32 bytes, so the signature adds 64 hex digits. Number A1 at 12.50 with shipping
    // 0 begins A1|12.50|0| and the name, though signed, is not repeated here.
    return item.number + u'|' + item.cost + u'|' + item.shipping + u'|' +
           QString::fromLatin1(signature.toHex());
}

QString unsignedReason(const Item& item, const QString& secret) {
    // The exact opposite of the early return in cartNumber: the reason is empty just when the
    // number is signed.
    if (!secret.isEmpty() && signable(item))
        return {};
    QString reason = QStringLiteral("The site's order form will refuse this item: ");
    if (item.visitorCost)
        return reason + QStringLiteral("the shop's server cannot check a price the visitor types.");
    if (secret.isEmpty())
        return reason + QStringLiteral("the project has no key to sign it with.");
    // With a key and a fixed cost, signable can have failed only on one of the two numbers.
    return reason + QStringLiteral("its cost and shipping must be plain numbers, such as 12.50.");
}

std::optional<ItemProblem> checkItem(const Item& item) {
    if (base::text::trim(item.name).isEmpty())
        return ItemProblem{ItemProblem::Field::Name,
                           QStringLiteral("Please enter a name for the item to add")};
    if (base::text::trim(item.number).isEmpty())
        return ItemProblem{
            ItemProblem::Field::Number,
            QStringLiteral("Please enter a cart number for the item to add (must be unique)")};
    static const QRegularExpression scriptName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!scriptName.match(item.number).hasMatch())
        return ItemProblem{ItemProblem::Field::Number,
                           QStringLiteral("The cart number may hold only letters, digits and "
                                          "\"_\" (no blanks): it names the item's form in the "
                                          "page.")};
    return std::nullopt;
}

QString addToCartArguments(const Item& item, const QString& secret) {
    // Each piece closes the quote that the one before it opened. Number A1, name Mug, cost 5 and
    // shipping 0 without a key give 'A1','Mug', '1','5','0'; with visitorCost the fourth argument
    // is the bare expression document.addToCartA1.costs.value, which the browser reads at the
    // click.
    QString list =
        u'\'' + argument(cartNumber(item, secret)) + QStringLiteral("','") + argument(item.name);
    if (item.visitorCost)
        list += QStringLiteral("', '1',document.addToCart") + item.number +
                QStringLiteral(".costs.value,'");
    else
        list += QStringLiteral("', '1','") + argument(item.cost) + QStringLiteral("','");
    return list + argument(item.shipping) + u'\'';
}

QString cartScript(const settings::Settings& settings) {
    return cartpages::JSSetCookieandRedirect(cart::readCartScriptSettings(settings), true,
                                             settings.get(keys::prefs::filesuffix));
}

Snippets builtInSnippets(const buttons::ButtonSettings& buttons, const Item& item,
                         const QString& cartScript, const QString& secret) {
    // Depth 0 gives the image no "../", so the page looks for a copied image in its own folder.
    const buttons::Button button =
        buttons::ButtonAddToCartCreate(buttons, addToCartArguments(item, secret), 0, item.number);
    Snippets snippets;
    snippets.head = cartScript;
    snippets.body = itemForm(item, button.text);
    snippets.image = button.image;
    snippets.messages = button.messages;
    if (const QString reason = unsignedReason(item, secret); !reason.isEmpty())
        snippets.messages.append(reason);
    return snippets;
}

QString payPalBody(const settings::Settings& settings, const Item& item) {
    const scripts::PayPalFragments links = scripts::pastedPayPalFragments(settings);
    QString link = links.addFirst + payPalValue(item.name) + u'+' + payPalValue(item.number);
    // The script string is closed, the field's value added and the string opened again, so the
    // amount is taken from the form when the link is used.
    if (item.visitorCost)
        link += QStringLiteral("&amount='+document.addToCart") + item.number +
                QStringLiteral(".costs.value+'");
    else
        link += QStringLiteral("&amount=") + payPalValue(item.cost);
    link += links.addSecond;
    // The form is needed only where the link reads the cost field; with a fixed cost the link
    // stands alone.
    return kCr + (item.visitorCost ? itemForm(item, link) : link) + kCr;
}

Snippets googleSnippets(const settings::Settings& settings, const Item& item) {
    Snippets snippets;
    // An empty string, not an absent value: a head text already there is cleared instead of kept.
    snippets.head = QString();
    snippets.body = checkout::CreateGoogleCartButton(settings.get(keys::shoppingcart::GoogleID),
                                                     settings.get(keys::shoppingcart::GoogleKey),
                                                     item.name, item.name, item.cost);
    return snippets;
}

QString samplePage(const QString& head, const QString& cost, const QString& body) {
    // The cost is plain text and is escaped; head and body are markup and go in unchanged.
    const QStringList lines{
        QStringLiteral("<html><head><title>Demo ad hoc</title> "),
        head + QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("My Product || Costs ") + escape::html(cost) + QStringLiteral("   <br> ") +
            body,
        QStringLiteral("<BR>"),
        QStringLiteral("<BR>"),
        QStringLiteral("<b>Note that you also need to copy the other files that are in the "
                       "samples folder for the ad hoc cart to work</B><BR>"),
        QStringLiteral("</body></html>"),
    };
    return lines.join(u'\n') + u'\n';
}

} // namespace merxly::site::adhoc
