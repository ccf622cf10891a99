/*
 * Builds the opening body tag of each kind of category page from the settings, and merges a custom
 * template's own body tag with the page's start-up script. buildBodyTags() works out from the
 * order method which pages call initValues() and passes that to bodyTag(), the one place where the
 * attributes are put together. CreateBodyCustom() works on text alone: it takes a tag already
 * generated as its fallback and reads no settings.
 */
#include "site/pages/body_tags.h"

#include "base/xml_element.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/title_colour.h"
#include "site/escape/escape.h"

#include <QFileInfo>
#include <QRegularExpression>

using merxly::base::kCr;
using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

// The value ^!^! counts as no colour, just as an empty one does.
bool colourIsSet(const QString& colour) {
    return !colour.isEmpty() && colour != u"^!^!";
}

QString bodyTag(const Settings& s, const char* className, const QString& backgroundPrefix,
                bool onload) {
    QString tag = QStringLiteral("<body   class=\"") + QLatin1String(className) +
                  QStringLiteral("\" bgcolor=\"#") +
                  escape::attribute(s.get(keys::prefs::BGColor)) + QStringLiteral("\" text=\"#") +
                  escape::attribute(s.get(keys::prefs::TextPrefColor)) + u'"';
    const QString background = s.get(keys::prefs::BGIMagePath);
    // Only the file name survives: C:/pics/back.gif with the prefix ../ becomes ../back.gif.
    if (!background.isEmpty())
        tag += QStringLiteral(" background=\"") + backgroundPrefix +
               escape::attribute(QFileInfo(background).fileName()) + u'"';
    const std::pair<Key<QString>, const char*> links[] = {{keys::prefs::LinkColor, " link=\"#"},
                                                          {keys::prefs::VLinkColor, " vlink=\"#"},
                                                          {keys::prefs::ALinkColor, " Alink=\"#"}};
    // A link colour that is not set leaves its attribute out, while bgcolor and text above are
    // written whatever their value.
    for (const auto& [key, attribute] : links) {
        const QString colour = s.get(key);
        if (colourIsSet(colour))
            tag += QLatin1String(attribute) + escape::attribute(colour) + u'"';
    }
    if (onload)
        tag += QStringLiteral(" onload=\"initValues();\"");
    return tag + u'>' + kCr;
}

} // namespace

BodyTags buildBodyTags(const Settings& s) {
    const bool payPal = s.get(keys::prefs::BevelPayPal);
    const bool google = s.get(keys::shoppingcart::bevelGoogle);
    BodyTags tags;
    // The cart script defines initValues() on exactly these pages.
    tags.orderOnload = !payPal && !google;
    // Google rules out both kinds of page. With PayPal on and Google off, PayPalAlt2 brings the
    // call back on product pages but not on order pages.
    tags.productOnload = !google && (!payPal || s.get(keys::shoppingcart::PayPalAlt2));
    const QString up = QStringLiteral("../");
    tags.order = bodyTag(s, "htmlbody", {}, tags.orderOnload);
    tags.product = bodyTag(s, "Bodyindividual", up, tags.productOnload);
    tags.noJs[0] = bodyTag(s, "BodyNoJS", {}, false);
    tags.noJs[1] = bodyTag(s, "BodyNoJS", up, false);
    return tags;
}

QString CreateBodyCustom(const QString& body2, const QString& script, const QString& generated) {
    // The same match as the one createbodycustom1() takes out of the piece.
    static const QRegularExpression bodyTag(QStringLiteral("<body[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Without a match captured() is empty, which leads to the fallback below.
    QString tag = bodyTag.match(body2).captured();
    tag.remove(QStringLiteral("<!--MerxBody -->"));
    if (tag.isEmpty())
        return generated;
    const QString onload = QStringLiteral("onload=\"");
    // The script goes in front of what the template runs: onload="a()" with the script b();
    // becomes onload="b();a()".
    const qsizetype at = tag.indexOf(onload, 0, Qt::CaseInsensitive);
    if (at >= 0)
        return tag.left(at + onload.size()) + script + tag.mid(at + onload.size());
    // The template's attributes follow the new onload attribute.
    const qsizetype open = tag.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
    // The 5 skips the characters of <body, so <body text="x"> keeps its text attribute after the
    // new onload.
    return QStringLiteral("<body onload=\"") + script + u'"' + tag.mid(open + 5);
}

} // namespace merxly::site::pages
