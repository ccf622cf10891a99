// merxly-driver order-form-page PROJECT|- OUTDIR [--set NAME=VALUE]...
//   [--category FOLDER]: writes a category's order form page into OUTDIR as a
// published site holds it, with every file the page brings (order scripts,
// search page, coupon files) and what it needs to load without a missing
// file: the style sheet and the category's include files. The column-title
// row is a stand-in of the table's width, since the category pages are made
// elsewhere. The settings are the factory ones ("-") or the project file's,
// with the given ones laid over. The page is cut from the built-in
// template. Prints the path of each file written.
#include "driver/driver_command.h"
#include "driver/site_command.h"
#include "platform/app_paths.h"
#include "site/buttons/cart_buttons.h"
#include "site/cart/default_style_sheet.h"
#include "site/checkout/checkout_blocks.h"
#include "site/checkout/checkout_page.h"
#include "site/output/site_output.h"
#include "site/pages/include_files.h"
#include "site/pages/page_frame.h"
#include "site/pages/page_template.h"

#include <QFileInfo>
#include <cstdio>

using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::settings::Settings;

namespace merxly::driver {
namespace {

int orderFormPage(const QStringList& arguments) {
    Project project;
    ProjectDocument document(project);
    SiteArguments parsed;
    if (const int code = readSiteArguments(
            arguments, document, {QStringLiteral("--category")},
            "merxly-driver order-form-page PROJECT|- OUTDIR [--set NAME=VALUE]... "
            "[--category FOLDER]",
            parsed))
        return code;
    Settings& settings = project.settings;
    const QString category =
        parsed.options.value(QStringLiteral("--category"), QStringLiteral("cat0"));
    const site::pages::PageFrame frame = builtInFrame(settings);

    site::checkout::CheckoutInputs inputs;
    inputs.categoryFolder = category;
    const int columns = site::checkout::spacerSpan(settings) + 2;
    inputs.topicsLine = QStringLiteral("<tr> \r");
    for (int column = 0; column < columns; ++column)
        inputs.topicsLine += QStringLiteral("<td><b>Title ") + QString::number(column + 1) +
                             QStringLiteral("</b></td>");
    inputs.topicsLine += QStringLiteral("</tr>\r");
    inputs.buttons = site::buttons::readButtonSettings(
        settings, platform::AppPaths::resourceFolder(QStringLiteral("buttons")));
    inputs.couponFolder = platform::AppPaths::configFolder();
    const site::checkout::CheckoutPage page =
        site::checkout::CreateCheckoutPage(settings, frame, inputs);
    for (const QString& problem : page.problems)
        std::fprintf(stderr, "%s\n", qUtf8Printable(problem));

    site::FolderOutput output(parsed.outDir);
    int code = 0;
    auto report = [&](const QString& path, const site::MaybeProblem& problem) {
        if (problem) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(problem->text));
            code = 1;
        } else {
            std::printf("%s\n", qUtf8Printable(path));
        }
    };
    report(page.path, output.write(page.path, page.text));
    for (const site::checkout::CheckoutFile& file : page.files) {
        if (file.sourceFile.isEmpty())
            report(file.path, output.write(file.path, file.bytes));
        else if (QFileInfo(file.sourceFile).isFile())
            report(file.path, output.copy(file.sourceFile, file.path));
    }
    for (const site::buttons::ImageCopy& image : page.buttonImages) {
        const QString path = category + u'/' + image.fileName;
        report(path, output.copy(image.source, path));
    }
    const QString includes[][2] = {
        {site::pages::aboveFilePath(), site::pages::CreateAboveFile(settings)},
        {site::pages::belowFilePath(), site::pages::CreateBelowFile(settings)}};
    for (const auto& include : includes)
        report(category + u'/' + include[0],
               output.write(category + u'/' + include[0], include[1]));
    report(site::cart::kDefaultStyleSheetName,
           output.write(site::cart::kDefaultStyleSheetName, site::cart::defaultStyleSheet()));
    return code;
}

const RegisterCommand orderFormPageCommand(QStringLiteral("order-form-page"), orderFormPage);

} // namespace
} // namespace merxly::driver
