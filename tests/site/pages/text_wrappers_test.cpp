/*
 * Checks how the text settings turn into the tags around three kinds of text: above, below and
 * description. htmlformat returns an opening and a closing text for each kind. A CSS class goes
 * before the format, and the format before alignment, font and emphasis. The closing tags must
 * mirror the opening ones in reverse order, or the markup would not nest.
 */
#include "site/pages/text_wrappers.h"

#include "settings/factory_defaults.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/text_styles.h"
#include "site/pages/page_frame.h"

#include <gtest/gtest.h>

using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

TEST(TextWrappersTest, FontSizeTextOfEachIndex) {
    // Indexes 1 to 7 are absolute sizes, 8 to 14 run from +1 to +7 and 15 to 21 from -1 to -7, so
    // 10 gives +3. The cases sit at the ends of these ranges; an index outside 0 to 21 gives an
    // empty text.
    const std::pair<int, const char*> cases[] = {{0, "none"}, {1, "1"},   {7, "7"},   {8, "+1"},
                                                 {10, "+3"},  {14, "+7"}, {15, "-1"}, {21, "-7"},
                                                 {22, ""},    {-1, ""}};
    for (const auto& [index, size] : cases)
        EXPECT_EQ(SetFontSize(index), size) << index;
}

// The description settings of one case; the others keep the factory values.
struct Style {
    // The cases fill these members by position, so their order must stay: {"2", "1"} means format
    // 2 and alignment 1. The numbers are list indexes held as text.
    const char *format = "0", *alignment = "0", *face = "0", *size = "0";
    bool bold = false, italic = false, underline = false;
    const char* cssClass = "";
};

TEST(TextWrappersTest, WrappersFromFormatAlignmentFontEmphasisAndClass) {
    const struct {
        const char* name;
        Style style;
        QString open, close;
    } cases[] = {
        {"factory", {}, "<p>", "</p>"},
        {"heading centred", {"2", "1"}, "<H2 align=\"center\">", "</H2>"},
        {"every option",
         {"2", "3", "5", "10", true, true, true},
         "<H2 align=\"left\"><font size=\"+3\" face= \"Verdana, Arial, Helvetica, "
         "sans-serif\"><b><i><u>",
         "</u></i></b></font> </H2>"},
        {"face only",
         {"0", "0", "3"},
         "<p><font face=\"Courier New, Courier, mono\">",
         "</font> </p>"},
        {"size only", {"0", "0", "0", "8"}, "<p><font size=\"+1\">", "</font> </p>"},
        {"preformatted italic", {"7", "9", "0", "0", false, true}, "<pre><i>", "</i></pre>"},
        {"none ignores the rest", {"8", "1", "2", "3", true}, "", ""},
        {"class none applies the format",
         {"1", "0", "0", "0", false, false, false, " None "},
         "<H1>",
         "</H1>"},
        {"class overrides",
         {"8", "1", "2", "3", true, false, false, "price"},
         "<SPAN CLASS=\"price\" >",
         "</SPAN>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = factorySettings();
        s.set(keys::prefs::Rfr, c.style.format);
        s.set(keys::prefs::Ra, c.style.alignment);
        s.set(keys::prefs::rft, c.style.face);
        s.set(keys::prefs::Rs, c.style.size);
        s.set(keys::prefs::rb, c.style.bold);
        s.set(keys::prefs::RI, c.style.italic);
        s.set(keys::prefs::RU, c.style.underline);
        // The class is looked at first: "price" gives the SPAN although format 8 asks for no tags
        // at all. " None " with its blanks counts as no class, so format 1 still gives its H1.
        s.set(keys::shoppingcart::CssD, c.style.cssClass);
        const TextWrappers w = htmlformat(s);
        EXPECT_EQ(w.descriptionOpen, c.open);
        EXPECT_EQ(w.descriptionClose, c.close);
        // Each kind reads its own settings only.
        EXPECT_EQ(w.aboveOpen, "<p>");
        EXPECT_EQ(w.belowClose, "</p>");
    }
}

TEST(TextWrappersTest, EachKindHasItsOwnSettings) {
    Settings s = factorySettings();
    s.set(keys::prefs::Hfr, "8");
    s.set(keys::prefs::FFr, "3");
    s.set(keys::prefs::FB, true);
    s.set(keys::shoppingcart::CssA, "head");
    // One call shows three outcomes: a class, a format with emphasis, and the untouched factory
    // paragraph. If one kind read another's keys, one of these would change.
    const TextWrappers w = htmlformat(s);
    EXPECT_EQ(w.aboveOpen, "<SPAN CLASS=\"head\" >");
    EXPECT_EQ(w.belowOpen, "<H3><b>");
    EXPECT_EQ(w.belowClose, "</b></H3>");
    EXPECT_EQ(w.descriptionOpen, "<p>");
}

} // namespace
} // namespace merxly::site::pages
