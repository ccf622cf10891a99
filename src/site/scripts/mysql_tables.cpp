#include "site/scripts/mysql_tables.h"

#include "site/templates/template_renderer.h"

namespace merxly::site::scripts {
namespace {

// Through the renderer's loader, so that a statement counts among the
// templates the program serves; the window shows it with LF line ends.
QString statement(const QString& name) {
    QString text = loadTemplate(name).text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.trimmed();
}

} // namespace

QString mysqlCustomersTable() {
    return statement(QStringLiteral("orders/mysql-customers.sql"));
}

QString mysqlOrdersTable() {
    return statement(QStringLiteral("orders/mysql-orders.sql"));
}

} // namespace merxly::site::scripts
