/*
 * Renders a named template with its values. If rendering reports a problem, it logs a warning and
 * returns an empty string, never partial text.
 */
#include "site/scripts/order_template.h"

#include "site/templates/template_renderer.h"

#include <QtGlobal>

namespace merxly::site::scripts {

QString orderTemplate(const QString& name, const QMap<QString, QString>& values) {
    const Rendered rendered = renderTemplate(name, values);
    if (rendered.problem) {
        qWarning("order script template %s: %s", qUtf8Printable(name),
                 qUtf8Printable(rendered.problem->text));
        return {};
    }
    return rendered.text;
}

} // namespace merxly::site::scripts
