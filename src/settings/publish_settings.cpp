/*
 * Builds one fixed list of setting names, grouped by the type each holds, and hands the same list
 * to every caller. A small helper turns each group of literals into declarations, so the group a
 * name stands in is its type. Settings starts the names that the registry reports at their type's
 * empty value and stops the program on access under another type, so both the spelling and the
 * group here must agree with the keys used elsewhere.
 */
#include "settings/publish_settings.h"

namespace merxly {

const std::vector<PropertyDecl>& publishProperties() {
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const std::vector<PropertyDecl> properties = [] {
        std::vector<PropertyDecl> list;
        // Appends in the order given and does not look for duplicates.
        const auto declare = [&list](SettingType type, std::initializer_list<const char*> keys) {
            for (const char* key : keys)
                list.push_back({QString::fromLatin1(key), type});
        };
        // Settings compares names with their case, so odd spellings such as prefs.BGIMagePath have
        // to stay as they are.
        declare(SettingType::Text,
                {// The project window and the category in hand.
                 "prefs.outfield", "prefs.NewRollName", "prefs.NewRollDesc", "prefs.NewRollPath",
                 // Swapped in for a category with its own template or password.
                 "prefs.filesuffix", "prefs.CustomPathField", "shoppingcart.PHPloginPass",
                 "shoppingcart.PreprocessingText", "shoppingcart.PHPLoginText1",
                 "shoppingcart.PHPLoginText2",
                 // The main index page.
                 "prefs.FileIndexName", "prefs.AfileIndexName", "prefs.titlefield", "prefs.tbBdr",
                 "prefs.TextViewIndex", "prefs.TextAlbumLink", "shoppingcart.EventAboveText",
                 "shoppingcart.EventBelowText", "prefs.BGColor", "prefs.TextPrefColor",
                 "prefs.LinkColor", "prefs.VLinkColor", "prefs.ALinkColor", "prefs.BGIMagePath",
                 "prefs.HeaderField", "prefs.FooterField",
                 // Page pieces the page furniture builds and the index page pastes.
                 "prefs.bodyField", "prefs.headHTML", "prefs.body1", "prefs.body2", "prefs.body3",
                 "prefs.body4", "prefs.body5", "prefs.body6", "prefs.body7", "prefs.hbody",
                 "prefs.hbodyend", "prefs.fbody", "prefs.fbodyend", "prefs.create", "prefs.Create2",
                 // The head content.
                 "prefs.KeywordsField", "prefs.DescriptionField", "shoppingcart.CSSURL",
                 // The order e-mail check.
                 "prefs.aspTo", "prefs.aspFrom", "prefs.aspSubject", "prefs.phpto", "prefs.phpfrom",
                 "prefs.phpsubject"});
        // The group decides how setEncoded() decodes file text: "true" becomes a bool here but
        // would stay plain text in the group above.
        declare(SettingType::Boolean,
                {"Main2.htmlBox", "prefs.fileBox", "prefs.filebox1", "prefs.CustomBox",
                 "shoppingcart.PHPlogin", "shoppingcart.CreateHTMLOnly", "shoppingcart.searchbox",
                 "shoppingcart.UseImageasFileName", "shoppingcart.CancelEverything",
                 "shoppingcart.EventAboveHTMLBox", "shoppingcart.EventBelowHTMLBox",
                 "shoppingcart.EventAboveAlsoBox", "shoppingcart.EventBelowAlsoBox",
                 "prefs.JSProtect", "shoppingcart.CSSbox", "prefs.BevelNone", "prefs.BevelASPEmail",
                 "prefs.BevelPHPEmail", "shoppingcart.FromClient"});
        declare(SettingType::Integer, {"prefs.StartNUmber", "prefs.TypePop"});
        return list;
    }();
    return properties;
}

} // namespace merxly
