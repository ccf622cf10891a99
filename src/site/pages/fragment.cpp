/*
 * Renders a site template for the page generators; a failed render is logged as critical and gives
 * an empty string.
 */
#include "site/pages/fragment.h"

#include "site/templates/template_renderer.h"

#include <QtGlobal>

namespace merxly::site::pages {

QString fragment(const QString& path, const QMap<QString, QString>& values) {
    const Rendered rendered = renderTemplate(path, values);
    if (rendered.problem) {
        qCritical("%s", qUtf8Printable(rendered.problem->text));
        return {};
    }
    return rendered.text;
}

} // namespace merxly::site::pages
