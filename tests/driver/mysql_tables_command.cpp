// merxly-driver mysql-tables [--templates LIST]: prints the two statements
// the MySQL tables window shows the merchant, the "customers" table's and
// then the "orders" table's, each followed by an empty line. Exit code 0, 1
// when a statement is missing, 2 on bad arguments. With --templates, the names of the built-in
// templates the statements come from are written to LIST, one a line in name order.
#include "driver/driver_command.h"
#include "driver/template_recording.h"
#include "site/scripts/mysql_tables.h"

#include <cstdio>

namespace merxly::driver {
namespace {

const auto kStatements = {site::scripts::mysqlCustomersTable, site::scripts::mysqlOrdersTable};

int mysqlTables(const QStringList& arguments) {
    QString templateList;
    if (arguments.size() == 2 && arguments.at(0) == u"--templates") {
        templateList = arguments.at(1);
    } else if (!arguments.isEmpty()) {
        std::fprintf(stderr, "usage: merxly-driver mysql-tables [--templates LIST]\n");
        return 2;
    }
    TemplateRecording recording(templateList);
    bool clean = true;
    for (const auto statement : kStatements) {
        const QString text = statement();
        if (text.isEmpty())
            clean = false;
        std::printf("%s\n\n", qUtf8Printable(text));
    }
    if (!recording.finish())
        return 1;
    return clean ? 0 : 1;
}

const RegisterCommand mysqlTablesCommand(QStringLiteral("mysql-tables"), mysqlTables);

} // namespace
} // namespace merxly::driver
