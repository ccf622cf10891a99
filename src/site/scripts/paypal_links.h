#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::scripts {

// The PayPal cart links the page writers paste as they stand: the whole
// view-cart link, and the add-to-cart link cut in two halves between which
// a writer puts one item's parameters ("item_name" value first).
struct PayPalFragments {
    QString viewCart;  // prefs.PayVC
    QString addFirst;  // prefs.PayWA1, ends with "&item_name="
    QString addSecond; // prefs.PayWA2, starts with "&"
};

// The two hosts the links name: PayPal's web site and its image server.
inline constexpr char16_t kPayPalHost[] = u"www.paypal.com";
inline constexpr char16_t kPayPalImageHost[] = u"images.paypal.com";

// The three fragments from the PayPal settings (account, logo and return
// URLs, currency, button choices).
PayPalFragments buildPayPalFragments(const settings::Settings& settings);

// The fragments the page writers paste: each as the project holds it (a
// sandbox link, a link made elsewhere), and built from the PayPal settings
// only where the project holds it empty (its PayPal dialog was never saved).
PayPalFragments pastedPayPalFragments(const settings::Settings& settings);

// Stores the fragments in their three settings, which the project file
// carries; the windows that save the PayPal account call it right after
// storing it.
void storePayPalFragments(settings::Settings& settings);

// What the links put inside the pop-up's script string: the characters that
// would end the string, the attribute or the tag are percent-encoded (PayPal
// decodes them to the same value); everything else passes as it is.
QString payPalLinkText(const QString& text);

} // namespace merxly::site::scripts
