#include "site/scripts/mysql_tables.h"

#include <QFile>

namespace merxly::site::scripts {
namespace {

QString statement(const char* name) {
    QFile file(QStringLiteral(":/site/templates/orders/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace

QString mysqlCustomersTable() {
    return statement("mysql-customers.sql");
}

QString mysqlOrdersTable() {
    return statement("mysql-orders.sql");
}

} // namespace merxly::site::scripts
