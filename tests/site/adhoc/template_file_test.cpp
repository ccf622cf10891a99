/*
 * Checks the file name suggested for a template that is made from a web page.
 */
#include "site/adhoc/template_file.h"

#include <gtest/gtest.h>

namespace merxly::site::adhoc {
namespace {

// Extensions go in any case and anywhere in the name: "shop.php3" keeps its 3. ".html" must go
// before ".htm", or "shop.html" would leave "shopl".
TEST(TemplateFile, SuggestedNameDropsTheWebPageExtensions) {
    const struct {
        const char* page;
        const char* suggested;
    } cases[] = {
        {"shop.html", "shop_template.html"},      {"shop.HTM", "shop_template.html"},
        {"shop.shtml", "shop_template.html"},     {"shop.asp", "shop_template.html"},
        {"shop.php", "shop_template.html"},       {"shop.php3", "shop3_template.html"},
        {"notes.txt", "notes.txt_template.html"}, {"", "_template.html"},
        {"a.html.php", "a_template.html"},        {"my.htmlpage.htm", "mypage_template.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(suggestedTemplateName(templateStem(c.page)), c.suggested) << c.page;
}

} // namespace
} // namespace merxly::site::adhoc
