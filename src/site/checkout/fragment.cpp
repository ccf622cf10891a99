#include "site/checkout/fragment.h"

#include "site/templates/template_renderer.h"

#include <QtGlobal>

namespace merxly::site::checkout {

QString fragment(const QString& name, const QMap<QString, QString>& values) {
    const Rendered rendered = renderTemplate(QStringLiteral("checkout/") + name, values);
    if (rendered.problem) {
        qCritical("%s", qUtf8Printable(rendered.problem->text));
        return {};
    }
    return rendered.text;
}

} // namespace merxly::site::checkout
