// merxly-driver cart-pages PROJECT|- OUTDIR [--set NAME=VALUE]...:
// writes a category's two cart pages into OUTDIR/cat0 as a published site
// holds them, prepared as a publish run prepares the settings, with a plain
// heading row standing in for the category writer's and the site's
// discount and coupon script. Beside them: the
// include files, the style sheet at the root, and "own.html", a merchant's
// own page carrying the add-and-redirect block with two add buttons, and the
// logo the pages show.
// Prints the path of each file written.
#include "driver/driver_command.h"
#include "driver/site_command.h"
#include "driver/site_files.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "site/cart/default_style_sheet.h"
#include "site/cartpages/cart_pages.h"
#include "site/checkout/discount_script.h"
#include "site/pages/include_files.h"
#include "site/pages/logo.h"
#include "site/pages/page_frame.h"
#include "site/pages/page_template.h"
#include "site/pages/publish_preparation.h"

#include <cstdio>

using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::settings::Settings;

namespace merxly::driver {
namespace {

namespace cp = site::cartpages;

QString topicsLine(const cp::CartPageSettings& s) {
    QString row = QStringLiteral("<tr><td colspan=\"2\">Description</td><td>Cost</td>");
    if (s.shipping.perItem)
        row += QStringLiteral("<td>Shipping</td>");
    row += QStringLiteral("<td>Quantity</td>");
    if (s.comments)
        row += QStringLiteral("<td>Comments</td>");
    return row + QStringLiteral("<td>Total</td><td>Delete</td></tr>\r");
}

QString ownPage(const cp::CartPageSettings& s, const QString& suffix) {
    const QString block = cp::JSSetCookieandRedirect(s.cart, true, suffix);
    const QString comment = s.comments ? QStringLiteral(",'from my page'") : QString();
    return QStringLiteral("<!DOCTYPE html>\r<html><head><title>My page</title>\r") + block +
           QStringLiteral("</head>\r<body><form name=\"form\" action=\"\">\r"
                          "<input type=\"button\" id=\"addLamp\" value=\"Add\" "
                          "onClick=\"setCookie('201','Desk lamp','1','12.5','0'") +
           comment +
           QStringLiteral(");return false;\">\r"
                          "<input type=\"button\" id=\"addShade\" value=\"Add\" "
                          "onClick=\"setCookie('202','Lamp shade','2','3.25','0'") +
           comment + QStringLiteral(");return false;\">\r</form></body></html>\r");
}

int cartPages(const QStringList& arguments) {
    Project project;
    ProjectDocument document(project);
    SiteArguments parsed;
    if (const int code = readSiteArguments(
            arguments, document, {},
            "merxly-driver cart-pages PROJECT|- OUTDIR [--set NAME=VALUE]...", parsed))
        return code;
    Settings& settings = project.settings;
    // As the run prepares every category's pages.
    settings.set(
        keys::prefs::DefaultShippingCost,
        site::pages::SetDefaultShipping(settings, settings.get(keys::prefs::DefaultShippingCost)));
    settings.set(keys::prefs::dollars,
                 site::pages::CheckDollar(settings.get(keys::prefs::dollars)));
    const site::pages::PageFrame frame = builtInFrame(settings);
    const cp::CartPageSettings pageSettings = cp::readCartPageSettings(settings);
    const site::buttons::ButtonSettings buttonSettings =
        site::buttons::readButtonSettings(settings, QString());
    const QString discounts =
        site::checkout::CreateDiscounts(settings, cp::columnCount(pageSettings));

    QList<std::pair<QString, QByteArray>> files;
    for (const bool shippingStep : {true, false}) {
        const cp::CartPage page =
            cp::CreateShoppingCartPage(shippingStep, pageSettings, frame, buttonSettings,
                                       {topicsLine(pageSettings), discounts});
        for (const QString& message : page.messages)
            std::fprintf(stderr, "%s\n", qUtf8Printable(message));
        files.append({QStringLiteral("cat0/") + page.fileName, page.text.toUtf8()});
    }
    files.append({QStringLiteral("cat0/") + site::pages::aboveFilePath(),
                  site::pages::CreateAboveFile(settings).toUtf8()});
    files.append({QStringLiteral("cat0/") + site::pages::belowFilePath(),
                  site::pages::CreateBelowFile(settings).toUtf8()});
    files.append({site::cart::kDefaultStyleSheetName, site::cart::defaultStyleSheet().toUtf8()});
    files.append(
        {QStringLiteral("cat0/own") + frame.suffix, ownPage(pageSettings, frame.suffix).toUtf8()});
    const site::pages::LogoFile logo = site::pages::LogoCreate(settings);
    if (!frame.logoBar(0).isEmpty() && !logo.bytes.isEmpty())
        files.append({QStringLiteral("cat0/") + logo.fileName, logo.bytes});
    return writeSiteFiles(
        parsed.outDir, files, [](const auto& file) { return file.first; },
        [](const auto& file) { return file.second; });
}

const RegisterCommand cartPagesCommand(QStringLiteral("cart-pages"), cartPages);

} // namespace
} // namespace merxly::driver
