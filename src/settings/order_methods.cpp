#include "settings/order_methods.h"

// The rows name each method's flag.
#include "settings/keys/methods.h"

#include <algorithm>

namespace merxly::settings {

const std::vector<OrderMethodRow>& orderMethodRows() {
    static const std::vector<OrderMethodRow> rows = [] {
        std::vector<OrderMethodRow> byNumber{
#define MERXLY_ORDER_METHOD(method, ...) OrderMethodRow{.id = OrderMethod::method, __VA_ARGS__},
#include "settings/order_method_list.h"
#undef MERXLY_ORDER_METHOD
        };
        // A new method's row stands at the end of the list, whatever its
        // number.
        std::ranges::stable_sort(byNumber, {}, &OrderMethodRow::number);
        return byNumber;
    }();
    return rows;
}

const OrderMethodRow& orderMethodRow(OrderMethod method) {
    for (const OrderMethodRow& row : orderMethodRows()) {
        if (row.id == method)
            return row;
    }
    return orderMethodRows().front();
}

OrderMethod orderMethod(const Settings& settings) {
    const bool payflowPro = settings.get(keys::shoppingcart::VerPro);
    const OrderMethodRow* chosen = nullptr;
    for (const OrderMethodRow& row : orderMethodRows()) {
        if (row.precedence == 0 || !settings.get(row.flag))
            continue;
        if (row.payflowPro >= 0 && (row.payflowPro == 1) != payflowPro)
            continue;
        if (!chosen || row.precedence < chosen->precedence)
            chosen = &row;
    }
    return chosen ? chosen->id : OrderMethod::None;
}

} // namespace merxly::settings
