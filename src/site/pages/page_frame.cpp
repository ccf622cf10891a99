/*
 * Gathers what the pages of a run share and joins it with the parts of a single page.
 * buildPageFrame fills a PageFrame from the settings and the template pieces, and categoryFrame
 * derives a changed copy for one category. A page generator asks the frame for a suitable body
 * tag, puts it with its own content into a PageParts, and hands both to joinPage for the finished
 * text. The custom template switch affects both the body tags and joinPage, so it has to be
 * settled before either is used.
 */
#include "site/pages/page_frame.h"

#include "base/xml_element.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/page/file_names.h"
#include "site/pages/include_files.h"
#include "site/pages/login_page.h"
#include "site/pages/logo.h"
#include "site/pages/page_head.h"
#include "site/pages/text_wrappers.h"
#include "site/templates/template_renderer.h"

using merxly::base::kCr;
using merxly::settings::Settings;

namespace merxly::site::pages {

FrameBuild buildPageFrame(const Settings& settings, const TemplatePieces& pieces) {
    FrameBuild build;
    // Refers to the frame inside the result, so the assignments below fill what is returned.
    PageFrame& frame = build.frame;
    frame.pieces = pieces;
    frame.preprocessing = settings.get(keys::shoppingcart::PreprocessingText);
    frame.head = CreateHead(settings);
    frame.customTemplate = customTemplateInUse(settings);
    frame.suffix = settings.get(keys::prefs::filesuffix);
    frame.wrappers = htmlformat(settings);
    frame.bodyTags = buildBodyTags(settings);
    const LogoBars logo = CreateBar(settings);
    frame.logoBars[0] = logo.bars[0];
    frame.logoBars[1] = logo.bars[1];
    // A logo problem does not stop the build. The frame is returned complete apart from its empty
    // logo bars, and the problem travels beside it for the caller to report.
    if (!logo.problem.isEmpty())
        build.problems.append(logo.problem);
    return build;
}

namespace {

// Without a custom template the generated tag is returned as it stands and onload is ignored. With
// one, the tag is made from the template's body2 piece, and onload decides whether the call to
// initValues() is handed over with it.
QString customised(const PageFrame& frame, bool onload, const QString& generated) {
    if (!frame.customTemplate)
        return generated;
    return CreateBodyCustom(frame.pieces.body2,
                            onload ? QStringLiteral("initValues();") : QString(), generated);
}

} // namespace

QString PageFrame::orderBodyTag() const {
    return customised(*this, bodyTags.orderOnload, bodyTags.order);
}

QString PageFrame::productBodyTag() const {
    return customised(*this, bodyTags.productOnload, bodyTags.product);
}

// Passes false for onload, so these pages never ask for the cart's start-up call. Only two tags
// exist: a depth of 0 or less takes the first, and 1 or more takes the second.
QString PageFrame::noJsBodyTag(int depth) const {
    return customised(*this, false, bodyTags.noJs[depth <= 0 ? 0 : 1]);
}

// Works on a copy, so the site's frame stays as it was for the next category. The template path is
// only tested for being empty: no template is read here, and the pieces remain those of the site's
// frame. An empty path leaves the site's own switch as it is, on or off.
PageFrame categoryFrame(const PageFrame& site, const QString& ownTemplate,
                        const QString& password) {
    PageFrame frame = site;
    if (!ownTemplate.isEmpty())
        frame.customTemplate = true;
    // Suffix and login code have to change together, because a web server normally runs PHP code
    // only in a page named as PHP. The login code takes the place of the site's preprocessing
    // text.
    if (!password.isEmpty()) {
        frame.suffix = QStringLiteral(".php");
        frame.preprocessing = joinLoginPage(password);
    }
    return frame;
}

// The additions come after the include but before the closing wrapper, so they share the style of
// the above text.
QString aboveArea(const PageFrame& frame, int depth, const QString& additions) {
    return frame.wrappers.aboveOpen + kCr + includeScriptTag(QStringLiteral("above.js"), depth) +
           kCr + additions + frame.wrappers.aboveClose;
}

QString belowArea(const PageFrame& frame, int depth) {
    return frame.wrappers.belowOpen + kCr + includeScriptTag(QStringLiteral("below.js"), depth) +
           kCr + frame.wrappers.belowClose + kCr;
}

QString joinPage(const PageFrame& frame, const PageParts& parts) {
    const TemplatePieces& t = frame.pieces;
    // Used only for the pieces around the title and at the end of the head; body3 to body6 go in
    // untrimmed whatever the flag says.
    const auto piece = [&parts](const QString& text) {
        return Fragment::generated(parts.trimmedPieces ? text.trimmed() : text);
    };
    // Title and content are passed on as generated markup, so the page generator has to escape
    // plain text beforehand, as CreateMainIndexPage does with its title. An area set to an empty
    // string leaves its place empty, while an unset one brings in the default include.
    // headerAdditions reach the page only through that default, so a page with its own aboveArea
    // has to include them itself.
    return fill(QStringLiteral("pages/page-frame.html"),
                {.fragments =
                     {{QStringLiteral("preprocessing"), Fragment::generated(frame.preprocessing)},
                      {QStringLiteral("top"), piece(t.body1)},
                      {QStringLiteral("title"), Fragment::generated(parts.title)},
                      {QStringLiteral("titleEnd"), piece(t.body7)},
                      {QStringLiteral("head"), Fragment::generated(frame.head)},
                      {QStringLiteral("styleSheet"),
                       Fragment::generated(parts.styleSheetLink ? CreateCSSlinkHead(parts.depth)
                                                                : QString())},
                      {QStringLiteral("ownHead"), Fragment::generated(parts.ownHead)},
                      {QStringLiteral("headEnd"),
                       piece(createbodycustom1(frame.customTemplate, t.body2))},
                      {QStringLiteral("afterHead"), Fragment::generated(parts.afterHead)},
                      {QStringLiteral("bodyTag"), Fragment::generated(parts.bodyTag)},
                      {QStringLiteral("header"), Fragment::generated(t.body3)},
                      {QStringLiteral("above"),
                       Fragment::generated(
                           parts.aboveArea ? *parts.aboveArea
                                           : aboveArea(frame, parts.depth, parts.headerAdditions))},
                      {QStringLiteral("table"), Fragment::generated(t.body4)},
                      {QStringLiteral("content"), Fragment::generated(parts.content)},
                      {QStringLiteral("footer"), Fragment::generated(t.body5)},
                      {QStringLiteral("below"),
                       Fragment::generated(parts.belowArea ? *parts.belowArea
                                                           : belowArea(frame, parts.depth))},
                      {QStringLiteral("logoBar"), Fragment::generated(frame.logoBar(parts.depth))},
                      {QStringLiteral("bottom"), Fragment::generated(t.body6)}}})
        .text();
}

} // namespace merxly::site::pages
