// merxly-driver adhoc-snippet KIND NAME NUMBER COST SHIPPING [--visitor-cost]
//   [--set NAME=VALUE]... [--templates LIST]: prints, as one JSON object {"head": ..., "body":
//   ...},
// the add-to-cart snippets for an item of the merchant's own page. KIND is
// "builtin", "paypal" or "google"; "head" is null where the kind keeps the
// head as it was. The settings are the factory ones with the given ones laid
// over; the built-in cart's line is signed with the settings' ad-hoc key
// (shoppingcart.adhocSecret), if any. An item the window would refuse
// prints its message on standard error and exits with 1. With --templates,
// the built-in templates the snippets asked for are written to LIST as the
// publish command writes them, and a template that fails to fill makes the
// exit code 1.
#include "driver/driver_command.h"
#include "driver/setting_override.h"
#include "driver/template_recording.h"
#include "platform/app_paths.h"
#include "settings/factory_defaults.h"
#include "settings/keys/ordering/order_records.h"
#include "site/adhoc/snippets.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace merxly::driver {
namespace {

int adhocSnippetUsage() {
    std::fprintf(stderr,
                 "usage: merxly-driver adhoc-snippet builtin|paypal|google NAME NUMBER "
                 "COST SHIPPING [--visitor-cost] [--set NAME=VALUE]... [--templates LIST]\n");
    return 2;
}

int adhocSnippet(const QStringList& arguments) {
    if (arguments.size() < 5)
        return adhocSnippetUsage();
    settings::Settings settings;
    settings::applyFactoryDefaults(settings);
    site::adhoc::Item item;
    item.name = arguments.at(1);
    item.number = arguments.at(2);
    item.cost = arguments.at(3);
    item.shipping = arguments.at(4);
    QString templateList;
    for (qsizetype i = 5; i < arguments.size(); ++i) {
        if (arguments.at(i) == u"--visitor-cost") {
            item.visitorCost = true;
        } else if (arguments.at(i) == u"--set" && i + 1 < arguments.size()) {
            if (!applySettingOverride(settings, arguments.at(++i)))
                return 2;
        } else if (arguments.at(i) == u"--templates" && i + 1 < arguments.size() &&
                   templateList.isEmpty()) {
            templateList = arguments.at(++i);
        } else {
            return adhocSnippetUsage();
        }
    }
    if (const auto problem = site::adhoc::checkItem(item)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(problem->message));
        return 1;
    }
    TemplateRecording recording(templateList);
    site::adhoc::Snippets snippets;
    const QString& kind = arguments.at(0);
    if (kind == u"builtin") {
        snippets = site::adhoc::builtInSnippets(
            site::buttons::readButtonSettings(
                settings, platform::AppPaths::resourceFolder(QStringLiteral("buttons"))),
            item, site::adhoc::cartScript(settings), settings.get(keys::shoppingcart::adhocSecret));
    } else if (kind == u"paypal") {
        snippets.body = site::adhoc::payPalBody(settings, item);
    } else if (kind == u"google") {
        snippets = site::adhoc::googleSnippets(settings, item);
    } else {
        return adhocSnippetUsage();
    }
    QJsonObject result;
    result.insert(QStringLiteral("head"),
                  snippets.head ? QJsonValue(*snippets.head) : QJsonValue(QJsonValue::Null));
    result.insert(QStringLiteral("body"), snippets.body);
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).constData(), stdout);
    return recording.finish() ? 0 : 1;
}

const RegisterCommand adhocSnippetCommand(QStringLiteral("adhoc-snippet"), adhocSnippet);

} // namespace
} // namespace merxly::driver
