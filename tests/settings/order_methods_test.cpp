#include "settings/order_methods.h"

#include "settings/keys/methods/payflow.h"

#include <QSet>
#include <gtest/gtest.h>

namespace merxly {
namespace {

using settings::OrderMethodRow;
using settings::orderMethodRows;

// The table is made from rows that each name only some fields, a new
// method's row standing at the end of its file: whatever the file's order,
// the numbers run from 0 without a gap, each once, but for the Payflow
// number, which has one row for each Payflow Pro setting.
TEST(OrderMethodTable, RowsRunByNumberEachNumberOnce) {
    qint32 expected = 0;
    QSet<int> ids;
    for (size_t at = 0; at < orderMethodRows().size(); ++at) {
        const OrderMethodRow& row = orderMethodRows()[at];
        SCOPED_TRACE(row.caption);
        EXPECT_FALSE(ids.contains(int(row.id)))
            << "two methods have the identifier " << int(row.id)
            << ": give the newer the highest in use plus one (MERXLY_ORDER_METHOD's second value)";
        ids.insert(int(row.id));
        EXPECT_EQ(&settings::orderMethodRow(row.id), &row);
        if (row.payflowPro == 0) {
            // The second row of its number: the Pro one comes first.
            ASSERT_GT(at, 0u);
            const OrderMethodRow& pro = orderMethodRows()[at - 1];
            EXPECT_EQ(pro.number, row.number);
            EXPECT_EQ(pro.payflowPro, 1);
            EXPECT_EQ(pro.flag.name(), row.flag.name());
            continue;
        }
        EXPECT_EQ(row.number, expected) << "a new method's .number is the last row's plus one";
        ++expected;
    }
}

// Each method is reached: its flag, alone on, chooses it, and the options
// window has a cell of its own for its radio.
TEST(OrderMethodTable, EachMethodIsChosenByItsFlagAndHasItsOwnCell) {
    QSet<int> places;
    QSet<QString> radios;
    for (const OrderMethodRow& row : orderMethodRows()) {
        SCOPED_TRACE(row.caption);
        settings::Settings chosen;
        chosen.set(row.flag, true);
        chosen.set(keys::shoppingcart::VerPro, row.payflowPro != 0);
        EXPECT_EQ(settings::orderMethod(chosen), row.id);
        EXPECT_EQ(row.precedence == 0, row.number == 0);
        EXPECT_EQ(row.radio != nullptr, row.place >= 0);
        if (!row.radio)
            continue;
        EXPECT_FALSE(places.contains(row.place)) << row.place;
        places.insert(row.place);
        EXPECT_FALSE(radios.contains(QLatin1String(row.radio)));
        radios.insert(QLatin1String(row.radio));
    }
}

} // namespace
} // namespace merxly
