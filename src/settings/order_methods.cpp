#include "settings/order_methods.h"

// The rows name each method's flag and identifier.
#include "settings/keys/methods.h"

#include <algorithm>

namespace merxly::settings {

static_assert(methods::None == OrderMethod{}, "None is the value-initialised method");

namespace {

// Each method's header taken again for its table row alone (its settings
// are the catalogue's).
#define MERXLY_CATALOGUE_ROWS
#define MERXLY_SETTING(...)
#define MERXLY_TABLE(...)
#define MERXLY_PICTURE(...)
#define MERXLY_ORDER_METHOD(method, value, ...) OrderMethodRow{.id = methods::method, __VA_ARGS__},
std::vector<OrderMethodRow> declaredRows() {
    return {
#include "settings/keys/methods.h"
    };
}
#undef MERXLY_ORDER_METHOD
#undef MERXLY_PICTURE
#undef MERXLY_TABLE
#undef MERXLY_SETTING
#undef MERXLY_CATALOGUE_ROWS

} // namespace

const std::vector<OrderMethodRow>& orderMethodRows() {
    static const std::vector<OrderMethodRow> rows = [] {
        std::vector<OrderMethodRow> byNumber = declaredRows();
        // The headers stand in the order of their identifiers, which need
        // not be that of the numbers.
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
    return chosen ? chosen->id : methods::None;
}

} // namespace merxly::settings
