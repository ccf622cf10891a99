/*
 * Names the eight pieces of a picture frame and writes the HTML that lays them around a picture.
 * The framed picture is one table cell holding three lines of images: corners and top edge, the
 * picture between its side edges, corners and bottom edge. CreatePictureFrame finds the pieces
 * under the names frameCopyName gives, so the copies in the category's "images" folder must carry
 * those names.
 */
#include "site/category/picture_frame.h"

#include "site/category/category_state.h"
#include "site/escape/escape.h"

#include <QStringList>

namespace merxly::site::category {

const QStringList& framePieces() {
    static const QStringList pieces = {
        QStringLiteral("tl"), QStringLiteral("t"),  QStringLiteral("tr"), QStringLiteral("l"),
        QStringLiteral("r"),  QStringLiteral("bl"), QStringLiteral("b"),  QStringLiteral("br")};
    return pieces;
}

QString frameSourceName(int set, const QString& piece) {
    return QStringLiteral("f") + QString::number(set) + QStringLiteral("_") + piece +
           QStringLiteral(".gif");
}

QString frameCopyName(const QString& piece) {
    return QStringLiteral("FR_") + piece + QStringLiteral(".gif");
}

QString CreatePictureFrame(const QString& src, int w, int h, int depth, const QString& link,
                           int thickness) {
    // Depths other than 1 get no prefix.
    const QString p = depth == 1 ? QStringLiteral("../") : QString();
    const QString t = QString::number(thickness);
    // A null width or alt leaves its attribute out, which is what the {} arguments below rely on;
    // an empty but non-null alt would still be written. Height follows the test on width, so the
    // two are passed together.
    const auto img = [&](const QString& source, const QString& width, const QString& height,
                         const QString& alt) -> QString {
        QString tag =
            QStringLiteral("<img src=\"") + escape::attribute(source) + QStringLiteral("\"");
        if (!width.isNull())
            tag += QStringLiteral(" width=\"") + width + QStringLiteral("\" height=\"") + height +
                   QStringLiteral("\"");
        if (!alt.isNull())
            tag += QStringLiteral(" alt=\"") + escape::attribute(alt) + QStringLiteral("\"");
        return tag + QStringLiteral(" border=\"0\">");
    };
    const auto piece = [&](const QString& name) -> QString {
        return p + QStringLiteral("images/") + frameCopyName(name);
    };
    const QString ws = QString::number(w), hs = QString::number(h);
    QString text = QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">") +
                   kCr + QStringLiteral("<tr>") + kCr + QStringLiteral("<td nowrap>");
    if (!link.isEmpty())
        text += QStringLiteral("<a href=\"") + escape::attribute(link) + QStringLiteral("\">");
    // Corners keep their own size while the edges are stretched. For a picture of 200 by 150 and a
    // thickness of 10, the top and bottom edges become 200 by 10 and the side edges 10 by 150. The
    // images follow one another without a blank, because white space between them would show as a
    // gap in the frame.
    text += img(piece(QStringLiteral("tl")), {}, {}, {}) +
            img(piece(QStringLiteral("t")), ws, t, {}) +
            img(piece(QStringLiteral("tr")), {}, {}, {}) + QStringLiteral("<br>");
    text += img(piece(QStringLiteral("l")), t, hs, {}) + img(p + src, ws, hs, src) +
            img(piece(QStringLiteral("r")), t, hs, {}) + QStringLiteral("<br>");
    text += img(piece(QStringLiteral("bl")), {}, {}, {}) +
            img(piece(QStringLiteral("b")), ws, t, {}) +
            img(piece(QStringLiteral("br")), {}, {}, {});
    // Must test the same condition as the opening above, or the anchor is left unbalanced.
    if (!link.isEmpty())
        text += QStringLiteral("</a>");
    return text + QStringLiteral("</td>") + kCr + QStringLiteral("</tr>") + kCr +
           QStringLiteral("</table>") + kCr;
}

} // namespace merxly::site::category
