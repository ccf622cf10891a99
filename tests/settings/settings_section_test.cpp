/*
 * Exercises how the settings section is written and read, with recording parts in the cart and
 * watermark places. The section handles the application elements itself and offers a name it
 * doesn't know to the cart part and then to the watermark part. Because the recorders refuse what
 * they are given, a name in their lists shows that nothing ahead of them took it. Integer decoding
 * is checked by itself at the end.
 */
#include "settings/settings_section.h"

#include "settings/application_elements.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/page/text_styles.h"

#include <gtest/gtest.h>

using merxly::settings::Secrets;
using merxly::settings::Settings;
using merxly::settings::SettingsSection;

namespace merxly {
namespace {

// Builds a part whose writer returns a fixed text and whose reader notes the name and returns
// false, meaning not taken, so that the section goes on to the next part. The reader holds this
// object's address, so the object must stay in place for as long as the section uses the part.
struct RecordingPart {
    QStringList names;
    SettingsSection::Part part(const QString& text) {
        return {[text](const Settings&, Secrets) { return text; },
                [this](Settings&, const QString& name, const QString&) {
                    names.append(name);
                    return false;
                }};
    }
};

class SettingsSectionTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so both recorders must stand before
    // the section that takes their parts.
    RecordingPart cart, watermark;
    SettingsSection section{cart.part("<CartThing>x</CartThing>\r"),
                            watermark.part("<FWM.Thing>1</FWM.Thing>\r")};
    Settings settings;
};

TEST_F(SettingsSectionTest, SectionIsApplicationThenCartThenEmptyLineThenWatermark) {
    const QString text = section.write(settings);
    EXPECT_TRUE(text.startsWith("<outfield></outfield>\r"));
    EXPECT_TRUE(text.endsWith("<ProductSpanningText></ProductSpanningText>\r"
                              "<CartThing>x</CartThing>\r\r<FWM.Thing>1</FWM.Thing>\r"));
}

TEST_F(SettingsSectionTest, NamesMatchWholeWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* value;
        bool expected;
    } const cases[] = {
        {"Regular_Bold", "true", true}, {"REGULAR_BOLD", "TRUE", true},
        {"regular_bold", "True", true}, {"Regular_Bold", "yes", false},
        {"Regular_Bold", "1", false},   {"Regular_Bold", "True ", false},
        {"Regular_Bold", "", false},
    };
    for (const Case& c : cases) {
        // The setting starts as the opposite of what is expected, so the check passes only if
        // read() really wrote it; "yes", for instance, has to turn true into false.
        settings.set(keys::prefs::rb, !c.expected);
        section.read(settings, c.name, c.value);
        EXPECT_EQ(settings.get(keys::prefs::rb), c.expected) << c.name << "=" << c.value;
    }
    section.read(settings, "Regular_Bold ", "true");
    EXPECT_EQ(cart.names, QStringList{"Regular_Bold "});
}

TEST_F(SettingsSectionTest, UnknownNamesReachCartThenWatermarkAndChangeNothing) {
    const Settings before = settings;
    // Some of these only just miss a real name: Bi(20) is one past the last entry, 19, and
    // CostField07 has a leading zero, which isn't read as 7.
    for (const char* name : {"Foo", "main1.Bi(20).value", "main1.Si(9).value", "OptionField30",
                             "CostField07", "Basic_Html"})
        section.read(settings, name, "x");
    const QStringList expected{"Foo",           "main1.Bi(20).value", "main1.Si(9).value",
                               "OptionField30", "CostField07",        "Basic_Html"};
    EXPECT_EQ(cart.names, expected);
    EXPECT_EQ(watermark.names, expected);
    EXPECT_TRUE(settings == before);
}

TEST_F(SettingsSectionTest, EmptyValuesTakeTheRowsSubstituteOrTheTypesEmptyValue) {
    settings.set(keys::prefs::BasicBox, false);
    settings.set(keys::prefs::Rfr, "3");
    settings.set(keys::shoppingcart::fCostField[3], "9.99");
    section.read(settings, "Basic_Template", "");
    section.read(settings, "Regular_Format", "");
    section.read(settings, "CostField3", "");
    EXPECT_TRUE(settings.get(keys::prefs::BasicBox));
    EXPECT_EQ(settings.get(keys::prefs::Rfr), "0");
    EXPECT_EQ(settings.get(keys::shoppingcart::fCostField[3]), "");
}

TEST_F(SettingsSectionTest, NumberedElementsSetTheirOwnEntryOnly) {
    section.read(settings, "main1.Bi(19).value", "true");
    section.read(settings, "MAIN1.SI(0).VALUE", "TRUE");
    // The whole number counts: OptionField1 reaches entry 1 and not entry 10, which starts with
    // the same digit.
    section.read(settings, "OptionField1", "Gift wrap");
    EXPECT_TRUE(settings.get(keys::prefs::BI[19]));
    EXPECT_FALSE(settings.get(keys::prefs::BI[18]));
    EXPECT_TRUE(settings.get(keys::prefs::SI[0]));
    EXPECT_EQ(settings.get(keys::shoppingcart::fOptionField[1]), "Gift wrap");
    EXPECT_EQ(settings.get(keys::shoppingcart::fOptionField[10]), "");
}

TEST_F(SettingsSectionTest, OutputFolderShowsInTheProjectWindowOnlyWhenNotEmpty) {
    section.read(settings, "outfield", "/home/me/site");
    EXPECT_EQ(settings.get(keys::prefs::outfield), "/home/me/site");
    EXPECT_EQ(settings.get(keys::Main2::outputfolderText), "/home/me/site");
    EXPECT_TRUE(settings.get(keys::Main2::Canvas1Visible));

    // An empty value clears the setting itself but leaves the window's text and visibility as the
    // previous read set them.
    section.read(settings, "outfield", "");
    EXPECT_EQ(settings.get(keys::prefs::outfield), "");
    EXPECT_EQ(settings.get(keys::Main2::outputfolderText), "/home/me/site");
    EXPECT_TRUE(settings.get(keys::Main2::Canvas1Visible));
}

// Reading stops at the first character that can't belong to the number, so "42.7" gives 42, and
// text without leading digits gives 0. Values out of range are held at the limits of qint32. The
// lowest is written as -2147483647 - 1 because 2147483648 by itself doesn't fit an int.
TEST(SettingsCodecTest, IntegersAreTheLeadingNumber) {
    struct Case {
        const char* text;
        qint32 expected;
    } const cases[] = {{"1", 1},
                       {"abc", 0},
                       {"", 0},
                       {"-12x", -12},
                       {"42.7", 42},
                       {"+7", 7},
                       {"99999999999", 2147483647},
                       {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases)
        EXPECT_EQ(settings::decodeInteger(c.text), c.expected) << c.text;
}

} // namespace
} // namespace merxly
