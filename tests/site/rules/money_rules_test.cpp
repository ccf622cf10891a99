/*
 * Checks the rules that turn the merchant's choices on required fields and taxes into stored
 * script and HTML, and read them back. requiredFieldScript pairs with requiredFieldsIn, and
 * taxFragments with parseTaxRegions: the stored text is the record of the choices, so whatever the
 * writer changes, the reader must still understand. The other tests cover the number texts of
 * shipping tiers and money fields, and the tables of label fields.
 */
#include "site/rules/label_fields.h"
#include "site/rules/required_fields.h"
#include "site/rules/shipping_tiers.h"
#include "site/rules/tax_regions.h"

#include "settings/catalogue.h"
#include "settings/factory_defaults.h"
#include "settings/keys/checkout/checkout_texts.h"

#include <QSet>
#include <gtest/gtest.h>

namespace merxly::site::rules {
namespace {

using Ticks = std::array<bool, kRequiredFieldCount>;

// An index is a position in the table of required fields and must stay below kRequiredFieldCount.
// The braces clear the array first; without them the boxes not listed would hold undefined values.
Ticks ticks(std::initializer_list<int> indexes) {
    Ticks t{};
    for (int i : indexes)
        t[i] = true;
    return t;
}

class RequiredFieldsTest : public ::testing::Test {
protected:
    // The alerts take their labels from the settings, so each test gets its own factory copy and
    // may change a label without touching another test.
    RequiredFieldsTest() { settings::applyFactoryDefaults(settings); }
    settings::Settings settings;
};

TEST_F(RequiredFieldsTest, OneTickedFieldGivesOneTestNamingItsLabel) {
    // The prompt and the label are joined with one blank, which stays when the prompt is empty:
    // field 0 then alerts " Name".
    const struct {
        int field;
        const char* prompt;
        const char* expected;
    } cases[] = {
        {0, "Please enter your",
         "if (document.form77.BName.value == \"\") {\ralert(\"Please enter your Name\");return "
         "false;}"},
        {19, "Please enter your",
         "if (document.form77.Fax.value == \"\") {\ralert(\"Please enter your Fax\");return "
         "false;}"},
        {0, "", "if (document.form77.BName.value == \"\") {\ralert(\" Name\");return false;}"},
        {3, "Fill in",
         "if (document.form77.CCnumber.value == \"\") {\ralert(\"Fill in Credit Card "
         "Number\");return false;}"},
        {4, "Fill in",
         "if (document.form77.CCdate.value == \"\") {\ralert(\"Fill in Credit Card "
         "Expiration\");return false;}"},
        {13, "x",
         "if (document.form77.Street.value == \"\") {\ralert(\"x Address\");return false;}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(requiredFieldScript(ticks({c.field}), QString::fromUtf8(c.prompt), settings),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(RequiredFieldsTest, NoFieldTickedGivesNoTests) {
    EXPECT_EQ(requiredFieldScript(Ticks{}, QStringLiteral("Please"), settings), QString());
}

TEST_F(RequiredFieldsTest, AllTwentyTestsFollowInTableOrderWithOneLineEndEach) {
    Ticks all;
    all.fill(true);
    const QString script = requiredFieldScript(all, QStringLiteral("P"), settings);
    // The one line end of each test stands after its opening brace, so twenty tests give twenty. A
    // closing brace is followed directly by the next "if".
    EXPECT_EQ(script.count(u'\r'), 20);
    EXPECT_FALSE(script.endsWith(u'\r'));
    EXPECT_TRUE(script.endsWith(u'}'));
    EXPECT_FALSE(script.contains(QStringLiteral("}\r")));
    // Starting at -1 lets the first match stand at position 0. Each match must lie beyond the one
    // before, which proves the order; a field that is missing gives -1 and fails the same check.
    qsizetype at = -1;
    for (const RequiredField& field : requiredFields()) {
        const qsizetype next = script.indexOf(
            QStringLiteral("if (document.form77.%1.value").arg(QLatin1String(field.formField)));
        EXPECT_GT(next, at) << field.box;
        at = next;
    }
    EXPECT_TRUE(script.contains(QStringLiteral("return false;}if (document.form77.BEmail")));
}

TEST_F(RequiredFieldsTest, LabelsComeFromTheCurrentSettingsAndCannotBreakTheAlert) {
    // The label index is not the field index: label 9 belongs to field 1, the e-mail box.
    settings.set(keys::shoppingcart::BIText[9], QStringLiteral("E-mail \"work\""));
    EXPECT_EQ(requiredFieldScript(ticks({1}), QStringLiteral("Enter"), settings),
              QStringLiteral("if (document.form77.BEmail.value == \"\") {\ralert(\"Enter E-mail "
                             "\\\"work\\\"\");return false;}"));
}

TEST_F(RequiredFieldsTest, TheTickedBoxesReadBackFromTheScript) {
    const std::initializer_list<int> patterns[] = {
        {}, {0}, {19}, {0, 12}, {3, 4, 5, 17}, {1, 2, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16}};
    for (const auto& pattern : patterns) {
        const Ticks t = ticks(pattern);
        // The reader looks for the field names, not for the prompt or the labels, so the merchant
        // can reword both without losing the ticks.
        EXPECT_EQ(requiredFieldsIn(requiredFieldScript(t, QStringLiteral("Hi"), settings)), t);
    }
    Ticks all;
    all.fill(true);
    EXPECT_EQ(requiredFieldsIn(requiredFieldScript(all, {}, settings)), all);
    // A probe anywhere ticks its box; a text with none ticks nothing.
    EXPECT_EQ(requiredFieldsIn(QStringLiteral("x document.form77.Zip.value y")), ticks({16}));
    // The name must match as a whole. BNamex begins with BName, but ".value" does not follow
    // directly, so box 0 stays clear.
    EXPECT_EQ(requiredFieldsIn(QStringLiteral("document.form77.BNamex.value")), Ticks{});
}

TEST(RequiredFieldPrompt, IsTrimmedBeforeQuotesAndLineBreaksGo) {
    // The third row shows the order of the steps. Trimming first finds a quote at each end and
    // removes nothing; then the quotes go and the inner blanks stay. The other order would give
    // "quoted" without blanks.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Please enter your", "Please enter your"},
        {"  Please \"enter\"\r\n your ", "Please enter your"},
        {"\" quoted \"", " quoted "},
        {"it's", "its"},
        {"", ""},
        {" \t ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanPrompt(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
}

TEST(TaxFragments, TheThreeRegionExampleGivesTheStoredTexts) {
    const QList<TaxRegion> regions = {{"Alabama", "AL", true, true},
                                      {"Alaska", "AK", false, false},
                                      {"Arizona", "AZ", true, false}};
    const QString message = QStringLiteral("Please select the state in which you live : ");
    const TaxFragments f = taxFragments(regions, message);
    const QString options = QStringLiteral("<option selected  value=\"AL\">Alabama</option>\r"
                                           "<option value=\"AK\">Alaska</option>\r"
                                           "<option value=\"AZ\">Arizona</option>\r"
                                           "</select>\r");
    // The same list of options is stored twice: once behind the message with a handler that sets
    // the cookie, and once with neither.
    EXPECT_EQ(f.salesExempt,
              message +
                  QStringLiteral("&nbsp;<select name=\"state_picked\" "
                                 "onChange=\"setStateCookie(state_picked.value);\">") +
                  options + u'\r');
    EXPECT_EQ(f.salesExempt2, QStringLiteral("<select name=\"state_picked\" >") + options + u'\r');
    // The text is stored one parenthesis short: it opens three and closes two. Whatever completes
    // the test has to add the last one.
    EXPECT_EQ(f.condition, QStringLiteral("if ((SaleTotal > 0 && X1==\"AL\") ||(SaleTotal > 0 && "
                                          "X1==\"AZ\") {\r"));
    // selectedIndex is the row's position in the list, so this script and the options must be
    // written from the same rows in the same order.
    EXPECT_EQ(f.onLoad,
              QStringLiteral(
                  "  if (X1==\"AL\"){document.form77.state_picked.options.selectedIndex=0 ;}\r"
                  "  if (X1==\"AK\"){document.form77.state_picked.options.selectedIndex=1 ;}\r"
                  "  if (X1==\"AZ\"){document.form77.state_picked.options.selectedIndex=2 ;}\r"));
    EXPECT_EQ(f.defaultValue, "AL");
    EXPECT_TRUE(f.hasDefault);
}

TEST(TaxFragments, DefaultsAndTaxTermsFollowTheRows) {
    QList<TaxRegion> regions;
    // Twelve rows take the index to two digits, so that A10 and index 10 can be checked.
    for (int i = 0; i < 12; ++i)
        regions.append({QStringLiteral("R%1").arg(i), QStringLiteral("A%1").arg(i)});
    regions[2].isDefault = true;
    TaxFragments f = taxFragments(regions, {});
    EXPECT_EQ(f.salesExempt.count(QStringLiteral("selected")), 1);
    EXPECT_TRUE(f.salesExempt.contains(QStringLiteral("<option selected  value=\"A2\">R2")));
    EXPECT_EQ(f.defaultValue, "A2");
    EXPECT_TRUE(f.onLoad.contains(QStringLiteral("\"A10\"){document.form77.state_picked.options."
                                                 "selectedIndex=10 ;}\r")));
    // No region taxed: the completed test is "if (false) {".
    EXPECT_EQ(f.condition, QStringLiteral("if (false {\r"));

    // With two defaults both options carry the mark and defaultValue takes the later row, A5. A
    // browser also shows the last marked option of a single-choice list.
    regions[5].isDefault = true;
    regions[7].taxed = true;
    f = taxFragments(regions, {});
    EXPECT_EQ(f.salesExempt.count(QStringLiteral("selected")), 2);
    EXPECT_EQ(f.defaultValue, "A5");
    EXPECT_EQ(f.condition, QStringLiteral("if ((SaleTotal > 0 && X1==\"A7\") {\r"));

    for (TaxRegion& r : regions)
        r.isDefault = false;
    EXPECT_FALSE(taxFragments(regions, {}).hasDefault);
}

TEST(TaxFragments, NamesAndAbbreviationsOfAnyTextReadBack) {
    // The rows mix quotes, markup characters, a backslash, letters outside ASCII and an empty
    // region. The last two differ in their abbreviations only by letter case.
    const QList<TaxRegion> regions = {
        {"Québec \"la belle\"", "Q\"C", true, false},
        {"Rock & Roll <land>", "R&R>", false, true},
        {"Zürich's", "ZÜ'\\", true, false},
        {"", "", false, false},
        {"Ohio", "oh", false, false},
        {"Ohio 2", "OH", true, false},
    };
    // The message holds tags and a bare ">", so a reader that cut at the first bracket would take
    // part of the message for the list.
    const TaxFragments f =
        taxFragments(regions, QStringLiteral("Where do you live? <b>Pick one</b> > "));
    // The é must not be stored raw; the comparison below shows that its escaped form still reads
    // back as the same letter.
    EXPECT_FALSE(f.salesExempt.contains(QStringLiteral("Québec")));
    QList<TaxRegion> expected = regions;
    expected[4].taxed = true; // the same abbreviation, letter case ignored
    EXPECT_EQ(parseTaxRegions(f.salesExempt, f.condition), expected);
}

TEST(TaxFragments, FragmentsWrittenBeforeEscapingReadBack) {
    const QString stored = QStringLiteral(
        "Pick : &nbsp;<select name=\"state_picked\" "
        "onChange=\"setStateCookie(state_picked.value);\"><option value=\"OH\">Ohio"
        "</option>\r<option selected  value=\"KY\">Kentucky</option>\r</select>\r\r");
    const QString condition = QStringLiteral("if ((SaleTotal > 0 && X1==\"KY\") {\r");
    const QList<TaxRegion> expected = {{"Ohio", "OH", false, false},
                                       {"Kentucky", "KY", true, true}};
    // The two flags come from different texts: the default from the mark in the options, the tax
    // from the condition. KY has both here, and OH, which the condition does not name, has
    // neither.
    EXPECT_EQ(parseTaxRegions(stored, condition), expected);
    // Empty texts give an empty list, not a list with one empty region.
    EXPECT_TRUE(parseTaxRegions({}, {}).isEmpty());
}

TEST(RegionSets, HoldTheRowsInTheirOrder) {
    const QList<TaxRegion> usa = usaStates();
    // The count is the fifty states, Washington D.C. and the None entry in front. Positions
    // matter, since the page script selects a region by its index.
    ASSERT_EQ(usa.size(), 52);
    EXPECT_EQ(usa.first(), (TaxRegion{"None", "NONE"}));
    EXPECT_EQ(usa.last(), (TaxRegion{"Wyoming", "WY"}));
    EXPECT_EQ(usa[47], (TaxRegion{"Washington", "WA"}));
    EXPECT_EQ(usa[48], (TaxRegion{"Washington D.C.", "DC"}));
    EXPECT_EQ(usa[49], (TaxRegion{"West Virginia", "WV"}));
    const QList<TaxRegion> canada = canadaProvinces();
    ASSERT_EQ(canada.size(), 12);
    EXPECT_EQ(canada[4], (TaxRegion{"Quebec", "QU"}));
    EXPECT_EQ(canada[7], (TaxRegion{"Saskatchewan", "SA"}));
    EXPECT_EQ(canada[11], (TaxRegion{"Northwest Territories", "NW"}));
    QSet<QString> abbreviations;
    for (const TaxRegion& r : usa + canada) {
        EXPECT_FALSE(r.taxed || r.isDefault) << r.name.toStdString();
        abbreviations.insert(r.abbreviation);
    }
    // 64 is 52 plus 12, so no abbreviation occurs twice, even across the two lists. Taxed regions
    // are recognised by abbreviation, and a duplicate would take on the other row's tax flag.
    EXPECT_EQ(abbreviations.size(), 64);
}

TEST(RegionSets, TheirFragmentsReadBack) {
    // The loop variable is a copy, so the rows can be marked here. Row 1 is taxed only, row 3 is
    // taxed and the default, and the others stay clear, so each of these states has to survive the
    // round trip.
    for (QList<TaxRegion> set : {usaStates(), canadaProvinces()}) {
        set[1].taxed = true;
        set[3].taxed = true;
        set[3].isDefault = true;
        const TaxFragments f = taxFragments(set, QStringLiteral("Province : "));
        EXPECT_EQ(f.defaultValue, set[3].abbreviation);
        EXPECT_EQ(f.onLoad.count(u'\r'), set.size());
        EXPECT_EQ(parseTaxRegions(f.salesExempt, f.condition), set);
    }
}

TEST(ShippingTiers, TheNextTierStartsOneAboveTheBound) {
    // The bound is read up to the first character that does not fit a plain decimal number:
    // "12abc" counts as 12 and gives 13, and "1e30" stops at 1 and gives 2. Text without a leading
    // number counts as 0. Fractions stay, so 2.5 gives 3.5, and the twelve-digit case needs more
    // than 32 bits.
    const struct {
        const char* bound;
        const char* label;
    } cases[] = {
        {"5", "6 to"},
        {"7", "8 to"},
        {"", "1 to"},
        {"2.5", "3.5 to"},
        {"abc", "1 to"},
        {"12abc", "13 to"},
        {".5", "1.5 to"},
        {"0", "1 to"},
        {"99.", "100 to"},
        {"1e30", "2 to"},
        {"123456789012", "123456789013 to"},
        {" 4", "5 to"},
        {"10.25", "11.25 to"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextTierLabel(QString::fromUtf8(c.bound)), QString::fromUtf8(c.label)) << c.bound;
}

TEST(ShippingTiers, AnEmptyMoneyFieldKeepsZero) {
    // An empty text or a single dot becomes 0. Other texts come back as typed, even ".." and a
    // blank, so the result is not certain to be a number.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"", "0"}, {".", "0"}, {"0", "0"}, {"4.50", "4.50"}, {"..", ".."}, {" ", " "}};
    for (const auto& c : cases)
        EXPECT_EQ(moneyFieldText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
}

TEST(LabelFields, EachLabelIndexHasOneFieldInItsRows) {
    QSet<int> billing;
    for (const LabelField& f : kBillingLabelFields) {
        billing.insert(f.index);
        EXPECT_EQ(f.width, f.index == 19 ? 215 : 95) << f.index;
    }
    // A set drops duplicates, so its size counts the different label indexes. Together with the
    // check on 0, it shows that label 0 has no field in these rows.
    EXPECT_EQ(billing.size(), 19);
    EXPECT_FALSE(billing.contains(0));
    QSet<int> shipping;
    for (const LabelField& f : kShippingLabelFields)
        shipping.insert(f.index);
    EXPECT_EQ(shipping.size(), 8);
    EXPECT_FALSE(shipping.contains(0));
    // The 9 here is a position in the table, not a label index. Entries 8 and 9 share the same
    // top, so both stand on one line of the form.
    EXPECT_STREQ(kBillingLabelFields[9].designText, "Company");
    EXPECT_EQ(kBillingLabelFields[9].top, kBillingLabelFields[8].top);
}

} // namespace
} // namespace merxly::site::rules
