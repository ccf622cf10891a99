#pragma once

#include "model/roll.h"

#include <QString>
#include <QStringList>

namespace merxly::model {

// One product as the nine working arrays hold it.
struct Product {
    QString contents{};           // name
    QString desc{};               // long description
    QString sdesc{};              // short description
    QString options{};            // option flags, "1"/"0" per option
    QString paths{};              // image path, empty for a text-only product
    QString rotation{};           // "0" none, "1" 90, "2" 180, "3" 270 degrees
    QString individualText{};     // six fields, each followed by "``"
    QString individualCostText{}; // likewise
    QString individualShipText{}; // likewise

    bool operator==(const Product&) const = default;
};

// The nine parallel working arrays of the category in hand. They can only be
// changed a whole product at a time, so they never fall out of step.
class ProductArrays {
public:
    // As at program start: the first six arrays hold one empty entry each,
    // the three individual arrays none. Only an empty call to ArrayReDim or a
    // fill brings them back in step.
    static ProductArrays atProgramStart();

    const QStringList& contents() const { return contents_; }
    const QStringList& desc() const { return desc_; }
    const QStringList& sdesc() const { return sdesc_; }
    const QStringList& options() const { return options_; }
    const QStringList& paths() const { return paths_; }
    const QStringList& rotation() const { return rotation_; }
    const QStringList& individualText() const { return individualText_; }
    const QStringList& individualCostText() const { return individualCostText_; }
    const QStringList& individualShipText() const { return individualShipText_; }

    // The number of products (the length of the name array).
    int size() const { return int(contents_.size()); }
    bool isEmpty() const { return contents_.isEmpty(); }
    // Product i; an index out of range gives an empty product.
    Product at(int index) const;

    // Empties all nine arrays.
    void ArrayReDim();
    void append(const Product& product);
    void append(Product&& product);
    // Inserts before position index, clamped to 0..size().
    void insert(int index, const Product& product);
    // Removes product index; an index past the last removes the last one.
    void remove(int index);
    // Replaces product index; false when it does not exist.
    bool replace(int index, const Product& product);
    // Swaps two products; false when either does not exist.
    bool swap(int first, int second);

    // Fills the arrays from a category (emptying them first) and back.
    void fillFrom(const Roll& roll);
    void copyInto(Roll& roll) const;

    bool operator==(const ProductArrays&) const = default;

private:
    QStringList contents_, desc_, sdesc_, options_, paths_, rotation_;
    QStringList individualText_, individualCostText_, individualShipText_;

    template <typename Self, typename Visit> static void forEachArray(Self& self, Visit visit);
};

} // namespace merxly::model
