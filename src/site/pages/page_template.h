#pragma once

#include "settings/settings.h"

#include <QString>

namespace merxly::site::pages {

// The template every page is built on when the user has none of their own.
// It has no opening body tag: the generated body tag supplies it.
QString builtInTemplate();

// A template cut at its six marker comments ("<!--MerxTitle", "<!--MerxHead",
// "<!--MerxBody", "<!--MerxHeader", "<!--MerxTable", "<!--MerxFooter", each
// up to the comment's "-->"), named by the settings that hold the pieces.
struct TemplatePieces {
    QString body1; // up to the title marker
    QString body7; // title marker to head marker
    QString body2; // head marker to body marker
    QString body3; // body marker to header marker
    QString body4; // header marker to table marker
    QString body5; // table marker to footer marker
    QString body6; // after the footer marker
};

// Cuts the text at the markers in their fixed order, each cut working on
// what the one before left. A missing marker gives an empty piece.
TemplatePieces cutTemplate(const QString& text);

// Cuts the built-in template (prefs.BasicBox on) or the file at
// prefs.CustomPathField into prefs.body1 to prefs.body7. When neither
// prefs.body1 nor prefs.body2 gets any text (no such file, an empty file, no
// markers) the next load is made to take the built-in template
// (prefs.CustomPathField emptied, prefs.BasicBox on) and the message naming
// the markers is returned; a file that cannot be read, or is no regular
// file of sensible size (a pipe, a device), leaves every piece and setting
// as it was and returns "An Error occured in Load Custom" with the reason.
// Returns nothing when the template was cut.
QString loadCustom(Settings& settings);

// What one page puts into the open slots of the page skeleton.
struct PageParts {
    // Folder levels below the category folder: 0 for a page in it, 1 for a
    // page in its "pages" sub-folder. Chooses the style-sheet link, the
    // include paths and the logo bar.
    int depth = 0;
    QString title;
    QString ownHead;         // the page's own head material (scripts)
    QString bodyTag;         // prefs.bodyField, or the product pages' own
    QString headerAdditions; // after the above text, inside its wrapper
    QString content;
};

// Joins a page from the template pieces, the page furniture held in the
// settings and the page's own parts, in the order every page shares.
QString joinPage(const Settings& settings, const PageParts& parts);

} // namespace merxly::site::pages
