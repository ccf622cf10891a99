/*
 * Keeps the nine parallel lists of product texts in step by sending each change through
 * forEachArray(), which hands a visitor every list with its column number. That number also picks
 * the matching member from kFields for a single product, or from kRollLists for a whole category.
 * The length of the name list, column 0, counts as the number of products. fillFrom() loads a
 * category into the lists and copyInto() writes them back.
 */
#include "model/product_arrays.h"

#include <algorithm>
#include <array>

namespace merxly::model {
namespace {

// The products' fields in the order of the arrays and of the editor's
// columns 0 to 8.
constexpr QString Product::*kFields[] = {
    &Product::contents,
    &Product::desc,
    &Product::sdesc,
    &Product::options,
    &Product::paths,
    &Product::rotation,
    &Product::individualText,
    &Product::individualCostText,
    &Product::individualShipText,
};

// Must keep the order of kFields and of forEachArray(): all the members have the same type, so a
// swapped pair would compile and put texts in the wrong column.
constexpr QStringList Roll::*kRollLists[] = {
    &Roll::Rollcontents,
    &Roll::Rolldesc,
    &Roll::RollSDesc,
    &Roll::Rolloptions,
    &Roll::Rollpaths,
    &Roll::RollRotation,
    &Roll::RollindividualText,
    &Roll::RollIndividualCostText,
    &Roll::RollindividualShipText,
};

// A list too short for the index reads as an empty text. The index must not be negative; at()
// rules that out first.
QString entry(const QStringList& list, qsizetype index) {
    return index < list.size() ? list.at(index) : QString();
}

} // namespace

// Self is deduced as const or not, so the const at() and copyInto() share this one list with the
// methods that change the arrays.
template <typename Self, typename Visit> void ProductArrays::forEachArray(Self& self, Visit visit) {
    const std::array arrays{&self.contents_,
                            &self.desc_,
                            &self.sdesc_,
                            &self.options_,
                            &self.paths_,
                            &self.rotation_,
                            &self.individualText_,
                            &self.individualCostText_,
                            &self.individualShipText_};
    for (int column = 0; column < int(arrays.size()); ++column)
        visit(*arrays[column], column);
}

ProductArrays ProductArrays::atProgramStart() {
    ProductArrays arrays;
    forEachArray(arrays, [](QStringList& array, int column) {
        if (column < 6)
            array.append(QString());
    });
    return arrays;
}

Product ProductArrays::at(int index) const {
    Product product;
    if (index < 0)
        return product;
    forEachArray(*this, [&](const QStringList& array, int column) {
        product.*kFields[column] = entry(array, index);
    });
    return product;
}

void ProductArrays::ArrayReDim() {
    forEachArray(*this, [](QStringList& array, int) { array.clear(); });
}

void ProductArrays::append(const Product& product) {
    insert(size(), product);
}

void ProductArrays::append(Product&& product) {
    // As insert() at the end, the product's texts moved rather than shared.
    const qsizetype position = size();
    // The position is read before the loop because size() follows contents_, which the first visit
    // lengthens.
    forEachArray(*this, [&](QStringList& array, int column) {
        array.insert(std::min(position, array.size()), std::move(product.*kFields[column]));
    });
}

void ProductArrays::insert(int index, const Product& product) {
    const int position = std::clamp(index, 0, size());
    forEachArray(*this, [&](QStringList& array, int column) {
        // A shorter array takes the value at its own end: after atProgramStart(), inserting at 1
        // puts the individual texts at 0.
        array.insert(std::min<qsizetype>(position, array.size()), product.*kFields[column]);
    });
}

void ProductArrays::remove(int index) {
    if (isEmpty())
        return;
    // A negative index removes the first product. With no products the upper bound would be -1,
    // below the lower one, which std::clamp does not allow; hence the early return.
    const int position = std::clamp(index, 0, size() - 1);
    forEachArray(*this, [&](QStringList& array, int) {
        if (position < array.size())
            array.removeAt(position);
    });
}

bool ProductArrays::replace(int index, const Product& product) {
    if (index < 0 || index >= size())
        return false;
    forEachArray(*this, [&](QStringList& array, int column) {
        // Pads a shorter array up to the index, so that the assignment below has an entry to write
        // to.
        while (array.size() <= index)
            array.append(QString());
        array[index] = product.*kFields[column];
    });
    return true;
}

bool ProductArrays::swap(int first, int second) {
    if (first < 0 || second < 0 || first >= size() || second >= size())
        return false;
    // A copy, since the next line overwrites the first product.
    const Product a = at(first);
    replace(first, at(second));
    replace(second, a);
    return true;
}

void ProductArrays::fillFrom(const Roll& roll) {
    ArrayReDim();
    forEachArray(*this, [&](QStringList& array, int column) { array = roll.*kRollLists[column]; });
    // A category read from an old or damaged file may have lists of unequal
    // length; the names decide how many products there are.
    const int count = size();
    // With three names, a list of two gains an empty text and a list of four loses its last.
    forEachArray(*this, [&](QStringList& array, int) {
        while (array.size() < count)
            array.append(QString());
        array.resize(count);
    });
}

void ProductArrays::copyInto(Roll& roll) const {
    forEachArray(*this,
                 [&](const QStringList& array, int column) { roll.*kRollLists[column] = array; });
}

} // namespace merxly::model
