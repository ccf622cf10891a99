/*
 * Registers the "csv-export" command, which loads a project and writes its categories and products
 * to a CSV file. The list is built as a whole in memory before OUT is written, so a project that
 * cannot be loaded or listed leaves OUT alone. Wrong usage gives code 2, a failed list or write
 * code 1.
 */
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "model/product_list_csv.h"

#include <cstdio>

using merxly::model::productListText;
using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::model::writeProductList;

namespace merxly::driver {
namespace {

int csvExportUsage() {
    std::fprintf(stderr,
                 "usage: merxly-driver csv-export PROJECT OUT [--image-folder DIR]...\n"
                 "Loads the project file as \"load\" does and writes its CSV product list to\n"
                 "OUT, as the database export of the Options menu does.\n");
    return 2;
}

const RegisterCommand
    csvExportCommand(QStringLiteral("csv-export"), [](const QStringList& arguments) {
        // The false refuses --save-as, as OUT already names the output.
        auto parsed = parseLoadArguments(arguments, false);
        if (!parsed || parsed->files.size() != 2)
            return csvExportUsage();
        // Taken off before loading, because loadProjects gets the files that remain and OUT is no
        // project.
        const QString out = parsed->files.takeLast();
        Project project;
        ProjectDocument document(project);
        if (const int code = loadProjects(document, *parsed))
            return code;
        const auto text = productListText(project.RollList);
        if (!text) {
            std::fprintf(stderr, "Error in DBdump: a category's product lists are out of step\n");
            return 1;
        }
        const auto written = writeProductList(out, *text);
        if (!written) {
            std::fprintf(stderr, "cannot write %s: %s\n", qUtf8Printable(out),
                         qUtf8Printable(written.error));
            return 1;
        }
        return 0;
    });

} // namespace
} // namespace merxly::driver
