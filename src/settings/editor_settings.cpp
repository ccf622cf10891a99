/*
 * Builds, on the first call, the one list that declares the product editor's settings with their
 * types, and hands every later caller the same list by reference. The list holds 12 single
 * settings followed by 3 for each of the 30 common option rows, 102 entries in all.
 */
#include "settings/editor_settings.h"

namespace merxly {

const std::vector<PropertyDecl>& editorProperties() {
    // The lambda runs once, when control first passes here, and C++ makes that initialization
    // thread-safe. The vector is const and lives until program exit, so callers may keep the
    // reference.
    static const std::vector<PropertyDecl> properties = [] {
        using namespace EditorKeys;
        std::vector<PropertyDecl> list{
            {NewRollName, SettingType::Text},      {NewRollDesc, SettingType::Text},
            {NewRollPath, SettingType::Text},      {fileBox, SettingType::Boolean},
            {filebox1, SettingType::Boolean},      {spanpop, SettingType::Text},
            {StartNUmber, SettingType::Integer},   {indship, SettingType::Boolean},
            {ThumbField, SettingType::Text},       {tmpEditText, SettingType::Text},
            {LastFolderHolder, SettingType::Text}, {defaultInFolder, SettingType::Text},
        };
        // Appends the table row by row, with k from 0 to 29: option, cost and shipping cost for
        // row 0, then for row 1, and so on. Costs are declared as text, like the names, so a
        // reader has to convert them before doing arithmetic.
        for (int k = 0; k < kCommonOptionCount; ++k) {
            for (const QString& name : {fOptionField, fCostField, fshipField})
                list.push_back({Settings::indexed(name, k), SettingType::Text});
        }
        return list;
    }();
    return properties;
}

} // namespace merxly
