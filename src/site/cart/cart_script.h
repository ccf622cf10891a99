#pragma once

#include "settings/settings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The cookie cart that the order and product pages carry: its variables, the
// reader and writers of the cart cookie, the totals, and the page scripts
// that restore a page's rows from the cart. Every function returns script
// text whose lines end with a carriage return; only the product page's
// block carries its own script tags.
namespace merxly::site::cart {

// Everything the cart scripts paste, read from the settings in one place.
// Read it after the run's preparation has set the default shipping cost
// and the currency sign for the page.
struct CartScriptSettings {
    QString cookieName;                // shoppingcart.CookieName; also a script variable
    QString cookiePath;                // shoppingcart.CookiePath, for every cart cookie
    QString defaultShippingCost;       // prefs.DefaultShippingCost, "999" marks zero shipping
    QString taxRegion;                 // shoppingcart.SalesExemptDefaultValue
    bool processFee = false;           // shoppingcart.ProcessFee
    QString processFeeAmount;          // shoppingcart.ProcessFeeAmt
    bool comments = false;             // prefs.Comments: a sixth field a cart line
    bool singleOptionPulldown = false; // shoppingcart.SingleOptionPulldown
    QString dollars;                   // prefs.dollars; only "$" is shown before amounts
    bool shippingPerItem = false;      // prefs.indship
    bool showItemCount = false;        // ShoppingcartBackend.ShowNumberOfItemsInCart
    int quantityControl = 0;           // prefs.PopupMenu1
    // prefs.BevelPayPal or shoppingcart.bevelGoogle: the pay service keeps
    // the cart, so the pages carry no cookie cart.
    bool payServiceCart = false;
    QStringList commonOptionCosts; // shoppingcart.fCostField(0 .. 29)
};
CartScriptSettings readCartScriptSettings(const settings::Settings& settings);

// A cookie closes before its name and value together pass this many bytes,
// and a cart keeps within this many cookies.
inline constexpr int kChunkLimit = 3800;
inline constexpr int kMaxChunks = 2;

// One selected cost option of a product: its unit cost as the merchant
// typed it, and its option number (0 .. 29 the common options, 30 .. 35
// the product's own).
struct OptionRow {
    QString cost;
    int optionNumber = 0;
};

// A product of the page as the cart scripts see it: its option rows, in
// option order (none when no cost option is selected).
struct CartProduct {
    QList<OptionRow> rows;
};

// The category writer's two counters, which name a page's option rows: the
// cart item number of the next row and the running product number in the
// rows' field names. They live for the publish run; the page scripts read
// them as the rows of the page will use them.
struct OptionNumbering {
    qint32 TempStartNumber = 0;
    qint32 CurrentOptionNum = 0;
};

// The expression that reads the quantity control "Option" + optionId: its
// value for a text box (quantityControl 4), otherwise its selected entry's.
QString SetSCQuantity(const QString& optionId, int quantityControl);

// The expression for the unit cost of the chosen entry of a cost pull-down,
// whose entries' values end in " @ ", the currency sign and the cost: the
// text after the last " @ " with the sign skipped, whatever its length.
QString pulldownCost(const QString& pulldownField, const CartScriptSettings& settings);

// The global cart variables, one statement a line.
QString JSInitVariables(const CartScriptSettings& settings);
// getallCookie(): the cart's value joined from its chunks, or "". With it
// cartKey(renew, store): the cart's order key, kept in the cookie named
// like the cart with "Key" added, which the cart writers renew when the
// cart's lines change; and the two helpers it reads the stored cart with.
QString JSGetAllCookie(const CartScriptSettings& settings);
// setCookie(...): adds or updates a cart line and writes the cart. insert
// is a chain of "if (...){...}" clauses each followed by "else ", run for
// an item already in the cart; singleOK marks a product page.
QString JSSetCookie(const CartScriptSettings& settings, const QString& insert, bool singleOK);
// WriteCookie(): writes the cart variables into the cookies as they stand.
QString JSWriteCookie(const CartScriptSettings& settings);
// ExpireCart(): removes the cart cookie, every chunk and the cart's order
// key, for emptying a cart.
QString JSExpireCart(const CartScriptSettings& settings);
// Calculate(): the shipping and order totals; insert runs once a cart line
// with the line's index in i; countItems shows the item count.
QString JSCalculate(const CartScriptSettings& settings, const QString& insert, bool countItems);
// round(number): an amount rounded to cents, with two decimals.
QString JSRound();
// couponExpired(expiry): whether a coupon's expiry day has ended in the
// shopper's own time zone.
QString JSCouponExpired();
// OpenIn(NewLocation): opens an address in the same window.
QString JSOpenIn();
// SAB(): copies each billing address field into its shipping field, for the
// fields (1 Name to 8 Fax) offered in both blocks; `both[k - 1]` says whether
// field k is. Points the page's "f" at the order form.
QString JSsameasbill(const std::array<bool, 8>& both);
QString JSsameasbill(const settings::Settings& settings);
// createRequestObject(): reads the "keywords" of the page's query and, with
// `search`, has the page search for them; without a query it has the page
// write its search form.
QString JScreateRequestObject(bool search);

// The cart script of an order page listing `products`, without script
// tags, and the counters after the page's rows.
struct PageCartScript {
    QString text;
    OptionNumbering next;
};
PageCartScript CreateJSCookieMain(const CartScriptSettings& settings,
                                  const QList<CartProduct>& products, OptionNumbering numbering);

// The script block, tags included, of the product page of products[index],
// with `numbering` as the counters stand for that product's first row (on a
// pull-down, its entries are numbered from TempStartNumber + 1, as its add
// call numbers them). Empty when there is no such product.
QString CreateJSCookieInd(const CartScriptSettings& settings, const QList<CartProduct>& products,
                          int index, OptionNumbering numbering);

} // namespace merxly::site::cart
