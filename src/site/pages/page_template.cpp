#include "site/pages/page_template.h"

#include "base/text_clamp.h"
#include "base/xml_element.h"
#include "site/templates/template_renderer.h"

#include <QRegularExpression>
#include <QStringList>

using merxly::base::kCr;

namespace merxly::site::pages {
namespace {

// One cut: the piece before the marker whose keyword is `keyword`; `rest`
// continues after the marker's "-->". A marker written with blanks between
// "<!--" and its keyword, as editors that tidy comments write it, is cut
// at its own ends, so that no character of the template around it is lost.
// Otherwise the positions are worked out exactly as templates have always
// been cut, so other odd markers (another comment just before, a missing
// keyword) cut as they always did.
QString cut(QString& rest, const QString& keyword) {
    const qsizetype p = base::text::inStr(rest, keyword, Qt::CaseInsensitive);
    if (p > 0) {
        const qsizetype at = p - 1; // where the keyword starts
        qsizetype open = at;
        while (open > 0 && (rest[open - 1] == u' ' || rest[open - 1] == u'\t'))
            --open;
        const qsizetype close = rest.indexOf(QStringLiteral("-->"), at);
        if (open < at && open >= 4 && QStringView(rest).sliced(open - 4, 4) == u"<!--" &&
            close >= 0) {
            const QString piece = rest.left(open - 4);
            rest = rest.mid(close + 3);
            return piece;
        }
    }
    const qsizetype a = base::text::inStr(p - 18, rest, QStringLiteral("<!--"), Qt::CaseSensitive);
    const qsizetype b = base::text::inStr(p, rest, QStringLiteral("-->"), Qt::CaseSensitive);
    const QString piece = base::text::left(rest, p - 5);
    rest = base::text::right(rest, rest.size() - piece.size() - (b - a + 3));
    return piece;
}

} // namespace

QString builtInTemplate() {
    return loadTemplate(QStringLiteral("page.html")).text;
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

QString userTemplateForPages(const QString& text) {
    static const QRegularExpression charset(
        QStringLiteral("(<meta\\b[^>]*?\\bcharset\\s*=\\s*[\"']?)[^\\s\"';/>]+"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = text;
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

} // namespace merxly::site::pages
