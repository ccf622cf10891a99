#pragma once

#include <QString>

namespace merxly::site::scripts {

// The statements that make the two tables the order record writes into
// ("customers" and "orders"), as the merchant runs them on the shop's
// MySQL or MariaDB server; LF line ends.
QString mysqlCustomersTable();
QString mysqlOrdersTable();

} // namespace merxly::site::scripts
