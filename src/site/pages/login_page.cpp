#include "site/pages/login_page.h"

#include "site/templates/template_renderer.h"

namespace merxly::site::pages {

QString joinLoginPage(const QString& password) {
    // The template is compiled in with its one slot, so it always renders.
    return renderTemplate(QStringLiteral("login.php"), {{QStringLiteral("password"), password}})
        .text;
}

} // namespace merxly::site::pages
