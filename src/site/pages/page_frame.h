#pragma once

#include "settings/settings.h"
#include "site/pages/body_tags.h"
#include "site/pages/page_template.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace merxly::site::pages {

// The style wrappers pasted around the above text, the below text and the
// descriptions.
struct TextWrappers {
    QString aboveOpen, aboveClose;
    QString belowOpen, belowClose;
    QString descriptionOpen, descriptionClose;
};

// What every page of one run shares, built once from the settings (and once
// more for a category with its own template or password). Generators read
// it; nothing of it is kept in the settings.
struct PageFrame {
    TemplatePieces pieces;
    // Server code before the first tag of every page (the login check of a
    // category behind a password).
    QString preprocessing;
    QString head;
    // A custom template is in use: its own body tag gives way to the page's.
    bool customTemplate = false;
    // Appended to every page's name: ".html", or ".php" for a site with a
    // password.
    QString suffix;
    QString logoBars[2];
    TextWrappers wrappers;
    // The generated body tags; the ones below give way to the template's
    // own tag when a custom template is in use.
    BodyTags bodyTags;

    // The body tag of the pages that start the cart, of the product pages,
    // and of the pages without cart start-up `depth` levels down.
    QString orderBodyTag() const;
    QString productBodyTag() const;
    QString noJsBodyTag(int depth) const;

    // The logo bar for a page `depth` folder levels below its category
    // folder.
    const QString& logoBar(int depth) const { return logoBars[depth <= 0 ? 0 : 1]; }
};

// The frame and what kept it from being whole.
struct FrameBuild {
    PageFrame frame;
    QStringList problems;
};

// Builds the site's frame from the settings and the pieces of the site's
// template, which the run cut from the template it read.
FrameBuild buildPageFrame(const settings::Settings& settings, const TemplatePieces& pieces);

// The frame of a category with its own template (a path) or password, from
// the site's: the custom template switch on for its body tags, and behind a
// password every page a PHP page that starts with the login check.
PageFrame categoryFrame(const PageFrame& site, const QString& ownTemplate, const QString& password);

// What one page puts into the open places of the page skeleton.
struct PageParts {
    // Folder levels below the category folder: 0 for a page in it, 1 for a
    // page in its "pages" sub-folder. Chooses the style-sheet link, the
    // include paths and the logo bar.
    int depth = 0;
    QString title;
    bool styleSheetLink = true;
    QString ownHead; // the page's own head material (scripts)
    // Between the head's end and the body tag (the thank-you pages' script).
    QString afterHead;
    QString bodyTag;
    QString headerAdditions; // after the above text, inside its wrapper
    QString content;
    // Between the header piece and the table piece, and between the footer
    // piece and the logo bar: by default the wrapped include of the above
    // (below) text; a page that shows them only on request gives its own.
    std::optional<QString> aboveArea, belowArea;
    // The template's pieces before and after the title and the end of the
    // head without the blanks around them, as the order form has always
    // written them.
    bool trimmedPieces = false;
};

// The above (below) text's include inside its wrappers, as most pages show
// it.
QString aboveArea(const PageFrame& frame, int depth, const QString& additions = {});
QString belowArea(const PageFrame& frame, int depth);

// Joins a page from the frame and the page's own parts into the frame's
// template, the shape every page shares.
QString joinPage(const PageFrame& frame, const PageParts& parts);

} // namespace merxly::site::pages
