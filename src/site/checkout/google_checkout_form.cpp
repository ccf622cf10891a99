#include "site/checkout/google_checkout_form.h"

#include "base/xml_element.h"
#include "site/templates/template_renderer.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QStringList>
#include <QUrl>

using merxly::base::kCr;

namespace merxly::site::checkout {

namespace {

const QString kServiceHost = QStringLiteral("checkout.google.com");

} // namespace

QString CreateGoogleCartPlaintext(const QString& name, const QString& description,
                                  const QString& price) {
    // The cart is signed as it is sent, its lines ended by CR LF.
    return fillWithLineEnd(QStringLiteral("checkout/google-cart.xml"),
                           {.texts = {{QStringLiteral("host"), kServiceHost},
                                      {QStringLiteral("price"), price},
                                      {QStringLiteral("name"), name},
                                      {QStringLiteral("description"), description}}},
                           QStringLiteral("\r\n"))
        .text();
}

QString CreateGoogleCartxml(const QString& name, const QString& description, const QString& price) {
    const QString base64 = QString::fromLatin1(
        CreateGoogleCartPlaintext(name, description, price).toUtf8().toBase64());
    QStringList lines;
    for (qsizetype at = 0; at < base64.size(); at += 76)
        lines.append(base64.mid(at, 76));
    return lines.join(kCr);
}

QString CreateGoogleSignaturexml(const QString& key, const QString& text) {
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(text.toUtf8(), key.toUtf8(), QCryptographicHash::Sha1)
            .toBase64());
}

QString CreateGoogleCartButton(const QString& merchantId, const QString& merchantKey,
                               const QString& name, const QString& description,
                               const QString& price) {
    const QString plain = CreateGoogleCartPlaintext(name, description, price);
    // The Base64 cart keeps its line breaks, which the attribute escaper
    // would write as references: it goes through the text escaper, which
    // keeps them and leaves the Base64 alphabet as it is.
    return site::fragment(
        QStringLiteral("checkout/google-buy-form.html"),
        {{QStringLiteral("host"), kServiceHost},
         {QStringLiteral("merchant"), QString::fromLatin1(QUrl::toPercentEncoding(merchantId))},
         {QStringLiteral("cart"), CreateGoogleCartxml(name, description, price)},
         {QStringLiteral("signature"), CreateGoogleSignaturexml(merchantKey, plain)}});
}

} // namespace merxly::site::checkout
