// merxly-driver order-scripts PROJECT|- OUTDIR [--set NAME=VALUE]...
//   [--category FOLDER] [--price-book JSON] [--templates LIST]: writes the
// order scripts of the chosen order method into OUTDIR as a published site
// holds them (the category's scripts in FOLDER, "cat0" by default; the
// counters at the root). The settings are the factory ones ("-") or the
// project file's, with the given ones laid over (values as the project file
// writes them). The page is cut from the built-in template. With
// --price-book, the site's price book is written too (and its ASP book when
// the scripts are ASP), its lines given as [[item, description, cost,
// shipping], ...], its money rules and ad-hoc key read from the settings.
// With --templates, the built-in templates the scripts asked for are written
// to LIST, one a line, and a template that fails to fill fails the command.
// Prints the path of each file written.
#include "driver/driver_command.h"
#include "driver/site_command.h"
#include "driver/site_files.h"
#include "driver/template_recording.h"
#include "settings/keys/ordering/order_records.h"
#include "site/output/site_output.h"
#include "site/pages/page_frame.h"
#include "site/pages/page_template.h"
#include "site/scripts/order_files.h"
#include "site/scripts/price_book.h"
#include "site/scripts/price_book_asp.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>

using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::settings::Settings;

namespace merxly::driver {
namespace {

int orderScripts(const QStringList& arguments) {
    Project project;
    ProjectDocument document(project);
    SiteArguments parsed;
    if (const int code =
            readSiteArguments(arguments, document,
                              {QStringLiteral("--category"), QStringLiteral("--price-book"),
                               QStringLiteral("--earlier-lines"), QStringLiteral("--templates")},
                              "merxly-driver order-scripts PROJECT|- OUTDIR [--set NAME=VALUE]... "
                              "[--category FOLDER] [--price-book JSON] [--earlier-lines JSON] "
                              "[--templates LIST]",
                              parsed))
        return code;
    TemplateRecording recording(parsed.options.value(QStringLiteral("--templates")));
    Settings& settings = project.settings;
    const QString category =
        parsed.options.value(QStringLiteral("--category"), QStringLiteral("cat0"));
    const site::pages::PageFrame frame = builtInFrame(settings);

    auto files = site::scripts::orderScriptFiles(
        site::scripts::readOrderScriptSettings(settings, frame), category);
    // Lines [item, description, cost, shipping] of one category, as JSON.
    const auto linesOf = [&](const QString& option) {
        QList<site::rules::PricedItem> items;
        const QJsonArray lines =
            QJsonDocument::fromJson(parsed.options.value(option).toUtf8()).array();
        for (const auto& line : lines) {
            const QJsonArray fields = line.toArray();
            items.append({fields.at(0).toString(), fields.at(1).toString(), fields.at(2).toString(),
                          fields.at(3).toString(), category});
        }
        return items;
    };
    if (parsed.options.contains(QStringLiteral("--price-book"))) {
        const QList<site::rules::PricedItem> items = linesOf(QStringLiteral("--price-book"));
        // The lines the pages offered before, as a publish that is writing
        // them again keeps them.
        const QList<site::rules::PricedItem> earlier = linesOf(QStringLiteral("--earlier-lines"));
        const site::rules::MoneyRules money = site::rules::readMoneyRules(settings);
        files.append({QLatin1String(site::scripts::priceBookName),
                      site::scripts::priceBook(
                          money, items, settings.get(keys::shoppingcart::adhocSecret), earlier)});
        // The ASP order script reads its own book.
        const bool asp = std::any_of(files.begin(), files.end(), [](const auto& file) {
            return file.path.endsWith(QLatin1String("process.asp"));
        });
        if (asp)
            files.append({QLatin1String(site::scripts::aspPriceBookName),
                          site::scripts::aspPriceBook(money, items, earlier)});
    }
    const int code = writeSiteFiles(
        parsed.outDir, files, [](const auto& file) { return file.path; },
        [](const auto& file) { return file.bytes; });
    return recording.finish() ? code : 1;
}

const RegisterCommand orderScriptsCommand(QStringLiteral("order-scripts"), orderScripts);

} // namespace
} // namespace merxly::driver
