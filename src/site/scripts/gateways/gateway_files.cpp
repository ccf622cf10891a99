/*
 * Keeps the table that links order methods to gateway readers, and hands the chosen gateway's
 * pieces and files to the order scripts.
 */
#include "site/scripts/gateways/gateway_files.h"

#include <utility>
#include <vector>

namespace merxly::site::scripts::gateways {

namespace {

// Filled by the builder files' rows before main() runs, read afterwards.
std::vector<std::pair<OrderMethod, GatewayReader>>& rows() {
    // Made on the first call, so a row in another source file can register whatever order the
    // files' static objects are constructed in.
    static std::vector<std::pair<OrderMethod, GatewayReader>> table;
    return table;
}

} // namespace

GatewayRow::GatewayRow(OrderMethod method, GatewayReader read) {
    rows().emplace_back(method, read);
}

ChosenGateway chooseGateway(const settings::Settings& settings, OrderMethod method) {
    for (const auto& [registered, read] : rows()) {
        // The first row registered for a method wins, and only its reader runs.
        if (registered == method)
            return read(settings);
    }
    return {};
}

QList<OrderMethod> gatewayMethods() {
    QList<OrderMethod> methods;
    for (const auto& row : rows())
        methods.append(row.first);
    return methods;
}

GatewayPieces gatewayPieces(const OrderScriptSettings& s) {
    // Calling an empty std::function throws, so a method without a gateway gets default pieces
    // instead.
    return s.gateway.pieces ? s.gateway.pieces(s) : GatewayPieces{};
}

QList<OrderScriptFile> gatewayFiles(const OrderScriptSettings& s, const QString& categoryFolder) {
    return s.gateway.files ? s.gateway.files(s, categoryFolder) : QList<OrderScriptFile>{};
}

} // namespace merxly::site::scripts::gateways
