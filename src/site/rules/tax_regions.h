#pragma once

#include <QList>
#include <QString>

// The tax regions of the shop: the picker in which a visitor chooses where
// they live, the condition that says in which regions sales tax is charged,
// and the statements that reselect the visitor's region. The tax window
// stores them as settings; the cart and checkout pages paste them in.
namespace merxly::site::rules {

struct TaxRegion {
    QString name;
    QString abbreviation;
    bool taxed = false;
    bool isDefault = false;

    bool operator==(const TaxRegion&) const = default;
};

// What saving a region list writes. Lines end with a carriage return.
struct TaxFragments {
    QString salesExempt;     // the message, "&nbsp;" and the picker with its change handler
    QString salesExempt2;    // the picker without a change handler
    QString condition;       // "if (" and the tax terms; the readers complete it with ") {"
    QString onLoad;          // the statements that reselect the visitor's region
    QString defaultValue;    // the abbreviation of the last default region
    bool hasDefault = false; // false: keep the stored default
};

// The fragments of a list that is not empty. Names are written as page
// text and abbreviations as attribute values and script strings, so quotes,
// "&", "<" and characters outside ASCII read back exactly. A list without a
// taxed region gives a condition that is never true.
TaxFragments taxFragments(const QList<TaxRegion>& regions, const QString& message);

// The regions a stored picker and condition hold, in picker order: default
// regions are the preselected options, and a region is taxed when the
// condition names its abbreviation (letter case ignored). Fragments written
// before the names were escaped read back as they were written.
QList<TaxRegion> parseTaxRegions(const QString& salesExempt, const QString& condition);

// The built-in region sets: the United States (with a first row "None") and
// the Canadian provinces; no region taxed or default.
QList<TaxRegion> usaStates();
QList<TaxRegion> canadaProvinces();

} // namespace merxly::site::rules
