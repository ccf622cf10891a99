#include "settings/application_elements.h"

namespace merxly {
namespace {

void showOutputFolder(Settings& settings, const QString& value) {
    // An empty folder leaves the project window as it is.
    if (value.isEmpty())
        return;
    settings.setFlag(QStringLiteral("Main2.Canvas1.Visible"), true);
    settings.setText(QStringLiteral("Main2.outputfolderText"), value);
}

void appendNumbered(std::vector<ElementSpec>& rows, const QString& prefix, const QString& suffix,
                    const QString& property, int count, Encoding encoding) {
    for (int index = 0; index < count; ++index) {
        rows.push_back(ElementBuilder(prefix + QString::number(index) + suffix,
                                      Settings::indexed(property, index), encoding));
    }
}

std::vector<ElementSpec> buildRows() {
    std::vector<ElementSpec> rows{
        pathElement("outfield", "prefs.outfield").then(showOutputFolder),
        booleanElement("Regular_Bold", "prefs.rb"),
        booleanElement("Basic_Template", "prefs.BasicBox").emptyIs("true"),
        listIndexElement("Regular_Format", "prefs.Rfr").emptyIs("0"),
        textElement("Basic_Html", "prefs.Basic_Html").writeOnly().alwaysWritten(QString()),
    };
    appendNumbered(rows, "main1.Bi(", ").value", "prefs.BI", 20, Encoding::Boolean);
    appendNumbered(rows, "main1.Si(", ").value", "prefs.SI", 9, Encoding::Boolean);
    for (int k = 0; k < 30; ++k) {
        const QString number = QString::number(k);
        rows.push_back(
            textElement("OptionField" + number, Settings::indexed("shoppingcart.fOptionField", k)));
        rows.push_back(
            textElement("CostField" + number, Settings::indexed("shoppingcart.fCostField", k)));
        rows.push_back(
            textElement("ShipField" + number, Settings::indexed("shoppingcart.fshipField", k)));
    }
    rows.push_back(textElement("ProductSpanningText", "prefs.ProductSpanningText"));
    return rows;
}

} // namespace

const ElementTable& applicationElements() {
    static const ElementTable table(buildRows());
    return table;
}

const std::vector<PropertyDecl>& applicationProperties() {
    static const std::vector<PropertyDecl> properties{
        {"App.WGVersion", SettingType::Text},
        {"Main2.EventNameField", SettingType::Text},
        {"Main2.outputfolderText", SettingType::Text},
        {"Main2.Canvas1.Visible", SettingType::Boolean},
        {"Main2.fTypePop.ListIndex", SettingType::Integer},
        {"prefs.albumname", SettingType::Text},
        {"prefs.albumFilePath", SettingType::Text},
        {"prefs.defaultOutFolder", SettingType::Text},
        {"prefs.defaultInFolder", SettingType::Text},
    };
    return properties;
}

} // namespace merxly
