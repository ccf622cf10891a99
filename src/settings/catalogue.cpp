#include "settings/catalogue.h"

#include "base/xml_element.h"
#include "platform/application_identity.h"

#include <initializer_list>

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

#define MERXLY_SETTING(module, id, type, name, kept, factoryArgs)                                  \
    {QStringLiteral(name), SettingTypeOf<type>::value, Kept::kept, 0, factory<type> factoryArgs},
#define MERXLY_TABLE(module, id, type, name, count, kept, factoryArgs)                             \
    {QStringLiteral(name), SettingTypeOf<type>::value, Kept::kept, count,                          \
     factory<type> factoryArgs},
#define MERXLY_PICTURE(module, id, name)

std::vector<CatalogueRow> buildRows() {
    return {
#include "settings/catalogue_rows.h"
    };
}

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

} // namespace merxly::settings
