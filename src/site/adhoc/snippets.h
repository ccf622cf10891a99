#pragma once

#include "settings/settings.h"
#include "site/buttons/cart_buttons.h"

#include <QString>
#include <QStringList>
#include <optional>

// The add-to-cart snippets a merchant pastes into pages of their own (a head
// part and a body part), and the small page that shows one working.
namespace merxly::site::adhoc {

// The cart the snippet adds to.
enum class CartKind { BuiltIn, PayPal, Google };

// One item as the merchant typed it.
struct Item {
    QString name;
    QString number;
    QString cost = QStringLiteral("0");
    QString shipping = QStringLiteral("0");
    // The visitor types the cost into the snippet's form (built-in and
    // PayPal carts only).
    bool visitorCost = false;
};

// Why an item cannot be made into a snippet, and the field to correct.
struct ItemProblem {
    enum class Field { Name, Number };
    Field field = Field::Name;
    QString message;
};

// The name and the number must hold more than blanks, tested in that order.
// The number also names the snippet's form and its button in the page's
// script, so it may hold only ASCII letters, digits and "_".
std::optional<ItemProblem> checkItem(const Item& item);

// The item number the cart carries for the item. With the site's ad-hoc key
// (keys::shoppingcart::adhocSecret) and a cost the merchant fixed, it is
// "number|cost|shipping|signature": the order scripts take the line at that
// price only when the signature, an HMAC-SHA256 with the key over number,
// name, cost and shipping (each on a line of its own), is theirs. Without a
// key, with a cost the visitor types, or with a cost or shipping that is no
// plain decimal number (such as "12.50"), it is the number alone, and the
// order scripts refuse the line.
QString cartNumber(const Item& item, const QString& secret);

// Why the order scripts will refuse the item's line, for the merchant; empty
// when they take it.
QString unsignedReason(const Item& item, const QString& secret);

// The argument list of the built-in cart's setCookie call for the item, as
// it stands inside the button's double-quoted onclick attribute: the cart
// number (cartNumber), name, quantity '1', cost (or, with visitorCost, the
// value of the form's "costs" field) and shipping.
QString addToCartArguments(const Item& item, const QString& secret = {});

// A snippet pair. The head is absent where the kind leaves the head text as
// it was (the PayPal link needs no script of its own).
struct Snippets {
    std::optional<QString> head;
    QString body;
    // The add-to-cart image the button shows, beside the page.
    std::optional<buttons::ImageCopy> image;
    // What the merchant is told (a button image that cannot be found).
    QStringList messages;
};

// The built-in cart's script element for the head: it adds one line to the
// cart cookie and opens the cart view page beside the merchant's page.
QString cartScript(const settings::Settings& settings);

// The built-in cart: the add-to-cart button of the current button theme in
// a form named "addToCart" + number, with the cost field when the visitor
// types the cost. `cartScript` is the cart's add-and-redirect script
// element for the head; `secret` the site's ad-hoc key the line is signed
// with. A line the order scripts will refuse is said so in the messages.
Snippets builtInSnippets(const buttons::ButtonSettings& buttons, const Item& item,
                         const QString& cartScript, const QString& secret = {});

// The PayPal add-to-cart link, built on the two halves the project holds
// (site::scripts::pastedPayPalFragments); the item name PayPal shows is the name and the number, a
// blank between. Begins and ends with a carriage return.
QString payPalBody(const settings::Settings& settings, const Item& item);

// The Google Checkout buy-now form of the item (the name is its
// description too); the head is emptied.
Snippets googleSnippets(const settings::Settings& settings, const Item& item);

// The sample page "Sample.html" around the two snippets; each line ends
// with a line feed.
QString samplePage(const QString& head, const QString& cost, const QString& body);

} // namespace merxly::site::adhoc
