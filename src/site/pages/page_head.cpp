/*
 * Makes the small HTML pieces that stand at the top of generated pages, each returned as text for
 * the caller to join. The head pieces depend on the settings alone, the style-sheet link on the
 * folder depth alone. The custom-template test and the body-tag removal go together: the answer of
 * the first is what the second takes as its flag. Nothing is kept between calls except one
 * compiled pattern.
 */
#include "site/pages/page_head.h"

#include "base/text_clamp.h"
#include "base/xml_element.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"

#include <QRegularExpression>
#include <algorithm>

using merxly::base::kCr;
using merxly::settings::Settings;

namespace merxly::site::pages {

QString noScriptNotice() {
    return QStringLiteral("<noscript>") + kCr +
           QStringLiteral("This site requires JavaScript and cookies to be turned on in your web "
                          "browser</noscript>") +
           kCr;
}

QString CreateHead(const Settings& settings) {
    QString head;
    const QString keywords = settings.get(keys::prefs::KeywordsField);
    if (!keywords.isEmpty())
        head += QStringLiteral("<meta name=\"keywords\" content=\"") + keywords + "\">" + kCr;
    const QString description = settings.get(keys::prefs::DescriptionField);
    if (!description.isEmpty())
        head += QStringLiteral("<meta name=\"description\" content=\"") + description + "\">" + kCr;
    if (settings.get(keys::prefs::JSProtect))
        head += QStringLiteral("<META  HTTP-EQUIV=\"imagetoolbar\" CONTENT=\"no\"> ") + kCr;
    if (settings.get(keys::shoppingcart::CSSbox)) {
        head += QStringLiteral(" <LINK type=\"text/css\" rel=\"stylesheet\" href=\"") +
                settings.get(keys::shoppingcart::CSSURL) + "\" > " + kCr;
    }
    // This tag depends on no setting, so the head has content even when the others are left out.
    head += QStringLiteral("<META  HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; "
                           "charset=utf-8\"> ") +
            kCr;
    return base::text::trim(head);
}

QString CreateCSSlinkHead(int depth) {
    // The category folder lies one level below the root.
    const QString up = QStringLiteral("../").repeated(std::max(depth, 0) + 1);
    // One step up is added to the depth: depth 0 or -1 gives "../", depth 2 gives "../../../".
    return QStringLiteral("<LINK href=\"") + up +
           QStringLiteral("MXPDefault.css\" type=\"text/css\" rel=\"stylesheet\"> ") + kCr;
}

// The switch alone is not enough: with an empty path the pages count as having no custom template.
bool customTemplateInUse(const Settings& settings) {
    return settings.get(keys::prefs::CustomBox) &&
           !settings.get(keys::prefs::CustomPathField).isEmpty();
}

QString createbodycustom1(bool customTemplate, const QString& text) {
    if (!customTemplate)
        return text;
    // The template's own body tag: from "<body" to the end of that tag, in
    // any letter case.
    static const QRegularExpression bodyTag(QStringLiteral("<body[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Only the first match is taken, so a later body tag stays in the text.
    const QRegularExpressionMatch match = bodyTag.match(text);
    if (!match.hasMatch())
        return text;
    QString result = text;
    // The positions were measured in the unchanged text, so they fit this copy as long as nothing
    // is edited before the removal.
    result.remove(match.capturedStart(), match.capturedLength());
    return result;
}

} // namespace merxly::site::pages
