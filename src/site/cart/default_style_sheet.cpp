/*
 * Loads the default style sheet from its template, logs any load problem as critical and still
 * returns the text.
 */
#include "site/cart/default_style_sheet.h"

#include "site/templates/template_renderer.h"

namespace merxly::site::cart {

QString defaultStyleSheet() {
    const TemplateText sheet = loadTemplate(kDefaultStyleSheetName);
    if (sheet.problem)
        qCritical("%s", qUtf8Printable(sheet.problem->text));
    return sheet.text;
}

} // namespace merxly::site::cart
