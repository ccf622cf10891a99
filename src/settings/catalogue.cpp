#include "settings/catalogue.h"

#include "base/xml_element.h"
#include "platform/application_identity.h"

#include <QHash>
#include <initializer_list>
#include <utility>

using merxly::base::kCr;

namespace merxly::settings {
namespace {

using namespace factory_step;
constexpr unsigned NoStep = 0;

// Each line followed by a CR.
QString linesWithCr(std::initializer_list<const char*> lines) {
    QString joined;
    for (const char* line : lines)
        joined += QString::fromUtf8(line) + kCr;
    return joined;
}

// A row without a factory value: it starts at its type's empty value.
template <typename T> FactoryValue factory() {
    return {};
}

template <typename T> FactoryValue factory(unsigned steps, const T& value) {
    return {steps, value, NoStep, 0, {}};
}

template <typename T>
FactoryValue factory(unsigned steps, const T& fill, unsigned listSteps, int first,
                     std::initializer_list<T> listed) {
    return {steps, fill, listSteps, first,
            std::vector<FactoryValue::Value>(listed.begin(), listed.end())};
}

// How a row is kept, and where a saved row's own element stands.
struct Keeping {
    Kept kept;
    ElementPart part = ElementPart::Fixed;
    const char* element = "";
    int place = 0;
    bool secret = false;
};
// A row's own element that is left empty in copies that go to the web; a
// type of its own, so that a row that leaves out its place does not compile.
struct SecretElement {};
constexpr SecretElement Secret;
namespace keeping {
// Every form a row may take, whether or not today's rows use it.
constexpr Keeping Saved{Kept::Saved};
constexpr Keeping NeverSaved{Kept::NeverSaved};
constexpr Keeping RunState{Kept::RunState};
[[maybe_unused]] constexpr Keeping SavedInApplication(const char* element, int place) {
    return {Kept::Saved, ElementPart::Application, element, place};
}
[[maybe_unused]] constexpr Keeping SavedInApplication(const char* element, int place,
                                                      SecretElement) {
    return {Kept::Saved, ElementPart::Application, element, place, true};
}
[[maybe_unused]] constexpr Keeping SavedInCart(const char* element, int place) {
    return {Kept::Saved, ElementPart::Cart, element, place};
}
constexpr Keeping SavedInCart(const char* element, int place, SecretElement) {
    return {Kept::Saved, ElementPart::Cart, element, place, true};
}
} // namespace keeping

CatalogueRow makeRow(const char* name, SettingType type, int count, const Keeping& keeping,
                     FactoryValue factory) {
    CatalogueRow row{QString::fromUtf8(name), type, keeping.kept, count, std::move(factory)};
    row.part = keeping.part;
    row.element = QString::fromUtf8(keeping.element);
    row.place = keeping.place;
    row.secret = keeping.secret;
    return row;
}

#define MERXLY_SETTING(module, id, type, name, kept, factoryArgs)                                  \
    makeRow(name, SettingTypeOf<type>::value, 0, keeping::kept, factory<type> factoryArgs),
#define MERXLY_TABLE(module, id, type, name, count, kept, factoryArgs)                             \
    makeRow(name, SettingTypeOf<type>::value, count, keeping::kept, factory<type> factoryArgs),
#define MERXLY_PICTURE(module, id, name)
// The methods' table rows are settings/order_methods.cpp's.
#define MERXLY_ORDER_METHOD(...)

#define MERXLY_CATALOGUE_ROWS
std::vector<CatalogueRow> buildRows() {
    // The catalogue's order, which the settings listing follows: each
    // method's settings stand before what the methods share.
    // clang-format off
    return {
#include "settings/keys/application.h"
#include "settings/keys/cart.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/checkout.h"
#include "settings/keys/money.h"
#include "settings/keys/methods.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "settings/keys/watermark.h"
    };
    // clang-format on
}
#undef MERXLY_CATALOGUE_ROWS

#undef MERXLY_ORDER_METHOD
#undef MERXLY_SETTING
#undef MERXLY_TABLE
#undef MERXLY_PICTURE

} // namespace

namespace {
bool listedEntry(const FactoryValue& value, int index) {
    return index >= value.first && index - value.first < qsizetype(value.listed.size());
}
} // namespace

bool FactoryValue::assignedBy(unsigned step, int index) const {
    return (steps & step) || ((listSteps & step) && listedEntry(*this, index));
}

const FactoryValue::Value& FactoryValue::valueAssignedBy(unsigned step, int index) const {
    return (listSteps & step) && listedEntry(*this, index) ? listed[size_t(index - first)] : fill;
}

const FactoryValue::Value& FactoryValue::finalValue(int index) const {
    return listSteps && listedEntry(*this, index) ? listed[size_t(index - first)] : fill;
}

QString CatalogueRow::entryName(int index) const {
    return isTable() ? name + u'(' + QString::number(index) + u')' : name;
}

const std::vector<CatalogueRow>& catalogue() {
    static const std::vector<CatalogueRow> rows = buildRows();
    return rows;
}

const CatalogueRow* catalogueRow(const QString& name) {
    static const QHash<QString, const CatalogueRow*> byName = [] {
        QHash<QString, const CatalogueRow*> rows;
        for (const CatalogueRow& row : catalogue())
            rows.insert(row.name, &row);
        return rows;
    }();
    return byName.value(name, nullptr);
}

} // namespace merxly::settings
