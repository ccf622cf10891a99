/*
 * Checks the settings catalogue against the code that depends on it: the element tables that save
 * settings, the start-up values and the typed keys. Where a row stands for a table of entries, the
 * tests on names and values expand it and compare entry by entry. The last two tests guard the
 * order in which own elements are written, first by requiring distinct places within a part, then
 * by adding a row to a copy of the catalogue and comparing the resulting element names.
 */
#include "settings/application_elements.h"
#include "settings/cart_elements.h"
#include "settings/catalogue.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/category.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/settings_element.h"
#include "settings/settings_registry.h"
#include "settings/watermark_settings.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using merxly::settings::applicationElements;
using merxly::settings::cartElements;
using merxly::settings::catalogue;
using merxly::settings::CatalogueRow;
using merxly::settings::ElementPart;
using merxly::settings::ElementSpec;
using merxly::settings::ElementTable;
using merxly::settings::factorySettings;
using merxly::settings::FactoryValue;
using merxly::settings::Kept;
using merxly::settings::Settings;
using merxly::settings::SettingType;

namespace merxly {
namespace {

// Gathers the setting names from the application, cart and watermark tables into one set, so a
// setting carried by more than one element still counts once.
QSet<QString> carriedByElements() {
    QSet<QString> carried;
    for (const ElementTable* table :
         {&applicationElements(), &cartElements(), &settings::WaterVars::watermarkElements()}) {
        for (const ElementSpec& row : table->rows()) {
            // An element with an empty property names no setting; were it inserted, the empty name
            // would count as carried.
            if (!row.property.isEmpty())
                carried.insert(row.property);
        }
    }
    return carried;
}

// "Saved" says an element of the settings section carries the setting; a
// row that claims otherwise would be lost, or written, against its word.
TEST(CatalogueTest, SavedRowsAreExactlyThoseTheElementsCarry) {
    const QSet<QString> carried = carriedByElements();
    for (const CatalogueRow& row : catalogue()) {
        // A row with count 0 is still visited once, at index 0, while a table of 20 such as
        // prefs.BI is visited at 0 to 19.
        for (int index = 0; index < std::max(row.count, 1); ++index) {
            const QString name = row.entryName(index);
            // The equality works both ways: a Saved row without an element fails, and so does a
            // carried setting whose row says anything else.
            EXPECT_EQ(row.kept == Kept::Saved, carried.contains(name)) << qPrintable(name);
        }
    }
}

TEST(CatalogueTest, EachSettingIsDeclaredOnce) {
    QSet<QString> names;
    for (const CatalogueRow& row : catalogue()) {
        EXPECT_FALSE(names.contains(row.name)) << qPrintable(row.name);
        names.insert(row.name);
    }
}

// The value a row gives as its factory value is what start-up leaves.
TEST(CatalogueTest, FactoryValuesAreWhatStartUpLeaves) {
    const Settings settings = factorySettings();
    for (const CatalogueRow& row : catalogue()) {
        for (int index = 0; index < std::max(row.count, 1); ++index) {
            // The value is a variant holding text, a flag, a number or none of these; the branches
            // below turn it into the text that encoded() should give, so true is compared as
            // "true" and 7 as "7".
            const FactoryValue::Value& value = row.factory.finalValue(index);
            const QString name = row.entryName(index);
            if (const auto* text = std::get_if<QString>(&value))
                EXPECT_EQ(settings.encoded(name), *text) << qPrintable(name);
            else if (const auto* flag = std::get_if<bool>(&value))
                EXPECT_EQ(settings.encoded(name), *flag ? "true" : "false") << qPrintable(name);
            else if (const auto* number = std::get_if<qint32>(&value))
                EXPECT_EQ(settings.encoded(name), QString::number(*number)) << qPrintable(name);
            else // no factory value: the type's empty value
                EXPECT_EQ(settings.encoded(name), row.type == SettingType::Boolean   ? "false"
                                                  : row.type == SettingType::Integer ? "0"
                                                                                     : "")
                    << qPrintable(name);
        }
    }
}

TEST(CatalogueTest, KeysNameTheirRowsAndTablesTheirEntries) {
    EXPECT_EQ(keys::prefs::JSProtect.name(), "prefs.JSProtect");
    EXPECT_EQ(keys::Main2::Canvas1Visible.name(), "Main2.Canvas1.Visible");
    EXPECT_EQ(keys::prefs::BI[19].name(), "prefs.BI(19)");
    EXPECT_EQ(keys::prefs::BI.count(), 20);
    EXPECT_EQ(keys::shoppingcart::SIText.count(), 10);

    // Values go in through typed keys and some come out by plain text name, which proves that both
    // reach the same entry; entry 4 is read as well to show that setting entry 3 leaves its
    // neighbour alone.
    Settings settings;
    settings.set(keys::prefs::BI[3], true);
    settings.set(keys::shoppingcart::BIText[2], QStringLiteral("Street"));
    settings.set(keys::prefs::StartNUmber, 7);
    EXPECT_EQ(settings.encoded(QStringLiteral("prefs.BI(3)")), "true");
    EXPECT_EQ(settings.encoded(QStringLiteral("shoppingcart.BIText(2)")), "Street");
    EXPECT_EQ(settings.get(keys::prefs::StartNUmber), 7);
    EXPECT_FALSE(settings.get(keys::prefs::BI[4]));
}

QStringList ownElementNames(const std::vector<CatalogueRow>& rows, ElementPart part) {
    QStringList names;
    for (const ElementSpec& element : settings::rowElements(rows, part))
        names.append(element.name);
    return names;
}

// Own elements are written by place, so two rows of one place would leave
// their order to the module headers' include order.
TEST(CatalogueTest, EachOwnElementHasAPlaceOfItsOwn) {
    for (const ElementPart part : {ElementPart::Application, ElementPart::Cart}) {
        // The set starts afresh for each part, so an application and a cart element may share a
        // number.
        QSet<int> places;
        for (const CatalogueRow& row : catalogue()) {
            if (row.part != part)
                continue;
            EXPECT_GT(row.place, 0) << qPrintable(row.name);
            EXPECT_FALSE(places.contains(row.place)) << qPrintable(row.name);
            places.insert(row.place);
        }
    }
}

// A new saved setting with the next place of its part, wherever its module
// puts its row in the catalogue, is written after every element a saved file
// already holds, and moves none of them.
TEST(CatalogueTest, ANewOwnElementFollowsTheElementsFilesHold) {
    struct Case {
        const char* what;
        ElementPart part;
        qsizetype at; // where the row stands in the catalogue; -1 at the end
    };
    const Case cases[] = {
        {"cart element, first module", ElementPart::Cart, 0},
        {"cart element, middle", ElementPart::Cart, qsizetype(catalogue().size() / 2)},
        {"cart element, last module", ElementPart::Cart, -1},
        {"application element, first module", ElementPart::Application, 0},
        {"application element, last module", ElementPart::Application, -1},
    };
    for (const Case& c : cases) {
        std::vector<CatalogueRow> rows = catalogue();
        // Places are above 0, so counting starts at 1; if the highest place in the part is 7, the
        // new row gets 8.
        int next = 1;
        for (const CatalogueRow& row : rows) {
            if (row.part == c.part)
                next = std::max(next, row.place + 1);
        }
        CatalogueRow added;
        added.name = QStringLiteral("shoppingcart.TrialNote");
        added.part = c.part;
        added.element = QStringLiteral("TrialNote");
        added.place = next;
        // Index 0 puts the row before the whole catalogue and -1 after it; as its place is the
        // highest of its part, its element must come last in every case.
        rows.insert(c.at < 0 ? rows.end() : rows.begin() + c.at, added);

        QStringList expected = ownElementNames(catalogue(), c.part);
        expected.append(QStringLiteral("TrialNote"));
        EXPECT_EQ(ownElementNames(rows, c.part), expected) << c.what;
    }
}

} // namespace
} // namespace merxly
