// merxly-driver mysql-tables [--templates LIST]: prints the two statements
// the MySQL tables window shows the merchant, the "customers" table's and
// then the "orders" table's, each followed by an empty line. Exit code 0, 1
// when a statement is missing, 2 on bad arguments. With --templates, the names of the built-in
// templates the statements come from are written to LIST, one a line in name order.
#include "driver/driver_command.h"
#include "site/scripts/mysql_tables.h"
#include "site/templates/template_renderer.h"

#include <QFile>
#include <QSet>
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
    QSet<QString> served;
    bool clean = true;
    {
        const site::ScopedTemplateWatch watch(site::TemplateWatch{
            [&served](const QString& name) { served.insert(name); }, [](const site::Problem&) {}});
        for (const auto statement : kStatements) {
            const QString text = statement();
            if (text.isEmpty())
                clean = false;
            std::printf("%s\n\n", qUtf8Printable(text));
        }
    }
    if (!templateList.isEmpty()) {
        QStringList names(served.begin(), served.end());
        names.sort();
        QFile list(templateList);
        if (!list.open(QIODevice::WriteOnly) ||
            list.write((names.join(u'\n') + u'\n').toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(templateList));
            return 1;
        }
    }
    return clean ? 0 : 1;
}

const RegisterCommand mysqlTablesCommand(QStringLiteral("mysql-tables"), mysqlTables);

} // namespace
} // namespace merxly::driver
