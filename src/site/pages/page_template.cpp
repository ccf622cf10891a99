#include "site/pages/page_template.h"

#include "base/text_clamp.h"
#include "base/xml_element.h"
#include "platform/file_io.h"
#include "site/pages/include_files.h"
#include "site/pages/logo.h"
#include "site/pages/page_head.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace merxly::site::pages {
namespace {

constexpr auto kBasicBox = keys::prefs::BasicBox;
constexpr auto kCustomPath = keys::prefs::CustomPathField;
// Far above any page template; the project names the file, and a device
// such as /dev/zero must not be read into memory.
constexpr qint64 kMaxTemplateBytes = 16 * 1024 * 1024;

// One cut: the piece before the marker whose keyword is `keyword`; `rest`
// continues after the marker's "-->". The positions are worked out exactly
// as templates have always been cut, so odd markers (a blank after "<!--",
// another comment just before, a missing keyword) cut as they always did.
QString cut(QString& rest, const QString& keyword) {
    const qsizetype p = text::inStr(rest, keyword, Qt::CaseInsensitive);
    const qsizetype a = text::inStr(p - 18, rest, QStringLiteral("<!--"), Qt::CaseSensitive);
    const qsizetype b = text::inStr(p, rest, QStringLiteral("-->"), Qt::CaseSensitive);
    const QString piece = text::left(rest, p - 5);
    rest = text::right(rest, rest.size() - piece.size() - (b - a + 3));
    return piece;
}

// The pages are written as UTF-8, so a character set that the user's
// template declares in a meta tag is made to say so too.
QString declareUtf8(const QString& templateText) {
    static const QRegularExpression charset(
        QStringLiteral("(<meta\\b[^>]*?\\bcharset\\s*=\\s*[\"']?)[^\\s\"';/>]+"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = templateText;
    result.replace(charset, QStringLiteral("\\1utf-8"));
    return result;
}

QString missingMarkersMessage() {
    return QStringList{QStringLiteral("Make sure that the following comments are in your "
                                      "custom template"),
                       QStringLiteral("MerxTitle"),
                       QStringLiteral("MerxHead"),
                       QStringLiteral("MerxBody"),
                       QStringLiteral("MerxHeader"),
                       QStringLiteral("MerxTable"),
                       QStringLiteral("MerxFooter"),
                       QStringLiteral("See the Readme for more information."),
                       QStringLiteral("Insert the above tags and choose try again.")}
        .join(kCr);
}

QString piece(const Settings& settings, const Key<QString>& key) {
    return settings.get(key);
}

} // namespace

QString builtInTemplate() {
    return QStringList{
               QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
                              "\"http://www.w3.org/TR/REC-html40/loose.dtd\">"),
               QString(),
               QStringLiteral("<html>"),
               QStringLiteral("<head>"),
               QStringLiteral("<title><!--MerxTitle --></title>"),
               QStringLiteral("<!--MerxHead -->"),
               QStringLiteral("</head>"),
               QStringLiteral("<!--MerxBody  -->"),
               QStringLiteral("<div align=\"center\">"),
               QStringLiteral("<!--MerxHeader-->"),
               QStringLiteral("</div>"),
               QStringLiteral("<br>"),
               QStringLiteral("<!--MerxTable -->"),
               QStringLiteral("<div align=\"center\"> "),
               QStringLiteral("  <!--MerxFooter-->"),
               QStringLiteral("  <p>&nbsp;</p>"),
               QStringLiteral("</div>"),
               QStringLiteral("</body>"),
               QStringLiteral("</html>"),
           }
               .join(kCr) +
           kCr;
}

TemplatePieces cutTemplate(const QString& text) {
    QString rest = text;
    TemplatePieces pieces;
    pieces.body1 = cut(rest, QStringLiteral("MerxTitle"));
    pieces.body7 = cut(rest, QStringLiteral("MerxHead"));
    pieces.body2 = cut(rest, QStringLiteral("MerxBody"));
    pieces.body3 = cut(rest, QStringLiteral("MerxHeader"));
    pieces.body4 = cut(rest, QStringLiteral("MerxTable"));
    pieces.body5 = cut(rest, QStringLiteral("MerxFooter"));
    pieces.body6 = rest;
    return pieces;
}

QString loadCustom(Settings& settings) {
    QString templateText;
    if (settings.get(kBasicBox)) {
        templateText = builtInTemplate();
    } else {
        // A path naming nothing gives no template, which the check below
        // reports; one naming something unreadable is an error of its own.
        const QString path = settings.get(kCustomPath);
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            const platform::ReadResult read = platform::readNamedFile(path, kMaxTemplateBytes);
            if (!read.bytes) {
                return QStringLiteral("An Error occured in Load Custom: ") + path +
                       QStringLiteral(" could not be read: ") + read.error + u'.';
            }
            templateText = declareUtf8(platform::decodeText(*read.bytes));
        }
    }

    const TemplatePieces pieces = cutTemplate(templateText);
    const std::pair<Key<QString>, const QString*> stored[] = {
        {keys::prefs::body1, &pieces.body1}, {keys::prefs::body7, &pieces.body7},
        {keys::prefs::body2, &pieces.body2}, {keys::prefs::body3, &pieces.body3},
        {keys::prefs::body4, &pieces.body4}, {keys::prefs::body5, &pieces.body5},
        {keys::prefs::body6, &pieces.body6}};
    for (const auto& [key, value] : stored)
        settings.set(key, *value);

    if (!pieces.body1.isEmpty() || !pieces.body2.isEmpty())
        return {};
    settings.set(kCustomPath, QString());
    settings.set(kBasicBox, true);
    return missingMarkersMessage();
}

QString joinPage(const Settings& settings, const PageParts& parts) {
    return settings.get(keys::shoppingcart::PreprocessingText) +
           piece(settings, keys::prefs::body1) + parts.title + piece(settings, keys::prefs::body7) +
           piece(settings, keys::prefs::headHTML) + CreateCSSlinkHead(parts.depth) + parts.ownHead +
           createbodycustom1(settings, piece(settings, keys::prefs::body2)) + kCr + parts.bodyTag +
           kCr + piece(settings, keys::prefs::body3) + kCr + piece(settings, keys::prefs::hbody) +
           kCr + includeScriptTag(QStringLiteral("above.js"), parts.depth) + kCr +
           parts.headerAdditions + piece(settings, keys::prefs::hbodyend) +
           piece(settings, keys::prefs::body4) + kCr + parts.content +
           piece(settings, keys::prefs::body5) + kCr + piece(settings, keys::prefs::fbody) + kCr +
           includeScriptTag(QStringLiteral("below.js"), parts.depth) + kCr +
           piece(settings, keys::prefs::fbodyend) + kCr + logoBar(settings, parts.depth) + kCr +
           piece(settings, keys::prefs::body6);
}

} // namespace merxly::site::pages
