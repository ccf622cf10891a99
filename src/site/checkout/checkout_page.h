#pragma once

#include "settings/settings.h"
#include "site/buttons/cart_buttons.h"
#include "site/pages/page_frame.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The order form page "checkout1" of a category: the cart with its
// discounts, tax, fee, shipping and total, the payment, billing, shipping
// and comment fields, and the form "form77" that hands the order to the
// site's order method. Writing it brings the method's order scripts, the
// category's search page and, with coupons on, the coupon files.
namespace merxly::site::checkout {

// What the page needs besides the settings and the frame.
struct CheckoutInputs {
    // The category's folder below the site's root ("cat0").
    QString categoryFolder;
    // The column-title row of the order table as the category pages make it
    // for the order form (mode 2).
    QString topicsLine;
    // The buttons as the run reads them (theme, captions, images).
    buttons::ButtonSettings buttons;
    // The folder where the coupon window keeps "coupon.php" and
    // "coupon.txt".
    QString couponFolder;
    // The bytes of the coupon window's "coupon.txt", when it is there.
    std::optional<QByteArray> couponList;
};

// One more file of the site, by its path below the site's root: either its
// bytes, or a file to copy (then `bytes` is empty), or a file of an earlier
// publish to take away (`remove`). A copy whose source is missing is
// passed over without a word.
struct CheckoutFile {
    QString path;
    QByteArray bytes;
    QString sourceFile;
    bool remove = false;
};

struct CheckoutPage {
    QString path; // "cat0/checkout1.html", "cat0/checkout1.php", ...
    QString text; // the page, CR line ends
    // The order scripts, the search page and the coupon files, in the
    // order the page brings them.
    QList<CheckoutFile> files;
    // The button images the page refers to, for the category's copies.
    QList<buttons::ImageCopy> buttonImages;
    // What the merchant is told (a button image that cannot be found).
    QStringList problems;
};

// The file name: "checkout1.php" in the POST mode, otherwise "checkout1"
// with the page suffix.
QString checkoutPageName(const settings::Settings& settings, const pages::PageFrame& frame);

// The page's script element, from its opening tag to "</script>".
// `suffix` names the pages beside it: a cart without a shipping method is
// sent back to the shipping-options page "checkout" + suffix to choose one.
QString checkoutScript(const settings::Settings& settings, const QString& suffix);

// The warning a publish shows once when the shipping is charged by a flat
// or tiered cost but no method is offered: such a shop takes its orders
// without shipping. Empty when it does not apply.
QString noShippingMethodWarning(const settings::Settings& settings);

// The server block of "checkout1.php" in the POST mode, "" otherwise.
QString ProcessPOSTData(const settings::Settings& settings);

// Read the settings after the run's preparation (default shipping, the
// currency sign).
CheckoutPage CreateCheckoutPage(const settings::Settings& settings, const pages::PageFrame& frame,
                                const CheckoutInputs& inputs);

} // namespace merxly::site::checkout
