/*
 * Checks the search form and the search results page. CreateSearch gives an empty text when the
 * box is switched off; CreateSearchPage takes the settings and a frame and writes a page whose
 * script offers buttons by page type. Both tests put quotes into the merchant's text, because it
 * ends up inside attributes and script strings.
 */
#include "site/pages/search_page.h"

#include "settings/factory_defaults.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/search.h"

#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

TEST(SearchBox, OffGivesNothingOnEscapesTheCaption) {
    Settings settings = settings::factorySettings();
    settings.set(keys::shoppingcart::searchbox, false);
    EXPECT_EQ(CreateSearch(settings), QString());
    settings.set(keys::shoppingcart::searchbox, true);
    // The caption lands in a double-quoted attribute, where a raw quote would end the value after
    // "Go ".
    settings.set(keys::shoppingcart::searchbuttontext, QStringLiteral("Go \"now\""));
    EXPECT_EQ(CreateSearch(settings),
              QStringLiteral("Search for products&nbsp;<input type=\"text\" name=\"keywords\" "
                             "value=\"\" maxlength=\"40\">  \r<input type=\"submit\" "
                             "value=\"Go &quot;now&quot;\">  \r"));
}

struct ButtonCase {
    qint32 typePop;
    const char* orderFlag;
    const char* albumFlag;
};

// The results offer the order and album pages the site has; a name with a
// quote cannot leave the script string or the attribute it stands in.
TEST(SearchPage, ButtonsFollowThePageTypesAndNamesStayQuoted) {
    // The flag is written into the script as a literal 1 or 0, so the code for both buttons is in
    // each page and the browser decides which to run. Type 1 switches off the album button, type 2
    // the order button.
    const ButtonCase cases[] = {
        {0, "if (1)", "if (1)"}, {1, "if (1)", "if (0)"}, {2, "if (0)", "if (1)"}};
    for (const ButtonCase& c : cases) {
        Settings settings = settings::factorySettings();
        settings.set(keys::prefs::TypePop, c.typePop);
        settings.set(keys::prefs::FileIndexName, QStringLiteral("in'dex\""));
        PageFrame frame;
        frame.suffix = QStringLiteral(".php");
        const SearchPage page = CreateSearchPage(settings, frame);
        ASSERT_FALSE(page.problem);
        EXPECT_TRUE(page.text.contains(QString::fromUtf8(c.orderFlag) +
                                       QStringLiteral(" document.write('<input type=\"button\" "
                                                      "value=\"View Index\"")))
            << c.typePop;
        EXPECT_TRUE(page.text.contains(QString::fromUtf8(c.albumFlag) +
                                       QStringLiteral(" document.write('<input type=\"button\" "
                                                      "value=\"View Album\"")))
            << c.typePop;
        EXPECT_TRUE(page.text.contains(QStringLiteral("document.location=\\'search.php\\'")));
        // The name passes three layers. in'dex" first gets backslashes for the inner script
        // string, then its quotes become &#39; and &quot; for the attribute, and last the outer
        // script string doubles each backslash.
        EXPECT_TRUE(page.text.contains(QStringLiteral("in\\\\&#39;dex\\\\&quot;.php")));
        EXPECT_FALSE(page.text.contains(u'\r'));
    }
}

} // namespace
} // namespace merxly::site::pages
