#include "site/scripts/search_list.h"

#include "base/text_clamp.h"
#include "base/text_helpers.h"
#include "base/xml_element.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/file_names.h"
#include "site/escape/escape.h"
#include "site/templates/template_renderer.h"

#include <QUrl>

using merxly::base::kCr;
using merxly::model::Project;
using merxly::model::Roll;
using merxly::settings::Settings;

namespace merxly::site::scripts {
namespace {

// Blanks and everything else printable in ASCII stay readable, so the
// search page can find the visitor's words in the text; the double quote,
// the backslash, "%", control characters and everything outside ASCII are
// percent-encoded (UTF-8 bytes), so a "%20" typed into a text stays "%2520".
QString percentEncoded(const QString& text) {
    static const QByteArray readable = QByteArrayLiteral(" !#$&'()*+,-./:;<=>?@[]^_`{|}~");
    return QString::fromLatin1(QUrl::toPercentEncoding(text, readable));
}

QString cleaned(const QString& text, bool dropEveryLineEnd) {
    // The encoding below keeps a quote from ending the script's string; a
    // backslash before it would be shown with it.
    QString result = base::text::trim(text);
    result.remove(kCr);
    if (dropEveryLineEnd) {
        result.remove(u'\r');
        result.remove(u'\n');
    }
    return percentEncoded(result);
}

} // namespace

QString titleText(const QString& shortDescription) {
    return cleaned(shortDescription, true);
}

QString descriptionText(const QString& longDescription) {
    return cleaned(longDescription, false);
}

QString JSCreateSearchList(const Project& project) {
    const Settings& settings = project.settings;
    const bool imageNames = settings.get(keys::shoppingcart::UseImageasFileName);
    const QString suffix = settings.get(keys::prefs::filesuffix);
    const TemplateText entry = loadTemplate(QStringLiteral("search-list-entry.js"));

    QString entries;
    int count = 0;
    for (int category = 0; category < project.RollList.size(); ++category) {
        const Roll& roll = *project.RollList.at(category);
        for (int product = 0; product < roll.Rollcontents.size(); ++product) {
            // The product page's name, encoded as the order pages encode
            // their links to it.
            const QString page = escape::urlLinkName(base::MakeIndividualPageName(
                roll.Rollcontents.at(product), product, imageNames, suffix, -1));
            entries +=
                render(
                    QStringLiteral("search-list-entry.js"), entry.text,
                    {{QStringLiteral("number"), QString::number(++count)},
                     {QStringLiteral("title"), titleText(roll.RollSDesc.value(product))},
                     {QStringLiteral("description"), descriptionText(roll.Rolldesc.value(product))},
                     {QStringLiteral("link"), QStringLiteral("../cat") + QString::number(category) +
                                                  QStringLiteral("/pages/") + page}})
                    .text;
        }
    }
    return renderTemplate(QStringLiteral("search-list.js"),
                          {{QStringLiteral("count"), QString::number(count)}})
               .text +
           entries;
}

} // namespace merxly::site::scripts
