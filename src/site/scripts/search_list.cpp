#include "site/scripts/search_list.h"

#include "base/text_clamp.h"
#include "base/text_helpers.h"
#include "base/xml_element.h"
#include "site/js_literal.h"

#include <QUrl>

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
    QString result = text;
    result.replace(u'"', QStringLiteral("\\\""));
    result = text::trim(result);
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

    QString entries;
    int count = 0;
    for (int category = 0; category < project.RollList.size(); ++category) {
        const Roll& roll = *project.RollList.at(category);
        for (int product = 0; product < roll.Rollcontents.size(); ++product) {
            const QString k = QString::number(++count);
            // The product page's name, encoded as the order pages encode
            // their links to it.
            const QString page = prefs::URLEncode(prefs::MakeIndividualPageName(
                roll.Rollcontents.at(product), product, imageNames, suffix, -1));
            const QString link = QStringLiteral("../cat") + QString::number(category) +
                                 QStringLiteral("/pages/") + page;
            entries += QStringLiteral("title[") + k + QStringLiteral("]=") +
                       jsDoubleQuoted(titleText(roll.RollSDesc.value(product))) +
                       QStringLiteral(";desc[") + k + QStringLiteral("]=") +
                       jsDoubleQuoted(descriptionText(roll.Rolldesc.value(product))) +
                       QStringLiteral(";links[") + k + QStringLiteral("]=") + jsDoubleQuoted(link) +
                       QStringLiteral(";matched[") + k + QStringLiteral("]=0;") + kCr;
        }
    }
    QString text;
    for (const char* line :
         {"title = new Object();", "desc = new Object();", "links= new Object();",
          "matched= new Object();", "keywords= new Object();", "found= new Object();",
          "var temp=0;", "keywords[0]=0", "found[0]=0"})
        text += QString::fromLatin1(line) + kCr;
    text += QStringLiteral("title[0]=") + QString::number(count) + kCr + kCr + kCr;
    return text + entries;
}

} // namespace merxly::site::scripts
