// merxly-driver order-methods: prints the order-method table as JSON, one
// object per row: its number, the Payflow Pro setting it asks for (-1 any),
// its caption, the setting that flags it, whether the order form posts to
// the shop's PHP script and whether a gateway charges the card. The site
// checks take their tables of methods from it.
#include "driver/driver_command.h"
#include "settings/order_methods.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace merxly::driver {
namespace {

const RegisterCommand orderMethodsCommand(QStringLiteral("order-methods"), [](const QStringList&) {
    QJsonArray rows;
    for (const settings::OrderMethodRow& row : settings::orderMethodRows()) {
        rows.append(QJsonObject{
            {QStringLiteral("number"), row.number},
            {QStringLiteral("payflowPro"), row.payflowPro},
            {QStringLiteral("caption"), QString::fromUtf8(row.caption)},
            {QStringLiteral("flag"), row.flag.name()},
            {QStringLiteral("phpScript"), row.target == settings::FormTarget::PhpScript},
            {QStringLiteral("chargesCard"), row.chargesCard}});
    }
    std::printf("%s\n", QJsonDocument(rows).toJson(QJsonDocument::Compact).constData());
    return 0;
});

} // namespace
} // namespace merxly::driver
