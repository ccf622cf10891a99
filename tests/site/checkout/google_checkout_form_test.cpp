#include "site/checkout/google_checkout_form.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace merxly::site::checkout {
namespace {

// The cart text's item lines hold the three values as XML character data,
// the price unchanged, and the text ends with an empty line.
TEST(GoogleCheckoutCart, ItemLinesEscapeMarkupAndKeepThePrice) {
    const QString text =
        CreateGoogleCartPlaintext(QStringLiteral("Tea & Cakes"),
                                  QStringLiteral("<b>Tea</b> & Cakes"), QStringLiteral("12.50"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("/schema/2\">")));
    EXPECT_EQ(lines[6], QStringLiteral("        <unit-price currency=\"USD\">12.50</unit-price>"));
    EXPECT_EQ(lines[7], QStringLiteral("        <item-name>Tea &amp; Cakes</item-name>"));
    EXPECT_EQ(lines[8], QStringLiteral("        <item-description>&lt;b&gt;Tea&lt;/b&gt; &amp; "
                                       "Cakes</item-description>"));
    EXPECT_EQ(lines[15], QStringLiteral("</checkout-shopping-cart>"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</checkout-shopping-cart>\r\n\r\n")));
}

// Only the cart's own lines end in CR LF: a line break in a product's text
// reaches the service as it was typed.
TEST(GoogleCheckoutCart, AValueKeepsItsOwnLineBreaks) {
    const QString text = CreateGoogleCartPlaintext(QStringLiteral("Two\rlines"),
                                                   QStringLiteral("one\ntwo"), QStringLiteral("1"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[7], QStringLiteral("        <item-name>Two\rlines</item-name>"));
    EXPECT_EQ(lines[8], QStringLiteral("        <item-description>one\ntwo</item-description>"));
}

// The published RFC 2202 cases: the signature is the Base64 of HMAC-SHA1.
TEST(GoogleCheckoutCart, SignatureIsTheBase64OfHmacSha1) {
    struct Case {
        QByteArray key;
        QByteArray data;
        QByteArray digestHex;
    };
    const Case cases[] = {
        {QByteArray(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateGoogleSignaturexml(QString::fromLatin1(c.key), QString::fromLatin1(c.data)),
                  QString::fromLatin1(QByteArray::fromHex(c.digestHex).toBase64()))
            << c.data.constData();
    }
}

TEST(GoogleCheckoutCart, Base64LinesHoldTheCartText) {
    const QString name = QStringLiteral("Crème brûlée");
    const QString encoded = CreateGoogleCartxml(name, name, QStringLiteral("3"));
    const QStringList lines = encoded.split(u'\r');
    ASSERT_GT(lines.size(), 1);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 76);
    EXPECT_LE(lines.last().size(), 76);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(lines.join(QString()).toLatin1())),
              CreateGoogleCartPlaintext(name, name, QStringLiteral("3")));
}

// The form carries the cart and its signature; the merchant key itself
// appears nowhere in it, and one changed character changes the signature.
TEST(GoogleCheckoutForm, CarriesCartAndSignatureButNeverTheKey) {
    const QString key = QStringLiteral("SECRET-merchant-key-123");
    const QString form =
        CreateGoogleCartButton(QStringLiteral("1234567890"), key, QStringLiteral("Mug"),
                               QStringLiteral("Mug"), QStringLiteral("9.50"));
    EXPECT_FALSE(form.contains(key));
    const QStringList lines = form.split(u'\r', Qt::SkipEmptyParts);
    EXPECT_EQ(
        lines.first(),
        QStringLiteral("<form action=\"https://checkout.google.com/cws/v2/Merchant/1234567890/"
                       "checkout\" id=\"BB_BuyButtonForm\" method=\"post\" "
                       "name=\"BB_BuyButtonForm\">"));
    EXPECT_EQ(lines.last(), QStringLiteral("</form>"));
    const QString plain = CreateGoogleCartPlaintext(QStringLiteral("Mug"), QStringLiteral("Mug"),
                                                    QStringLiteral("9.50"));
    const QString signature = CreateGoogleSignaturexml(key, plain);
    EXPECT_EQ(signature.size(), 28);
    EXPECT_TRUE(form.contains(QStringLiteral("name=\"signature\" type=\"hidden\" value=\"") +
                              signature + QStringLiteral("\" />")));
    EXPECT_NE(signature,
              CreateGoogleSignaturexml(key, CreateGoogleCartPlaintext(QStringLiteral("Mog"),
                                                                      QStringLiteral("Mug"),
                                                                      QStringLiteral("9.50"))));
    EXPECT_TRUE(form.contains(QStringLiteral("buy.gif?merchant_id=1234567890&amp;w=117")));
    // An empty merchant id leaves its path segment empty, as the service's
    // address then reads.
    EXPECT_TRUE(CreateGoogleCartButton({}, {}, QStringLiteral("a"), QStringLiteral("a"),
                                       QStringLiteral("1"))
                    .contains(QStringLiteral("/Merchant//checkout\"")));
}

} // namespace
} // namespace merxly::site::checkout
