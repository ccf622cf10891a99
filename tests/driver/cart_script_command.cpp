/*
 * Registers the "cart-script" command, which prints one generated piece of the cart's script to
 * standard output. The options after KIND are read first: --set changes a local copy of the
 * factory settings, the others fill the page text, numbering, index and field. The cart settings
 * are then read from the changed copy and KIND picks the generator to call. Wrong usage, an
 * unknown KIND included, ends with code 2 before any script is printed.
 */
#include "driver/driver_command.h"
#include "driver/setting_override.h"
#include "settings/factory_defaults.h"
#include "site/cart/cart_script.h"
#include "site/cart/image_protection.h"

#include <cstdio>

using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::driver {
namespace {

int cartScriptUsage() {
    std::fprintf(stderr,
                 "usage: merxly-driver cart-script KIND [--set NAME=VALUE]... [--page ROWS]\n"
                 "         [--start N] [--product-number N] [--index I] [--field EXPR]\n"
                 "Prints a script of the cookie cart for the factory settings with the given\n"
                 "ones laid over (values as the project file writes them). KIND is\n"
                 "  main      the order page's cart script (no script tags)\n"
                 "  product   the script block of the product page of product I\n"
                 "  cart      a cart page's pieces: variables, getallCookie, WriteCookie,\n"
                 "            ExpireCart and round\n"
                 "  protect   the picture protection script\n"
                 "  pulldown  the cost expression of the pull-down EXPR\n"
                 "  sab       SAB(), the order form's same-as-billing copy\n"
                 "  request   createRequestObject(), searching (request-quiet: not)\n"
                 "ROWS lists the page's products, separated by \";\", each a list of option\n"
                 "rows separated by \"|\", each a cost, optionally \":\" and its option number\n"
                 "(30 and up by default): \"9.5|2;;3,5:0\". --start and --product-number give\n"
                 "the first item number and the first running product number.\n");
    return 2;
}

// Empty parts count: "9.5|2;;3,5:0" gives three products, the first with costs 9.5 and 2 numbered
// 30 and 31, the second without rows, the third with cost "3,5" numbered 0. Costs are passed on as
// text, so a decimal comma stays as typed.
QList<site::cart::CartProduct> parsePage(const QString& text) {
    QList<site::cart::CartProduct> products;
    // Splitting an empty text gives one empty part, which would become one product without rows
    // instead of no product.
    if (text.isEmpty())
        return products;
    for (const QString& product : text.split(u';')) {
        site::cart::CartProduct entry;
        // For the same reason an empty product is not split: it would get a row with an empty
        // cost.
        const QStringList rows = product.isEmpty() ? QStringList() : product.split(u'|');
        for (qsizetype j = 0; j < rows.size(); ++j) {
            const QStringList parts = rows.at(j).split(u':');
            // The default number follows the row's position, whatever numbers earlier rows were
            // given: in "9:5|2" the second row gets 31. A number that cannot be read becomes 0.
            entry.rows.append({parts.at(0), parts.size() > 1 ? parts.at(1).toInt() : 30 + int(j)});
        }
        products.append(entry);
    }
    return products;
}

const RegisterCommand
    cartScriptCommand(QStringLiteral("cart-script"), [](const QStringList& arguments) {
        if (arguments.isEmpty())
            return cartScriptUsage();
        const QString kind = arguments.first();
        Settings settings = factorySettings();
        QString page;
        QString field;
        site::cart::OptionNumbering numbering;
        int index = 0;
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            const QString& option = arguments.at(i);
            // Every option takes a value, so one standing last is a usage error whatever its name.
            if (i + 1 >= arguments.size())
                return cartScriptUsage();
            // Steps onto the value, so that the loop's own increment reaches the next option name.
            const QString value = arguments.at(++i);
            if (option == u"--set") {
                // A refused override ends with the usage code but without the usage text.
                if (!applySettingOverride(settings, value))
                    return 2;
            } else if (option == u"--page") {
                page = value;
            } else if (option == u"--start") {
                numbering.TempStartNumber = value.toInt();
            } else if (option == u"--product-number") {
                numbering.CurrentOptionNum = value.toInt();
            } else if (option == u"--index") {
                index = value.toInt();
            } else if (option == u"--field") {
                field = value;
            } else {
                return cartScriptUsage();
            }
        }
        // Read after the loop, so that each --set counts wherever it stands among the options.
        const site::cart::CartScriptSettings cart = site::cart::readCartScriptSettings(settings);
        QString script;
        if (kind == u"main") {
            script = site::cart::CreateJSCookieMain(cart, parsePage(page), numbering).text;
        } else if (kind == u"product") {
            script = site::cart::CreateJSCookieInd(cart, parsePage(page), index, numbering);
        } else if (kind == u"cart") {
            const QString twoEnds = QStringLiteral("\r\r");
            script = site::cart::JSInitVariables(cart) + twoEnds +
                     site::cart::JSGetAllCookie(cart) + twoEnds + site::cart::JSWriteCookie(cart) +
                     twoEnds + site::cart::JSExpireCart(cart) + twoEnds + site::cart::JSRound();
        } else if (kind == u"protect") {
            script = site::cart::JSProtectImages(site::cart::readImageProtectionSettings(settings));
        } else if (kind == u"sab") {
            script = site::cart::JSsameasbill(settings);
        } else if (kind == u"request" || kind == u"request-quiet") {
            script = site::cart::JScreateRequestObject(kind == u"request");
        } else if (kind == u"pulldown") {
            script = site::cart::pulldownCost(field, cart);
        } else {
            return cartScriptUsage();
        }
        const QByteArray bytes = script.toUtf8();
        // Written by length and with no line end added, so the output is exactly the generated
        // text.
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return 0;
    });

} // namespace
} // namespace merxly::driver
