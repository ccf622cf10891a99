/*
 * Checks that the parallel string lists behind a product collection stay equally long while whole
 * products are added, inserted, removed, or copied to and from a category's lists. product()
 * supplies recognisable values, and expectInStep compares the other lengths with that of the name
 * list. Positions out of range have defined results: some are pulled to the nearest end, others
 * are refused.
 */
#include "model/product_arrays.h"

#include <gtest/gtest.h>

using merxly::model::Product;
using merxly::model::ProductArrays;
using merxly::model::Roll;

namespace merxly {
namespace {

// Values follow the member order of Product: long description before short, options before path.
Product product(const QString& name) {
    return {name, name + "-desc", name + "-sdesc", "1",         "/img/" + name,
            "0",  "a``b``",       "1``2``",        "0.5``0.5``"};
}

void expectInStep(const ProductArrays& arrays) {
    const auto n = arrays.contents().size();
    for (const QStringList* array :
         {&arrays.desc(), &arrays.sdesc(), &arrays.options(), &arrays.paths(), &arrays.rotation(),
          &arrays.individualText(), &arrays.individualCostText(), &arrays.individualShipText()})
        EXPECT_EQ(array->size(), n);
}

TEST(ProductArraysTest, ProgramStartHasSixArraysWithOneEntryAndReDimEmptiesAll) {
    // The program-start state is out of step, with one name but no individual text, so ArrayReDim
    // has to run before expectInStep can hold.
    ProductArrays arrays = ProductArrays::atProgramStart();
    EXPECT_EQ(arrays.contents().size(), 1);
    EXPECT_EQ(arrays.rotation().size(), 1);
    EXPECT_TRUE(arrays.individualText().isEmpty());
    arrays.ArrayReDim();
    EXPECT_TRUE(arrays.isEmpty());
    expectInStep(arrays);
}

TEST(ProductArraysTest, WholeProductsAreAddedInsertedAndRemovedAcrossAllArrays) {
    ProductArrays arrays;
    arrays.append(product("a"));
    arrays.append(product("c"));
    arrays.insert(1, product("b"));
    // -5 is pulled up to the front and 99 down to the end.
    arrays.insert(-5, product("first"));
    arrays.insert(99, product("last"));
    expectInStep(arrays);
    EXPECT_EQ(arrays.contents(), (QStringList{"first", "a", "b", "c", "last"}));
    EXPECT_EQ(arrays.at(2), product("b"));

    arrays.remove(0);
    arrays.remove(42); // past the end removes the last one
    EXPECT_EQ(arrays.contents(), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(arrays.swap(0, 2));
    EXPECT_EQ(arrays.contents(), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(arrays.at(0).individualShipText, QStringLiteral("0.5``0.5``"));
    // With three products, index 3 is one past the end: swap and replace refuse it, while at()
    // answers with an empty Product.
    EXPECT_FALSE(arrays.swap(0, 3));
    EXPECT_FALSE(arrays.replace(3, product("x")));
    EXPECT_EQ(arrays.at(7), Product{});
    expectInStep(arrays);
}

TEST(ProductArraysTest, FillFromRollAndCopyBackRoundTrip) {
    ProductArrays arrays;
    arrays.append(product("a"));
    arrays.append(product("b"));
    Roll roll;
    arrays.copyInto(roll);
    EXPECT_EQ(roll.Rollcontents, (QStringList{"a", "b"}));
    EXPECT_EQ(roll.RollSDesc, (QStringList{"a-sdesc", "b-sdesc"}));

    // This starts with one entry, so a size of 2 shows that fillFrom replaces and does not append.
    ProductArrays again = ProductArrays::atProgramStart();
    again.fillFrom(roll);
    EXPECT_EQ(again.at(1), product("b"));
    EXPECT_EQ(again.size(), 2);
}

TEST(ProductArraysTest, FillFromARollWithShortListsKeepsTheArraysInStep) {
    Roll roll;
    roll.Rollcontents = {"a", "b", "c"};
    // One description against three names: the name list sets the length, and the gaps are filled
    // with empty values.
    roll.Rolldesc = {"only one"};
    roll.RollindividualText.clear();
    ProductArrays arrays;
    arrays.fillFrom(roll);
    expectInStep(arrays);
    EXPECT_EQ(arrays.size(), 3);
    EXPECT_EQ(arrays.at(2).desc, QString());
}

} // namespace
} // namespace merxly
