/*
 * Registers the "csv-import" command, which loads a project, adds the categories of a CSV list to
 * it and writes the resulting project text. The document and the import work on the same Project
 * object, so the text written at the end includes what was added. Output comes last, after each
 * step has succeeded.
 */
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "model/product_list_csv.h"
#include "platform/file_io.h"

#include <cstdio>

using merxly::model::importProductList;
using merxly::model::ProductListImport;
using merxly::model::Project;
using merxly::model::ProjectDocument;

namespace merxly::driver {
namespace {

int csvImportUsage() {
    std::fprintf(
        stderr,
        "usage: merxly-driver csv-import PROJECT CSV [--save-as OUT] [--image-folder DIR]...\n"
        "Loads the project file as \"load\" does, adds the categories of the CSV\n"
        "product list as the database import of the Options menu does, then writes\n"
        "the project text to OUT (standard output without --save-as). A list that\n"
        "cannot be read leaves the project as it was and ends with exit code 1.\n");
    return 2;
}

const RegisterCommand
    csvImportCommand(QStringLiteral("csv-import"), [](const QStringList& arguments) {
        // The true allows --save-as, which emitProjectText finds in the parsed arguments.
        auto parsed = parseLoadArguments(arguments, true);
        if (!parsed || parsed->files.size() != 2)
            return csvImportUsage();
        // Taken off before loading, so that the list is not loaded as a project.
        const QString list = parsed->files.takeLast();
        Project project;
        ProjectDocument document(project);
        if (const int code = loadProjects(document, *parsed))
            return code;
        switch (importProductList(project, list)) {
        case ProductListImport::Imported:
            break;
        case ProductListImport::NotRead:
            std::fprintf(stderr, "no such file: %s\n", qUtf8Printable(list));
            return 1;
        // Nothing is printed here, as the import has already told the reason on standard error.
        case ProductListImport::Failed:
            return 1;
        }
        return emitProjectText(document, *parsed);
    });

} // namespace
} // namespace merxly::driver
