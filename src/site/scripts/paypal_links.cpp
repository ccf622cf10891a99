/*
 * Builds the PayPal cart links as HTML from the settings, stores them in three settings, and hands
 * them out again with empty ones rebuilt. The account, the return and logo URLs and the currency
 * pass through payPalLinkText before they enter the onclick script string, while custom button
 * images go through the attribute escape. The two add-to-cart halves work only when joined: the
 * first opens the tag and the script string, and the second closes both.
 */
#include "site/scripts/paypal_links.h"

#include "settings/keys/methods/paypal.h"
#include "settings/keys/ordering/order_texts.h"
#include "site/escape/escape.h"

#include <utility>

namespace merxly::site::scripts {
namespace {

using settings::Settings;

const QString kCr = QStringLiteral("\r");
// Ends the URL string, adds the window's name and features, and closes the opening tag. What
// stands before it must therefore still be inside the first argument of window.open.
const QString kPopup =
    QStringLiteral("','cartwin','width=600,height=400,scrollbars,location,resizable,status');\">");

// A setting's text with its first `from` replaced by `to`, then made safe for
// the script string.
QString firstReplaced(const QString& text, QChar from, const QString& to) {
    QString out = text;
    const qsizetype at = out.indexOf(from);
    if (at >= 0)
        out.replace(at, 1, to);
    return payPalLinkText(out);
}

// Also closes the link, so it must follow the opening tag that kPopup completes.
QString customImage(const QString& url) {
    return QStringLiteral("<img src=\"") + escape::attribute(url) +
           QStringLiteral("\" border=\"0\" ></a>");
}

QString webSite() {
    return QString::fromUtf16(kPayPalHost);
}

} // namespace

// Works character by character, so "a'b" gives "a%27b". The percent sign passes as it is, which
// keeps a "%40" already in the text from turning into "%2540".
QString payPalLinkText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("%22");
            break;
        case u'\'':
            out += QStringLiteral("%27");
            break;
        case u'<':
            out += QStringLiteral("%3C");
            break;
        case u'>':
            out += QStringLiteral("%3E");
            break;
        case u'\\':
            out += QStringLiteral("%5C");
            break;
        case u'\r':
            out += QStringLiteral("%0D");
            break;
        case u'\n':
            out += QStringLiteral("%0A");
            break;
        default:
            out += c;
        }
    }
    return out;
}

PayPalFragments buildPayPalFragments(const Settings& s) {
    const QString account =
        firstReplaced(s.get(keys::prefs::PayEmail), u'@', QStringLiteral("%40"));
    PayPalFragments f;

    f.viewCart = QStringLiteral("<a href=\"#\" onClick=\"window.open('https://") + webSite() +
                 QStringLiteral("/cart/display=1&business=") + account + kPopup + kCr;
    switch (s.get(keys::prefs::PayVCSelect)) {
    case 0:
        f.viewCart += QStringLiteral("<img src=\"https://") + webSite() +
                      QStringLiteral("/images/view_cart.gif\" border=\"0\" ></a>");
        break;
    case 1:
        f.viewCart += QStringLiteral("<img src=\"https://") + webSite() +
                      QStringLiteral("/images/view_cart_02.gif\" border=\"0\" ></a>");
        break;
    case 2:
        f.viewCart += customImage(s.get(keys::prefs::PayVCField));
        break;
    default:
        break;
    }

    f.addFirst = QStringLiteral("<a href=\"#\" onclick=\"window.open('https://") + webSite() +
                 QStringLiteral("/cart/add=1&business=") + account + QStringLiteral("&item_name=");

    // An empty logo or return URL leaves out its whole parameter. The currency is always added, so
    // this half starts with "&" even when both are empty.
    const QString image = s.get(keys::prefs::PayimageURL);
    if (!image.isEmpty())
        f.addSecond +=
            QStringLiteral("&image_url=") + firstReplaced(image, u':', QStringLiteral("%3A"));
    const QString back = s.get(keys::prefs::PayReturnURL);
    if (!back.isEmpty())
        f.addSecond +=
            QStringLiteral("&return=") + firstReplaced(back, u':', QStringLiteral("%3A"));
    f.addSecond += QStringLiteral("&currency_code=") +
                   payPalLinkText(s.get(keys::shoppingcart::PayCurrency)) + kPopup + kCr;
    static const char* const buttons[] = {"sc-but-01.gif", "sc-but-02.gif", "sc-but-03.gif",
                                          "x-click-but22.gif"};
    const qint32 choice = s.get(keys::prefs::PayWASelect);
    // The range test guards the index into the four button names: 0 gives "sc-but-01.gif" and 3
    // gives "x-click-but22.gif". Choice 4 takes the merchant's own image.
    if (choice >= 0 && choice <= 3)
        f.addSecond += QStringLiteral("<img src=\"http://") + QString::fromUtf16(kPayPalImageHost) +
                       QStringLiteral("/images/") + QLatin1String(buttons[choice]) +
                       QStringLiteral("\" border=\"0\" ></a>");
    else if (choice == 4)
        f.addSecond += customImage(s.get(keys::prefs::PayWAField));
    return f;
}

// Builds only when at least one fragment is empty, and leaves the settings untouched.
PayPalFragments pastedPayPalFragments(const Settings& s) {
    PayPalFragments f{s.get(keys::prefs::PayVC), s.get(keys::prefs::PayWA1),
                      s.get(keys::prefs::PayWA2)};
    if (f.viewCart.isEmpty() || f.addFirst.isEmpty() || f.addSecond.isEmpty()) {
        const PayPalFragments built = buildPayPalFragments(s);
        // The pairs hold pointers, so the assignment reaches f although each pair is copied. Each
        // fragment is judged alone: a filled one stays while an empty neighbour is replaced.
        for (auto [pasted, made] :
             {std::pair{&f.viewCart, &built.viewCart}, std::pair{&f.addFirst, &built.addFirst},
              std::pair{&f.addSecond, &built.addSecond}}) {
            if (pasted->isEmpty())
                *pasted = *made;
        }
    }
    return f;
}

// Overwrites all three settings, including a link made elsewhere, where pastedPayPalFragments
// would keep it. The build reads the current settings, so the account must be stored beforehand.
void storePayPalFragments(Settings& settings) {
    const PayPalFragments f = buildPayPalFragments(settings);
    settings.set(keys::prefs::PayVC, f.viewCart);
    settings.set(keys::prefs::PayWA1, f.addFirst);
    settings.set(keys::prefs::PayWA2, f.addSecond);
}

} // namespace merxly::site::scripts
