#pragma once

#include <QByteArray>
#include <QString>

// The buy-now form that sends one product straight to Google Checkout: a
// cart of one item in the service's XML, in Base64, and its signature made
// with the merchant's key. Only the signature reaches the page; the key
// itself is never written into any published file.
namespace merxly::site::checkout {

// The cart document, each line ended by CR LF and one empty line after the
// last. Name, description and price are XML character data ("&", "<", ">"
// escaped); the price is written as given.
QString CreateGoogleCartPlaintext(const QString& name, const QString& description,
                                  const QString& price);

// The cart's UTF-8 bytes in Base64, broken into lines of 76 characters
// joined by CR.
QString CreateGoogleCartxml(const QString& name, const QString& description, const QString& price);

// The Base64 of the HMAC-SHA1 of the text's UTF-8 bytes under the key (as
// stored, taken as UTF-8): 28 characters on one line.
QString CreateGoogleSignaturexml(const QString& key, const QString& text);

// The whole form, each line ended by CR. merchantId and merchantKey are
// shoppingcart.GoogleID and shoppingcart.GoogleKey.
QString CreateGoogleCartButton(const QString& merchantId, const QString& merchantKey,
                               const QString& name, const QString& description,
                               const QString& price);

} // namespace merxly::site::checkout
