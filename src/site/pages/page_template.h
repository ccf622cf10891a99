#pragma once

#include <QString>

namespace merxly::site::pages {

// The template every page is built on when the user has none of their own
// (the template file "page.html"). It has no opening body tag: the
// generated body tag supplies it.
QString builtInTemplate();

// A template cut at its six marker comments ("<!--MerxTitle", "<!--MerxHead",
// "<!--MerxBody", "<!--MerxHeader", "<!--MerxTable", "<!--MerxFooter", each
// up to the comment's "-->"), named by the order in which pages join them.
struct TemplatePieces {
    QString body1; // up to the title marker
    QString body7; // title marker to head marker
    QString body2; // head marker to body marker
    QString body3; // body marker to header marker
    QString body4; // header marker to table marker
    QString body5; // table marker to footer marker
    QString body6; // after the footer marker

    // Neither the first nor the third piece got any text: no file, an empty
    // file or no markers.
    bool lacksMarkers() const { return body1.isEmpty() && body2.isEmpty(); }
};

// Cuts the text at the markers in their fixed order, each cut working on
// what the one before left. A missing marker gives an empty piece.
TemplatePieces cutTemplate(const QString& text);

// The user's template text as the pages carry it: the pages are written as
// UTF-8, so a character set that a meta tag declares is made to say so.
QString userTemplateForPages(const QString& text);

// The message for a template whose pieces lack the markers, naming them.
QString missingMarkersMessage();

} // namespace merxly::site::pages
