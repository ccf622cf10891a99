/*
 * Checks how the application part of a settings section turns settings into named elements and
 * back. Most tests go through a SettingsSection whose cart and watermark parts record the names
 * they are offered, so whatever the application part does not take shows up in two lists.
 * distinctiveSettings supplies filled settings, splitElements cuts written text into pairs of name
 * and value, and readAll feeds such pairs back in order, which matters because a later element can
 * override an earlier one. The logo tests read through the element table itself, with image files
 * on disk.
 */
#include "settings/application_elements.h"

#include "settings/catalogue.h"
#include "settings/order_methods.h"

#include "settings/keys/application/album.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/echo.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/methods/php_print.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/text_styles.h"
#include "settings/settings_registry.h"
#include "settings/settings_section.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QImage>
#include <QMap>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using merxly::settings::applicationElements;
using merxly::settings::ElementSpec;
using merxly::settings::ElementTable;
using merxly::settings::Key;
using merxly::settings::orderMethodFlags;
using merxly::settings::PropertyDecl;
using merxly::settings::Secrets;
using merxly::settings::Settings;
using merxly::settings::SettingsRegistry;
using merxly::settings::SettingsSection;
using merxly::settings::SettingType;
using merxly::settings::settingTypeOf;

namespace merxly {
namespace {

using Element = std::pair<QString, QString>;

// The elements of a written section, in file order, as the project file
// reader cuts them: the value ends at the first closing tag of its name.
std::vector<Element> splitElements(const QString& text) {
    std::vector<Element> elements;
    qsizetype position = 0;
    while (position < text.size()) {
        // Carriage returns are skipped here between elements alone. One inside a value is never
        // seen by this test, because position jumps from an opening tag straight past its closing
        // tag.
        if (text[position] == u'\r') {
            ++position;
            continue;
        }
        const qsizetype open = text.indexOf(u'>', position);
        const QString name = text.mid(position + 1, open - position - 1);
        const QString closing = "</" + name + ">";
        // The search is for the full closing tag with this element's own name, so a value may hold
        // other markup: the "</b>" in the distinctive texts does not end it.
        const qsizetype close = text.indexOf(closing, open + 1);
        // The cut must stop here on malformed text. Without a closing tag, close is -1 and
        // position would be set to a place near the start of the text, so the loop might never
        // end.
        if (text[position] != u'<' || open < 0 || close < 0) {
            ADD_FAILURE() << "not an element at " << position;
            break;
        }
        elements.emplace_back(name, text.mid(open + 1, close - open - 1));
        position = close + closing.size();
    }
    return elements;
}

QStringList namesOf(const std::vector<Element>& elements) {
    QStringList names;
    for (const auto& element : elements)
        names.append(element.first);
    return names;
}

// Differences between two settings, key by key, for readable failures.
QStringList differences(const Settings& actual, const Settings& expected) {
    // Values are compared in their encoded form, so booleans, numbers and texts can all be listed
    // as strings. The walk covers the properties the registry declares, which is why the round
    // trip test also compares the two settings as wholes.
    QStringList found;
    for (const PropertyDecl& property : SettingsRegistry::instance().properties()) {
        if (actual.encoded(property.key) != expected.encoded(property.key))
            found.append(property.key + ": " + actual.encoded(property.key) + " instead of " +
                         expected.encoded(property.key));
    }
    return found;
}

// The application part alone: a cart and a watermark part that write
// nothing and record the names handed on to them.
class ApplicationElementsTest : public ::testing::Test {
protected:
    SettingsSection::Part recorder(QStringList& names) {
        return {[](const Settings&, Secrets) { return QString(); },
                [&names](Settings&, const QString& name, const QString&) {
                    // The list is captured by reference and has to outlive the section. Returning
                    // false says that the name was not taken, so the section offers it to the next
                    // part as well; with true from the cart part, the watermark list would stay
                    // empty.
                    names.append(name);
                    return false;
                }};
    }

    void read(const QString& name, const QString& value) { section.read(settings, name, value); }
    void readAll(Settings& target, const std::vector<Element>& elements) const {
        for (const auto& [name, value] : elements)
            section.read(target, name, value);
    }

    // Every setting that an element carries gets a value of its own, none
    // of them a type's empty value; texts carry line ends, markup, quotes
    // and blanks at their ends.
    static Settings distinctiveSettings() {
        Settings distinct;
        int index = 0;
        for (const ElementSpec& row : applicationElements().rows()) {
            // Counted before rows without a property are skipped, so the number in a value is the
            // row's place in the table, starting at 1. The third row, if it holds an integer, gets
            // 103. Where several rows share a property, the last one's value stands.
            ++index;
            if (row.property.isEmpty())
                continue;
            switch (settingTypeOf(row.encoding)) {
            case SettingType::Boolean:
                distinct.setEncoded(row.property, QStringLiteral("true"));
                break;
            case SettingType::Integer:
                distinct.setEncoded(row.property, QString::number(100 + index));
                break;
            case SettingType::Text:
                // The name is trimmed because one element name ends in a blank, but the blanks at
                // both ends of the value are meant to survive. The \r in the middle is the
                // character that also separates elements, so a reader that split the text at line
                // ends would fail here.
                distinct.setEncoded(row.property, QStringLiteral(" %1 #%2\rline two <b class=\"x\">"
                                                                 "&amp; it's</b>\n\t ")
                                                      .arg(row.name.trimmed())
                                                      .arg(index));
                break;
            }
        }
        // The loop gave these two settings numbers above 100, which no order method and no menu
        // row has. Reading such a method number would switch on BevelNone, and such a menu number
        // would leave fTypePopListIndex behind, so both get numbers that reading follows.
        distinct.set(keys::prefs::SelectedProcessType, 9);
        distinct.set(keys::prefs::TypePop, 2);
        // No image can be loaded from this path, so reading the element stores the path and leaves
        // the picture as it was. The round trip then does not depend on a file.
        distinct.set(keys::prefs::CustomLogoPath, "/nowhere/logo.png");
        // What reading the elements also sets, in step with the above.
        distinct.set(keys::Main2::Canvas1Visible, true);
        distinct.set(keys::Main2::fTypePopListIndex, 2);
        distinct.set(keys::prefs::dollars, distinct.get(keys::prefs::dollarfieldText));
        // Reading SelectedProcessType clears every method flag but the chosen one, so the flags
        // are cleared here in the same way. Method 9 then accounts for Bevel2Checkout, while the
        // print and ECHO flags have elements of their own, which carry "true" and switch them on
        // again.
        for (const Key<bool>& flag : orderMethodFlags())
            distinct.set(flag, false);
        distinct.set(keys::shoppingcart::Bevel2Checkout, true);
        distinct.set(keys::prefs::BevelPHPprint, true);
        distinct.set(keys::shoppingcart::BevelECHO, true);
        return distinct;
    }

    // These lists are declared before the section because its recorders keep references to them:
    // members are built in order of declaration and destroyed in reverse, so the lists are there
    // for as long as the section is.
    QStringList handedToCart, handedToWatermark;
    SettingsSection section{recorder(handedToCart), recorder(handedToWatermark)};
    Settings settings;
};

TEST_F(ApplicationElementsTest, WrittenSectionReadsBackAndWritesTheSameBytes) {
    const Settings original = distinctiveSettings();
    const QString text = section.write(original);

    // The loader names the opened file itself; these two elements are not read.
    Settings restored;
    // Both values are copied by hand because their elements are written but never read. Without
    // this the comparison below would report them as lost.
    restored.set(keys::prefs::albumname, original.get(keys::prefs::albumname));
    restored.set(keys::prefs::albumFilePath, original.get(keys::prefs::albumFilePath));
    readAll(restored, splitElements(text));

    Settings expected = original;
    expected.set(keys::prefs::indexcreator, "????");
    expected.set(keys::prefs::Basic_Html, QString());
    EXPECT_EQ(differences(restored, expected), QStringList());
    EXPECT_TRUE(restored == expected);
    // Equal settings alone would not show that the text is stable. Writing the restored ones again
    // must give the same bytes, so opening and saving a project leaves this section unchanged.
    EXPECT_EQ(section.write(restored), text);
    // The writer-only names are the only ones the application part hands on.
    EXPECT_EQ(handedToCart, QStringList({"Basic_Html", "album_name", "album_name_path"}));
}

TEST_F(ApplicationElementsTest, ElementsStandInTheirFileOrder) {
    // The fixture lists every element name of the application part in file
    // order, spelled as the file format has it (odd capitals and a trailing
    // blank included), one a line.
    QStringList expected =
        QString::fromUtf8(
            test::readBytes(MERXLY_TEST_FIXTURES "/settings/application_element_names.txt"))
            .split(u'\n');
    // The line end after the last name leaves an empty entry in the split list. Entries are not
    // trimmed, since a blank at the end of a name belongs to it.
    expected.removeAll(QString());
    ASSERT_FALSE(expected.isEmpty());
    // After them, the elements the catalogue's rows name for the part.
    for (const ElementSpec& own : settings::rowElements(settings::ElementPart::Application))
        expected.append(own.name);
    const QStringList names = namesOf(splitElements(section.write(settings)));
    EXPECT_EQ(names.first(), "outfield");
    // The sizes must agree before the loop, which uses one index for both lists and would
    // otherwise run past the end of the shorter one.
    ASSERT_EQ(names.size(), expected.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], expected[i]) << "element " << i;
}

TEST_F(ApplicationElementsTest, EachNameIsTakenByItsFirstCaseWithoutRegardToCase) {
    const ElementTable& table = applicationElements();
    const auto& rows = table.rows();
    for (const ElementSpec& row : rows) {
        // A row that is only written must have no reader under its name. This also means that no
        // readable row may have the same name in other capitals, or the lookup would find that
        // one.
        if (!row.readable) {
            EXPECT_EQ(table.reader(row.name), nullptr) << row.name.toStdString();
            continue;
        }
        // Finds by hand what the lookup should give. Names may occur more than once: both
        // "indship" rows must lead to the first of them, and so must "INDSHIP". The comparison
        // below is of pointers, so an equal row elsewhere in the table does not pass.
        const ElementSpec* first = nullptr;
        for (const ElementSpec& candidate : rows) {
            if (candidate.readable && candidate.name.compare(row.name, Qt::CaseInsensitive) == 0) {
                first = &candidate;
                break;
            }
        }
        EXPECT_EQ(table.reader(row.name), first) << row.name.toStdString();
        EXPECT_EQ(table.reader(row.name.toUpper()), first) << row.name.toStdString();
        EXPECT_EQ(table.reader(row.name.toLower()), first) << row.name.toStdString();
        // Capitals are ignored but blanks count. "TextAlbumLink " is found with its one blank at
        // the end, and neither with a second one nor with one in front.
        EXPECT_EQ(table.reader(row.name + " "), nullptr) << row.name.toStdString();
        EXPECT_EQ(table.reader(" " + row.name), nullptr) << row.name.toStdString();
    }
}

TEST_F(ApplicationElementsTest, EmptyValuesStoreTheRowsSubstituteOrTheTypesEmptyValue) {
    // Keyed by element and not by property, because elements that share a property can differ: an
    // empty "text_next" stores "next", while an empty "TextNext" stores an empty text. The last
    // check compares these keys with the rows that have a substitute, so a new substitute needs an
    // entry here.
    const QMap<QString, QString> substitutes{
        {"Basic_Template", "true"},
        {"Regular_Format", "0"},
        {"Regular_Alignment", "0"},
        {"Regular_Font", "0"},
        {"Regular_Size", "0"},
        {"Header_Format", "0"},
        {"Header_Alignment", "0"},
        {"Header_Font", "0"},
        {"Header_Size", "0"},
        {"Footer_Format", "0"},
        {"Footer_Alignment", "0"},
        {"Footer_Font", "0"},
        {"Footer_Size", "0"},
        {"text_checkout", "Proceed to Checkout"},
        {"text_checkoutdesc", "Please enter your personal information to complete the order"},
        {"text_indexclick", "View Index"},
        {"text_name", "Name"},
        {"text_next", "next"},
        {"text_previous", "previous"},
        {"text_total", "Total"},
        {"text_viewcart", "View Cart"},
        {"text_viewindex", "View Index"},
        {"text_albumlink", "View Album"},
        {"file_index_name", "index"},
        {"File_Suffix", ".html"},
        {"File_index_type", "html"},
        {"Img_Height_Size", "600"},
        {"StartNumber", "1"},
    };
    // Stored whatever the value, the empty one included.
    const QMap<QString, QString> fixed{{"File_index_creator", "????"}};

    QStringList withSubstitute;
    const Settings before = distinctiveSettings();
    for (const ElementSpec& row : applicationElements().rows()) {
        // Collected before unreadable rows are skipped, so that a substitute on such a row is
        // noticed too.
        if (row.emptyValue)
            withSubstitute.append(row.name);
        if (!row.readable || row.property.isEmpty())
            continue;
        // Each row starts again from filled settings. An empty result then shows that the empty
        // value was stored, and not that the setting had been empty all along.
        settings = before;
        read(row.name, QString());
        QString expected = substitutes.value(row.name, fixed.value(row.name));
        // What is still empty here has neither a substitute nor a fixed value. A boolean then
        // falls to "false", as Img_Height does, and an integer to "0", as ASP_Format does, while a
        // text such as cellbG stays empty.
        if (expected.isEmpty() && settingTypeOf(row.encoding) != SettingType::Text)
            expected = settingTypeOf(row.encoding) == SettingType::Boolean ? "false" : "0";
        EXPECT_EQ(settings.encoded(row.property), expected) << row.name.toStdString();
    }
    // The rows come in file order and the map gives its keys sorted, so the names are sorted
    // before the two lists are compared.
    withSubstitute.sort();
    EXPECT_EQ(withSubstitute, QStringList(substitutes.keyBegin(), substitutes.keyEnd()))
        << "rows with a substitute";
}

// The full-size height starts empty and an empty element reads as "600":
// it is written as it reads, so a project saved, opened and saved again
// is the file saved first. Any other height is written as it stands.
TEST_F(ApplicationElementsTest, TheImageHeightIsWrittenAsItReadsBack) {
    const std::pair<const char*, const char*> cases[] = {{"", "600"}, {"0", "0"}, {"480", "480"}};
    const auto written = [](const QString& text) {
        for (const auto& [name, value] : splitElements(text))
            if (name == u"Img_Height_Size")
                return value;
        // A text that no height can have, so that a missing element fails the comparison instead
        // of passing for an empty one.
        return QStringLiteral("(none)");
    };
    for (const auto& [height, saved] : cases) {
        SCOPED_TRACE(height);
        Settings original = distinctiveSettings();
        original.set(keys::prefs::ImgHeightSize, QString::fromLatin1(height));
        const QString first = section.write(original);
        EXPECT_EQ(written(first), QLatin1String(saved));
        Settings opened;
        readAll(opened, splitElements(first));
        EXPECT_EQ(opened.get(keys::prefs::ImgHeightSize), QLatin1String(saved));
        // The second writing starts from what was read. An empty height is written as "600", read
        // as "600" and written as "600" again; were it first written empty, the two files would
        // differ.
        EXPECT_EQ(written(section.write(opened)), written(first));
    }
}

TEST_F(ApplicationElementsTest, PropertiesWrittenTwiceCarryOneValueAndTheLaterElementDecides) {
    // Lists every property that more than one written row carries, with the element names in row
    // order. A name stands twice where two rows share it, as with TextViewCart. The comparison
    // below is exact, so adding or dropping a second element for a property means changing this
    // table.
    const QMap<QString, QStringList> copies{
        {keys::prefs::FileIndexName.name(), {"Index_File_Name", "file_index_name"}},
        {keys::prefs::TextindexClick.name(), {"text_indexclick", "TextIndexClick"}},
        {keys::prefs::TextViewCart.name(), {"text_viewcart", "TextViewCart", "TextViewCart"}},
        {keys::prefs::TextViewIndex.name(), {"text_viewindex", "TextViewIndex"}},
        {keys::prefs::TextCheckout.name(), {"text_checkout", "textCheckout"}},
        {keys::prefs::SalesTitle.name(), {"SalesTax_Title", "salesTitle"}},
        {keys::prefs::TextTotal.name(), {"text_total", "TextTotal"}},
        {keys::prefs::TextCheckOutDesc.name(), {"text_checkoutdesc", "TextCheckOutDesc"}},
        {keys::prefs::title1field.name(), {"Form_Title1", "title1field"}},
        {keys::prefs::title2field.name(), {"Form_Title2", "title2field"}},
        {keys::prefs::title3field.name(), {"Form_Title3", "title3field"}},
        {keys::prefs::title4field.name(), {"Form_Title4", "title4field"}},
        {keys::prefs::title5field.name(), {"Form_Title5", "title5field"}},
        {keys::prefs::TextPrevious.name(), {"text_previous", "TextPrevious"}},
        {keys::prefs::TextAlbumLink.name(), {"text_albumlink", "TextAlbumLink "}},
        {keys::prefs::TextNext.name(), {"text_next", "TextNext"}},
        {keys::prefs::indship.name(), {"indship", "indship"}},
    };
    QMap<QString, QStringList> written;
    for (const ElementSpec& row : applicationElements().rows()) {
        if (row.written && !row.property.isEmpty())
            written[row.property].append(row.name);
    }
    // Properties written once are dropped, which leaves only the shared ones to compare with the
    // table above.
    written.removeIf([](const auto& entry) { return entry.value().size() < 2; });
    EXPECT_EQ(written, copies);

    const Settings original = distinctiveSettings();
    const std::vector<Element> elements = splitElements(section.write(original));
    for (const auto& [property, names] : copies.asKeyValueRange()) {
        for (const auto& [name, value] : elements) {
            if (names.contains(name)) {
                EXPECT_EQ(value, original.encoded(property)) << name.toStdString();
            }
        }
        // Read in file order, each copy with a value of its own.
        const bool boolean = settings.typeOf(property) == SettingType::Boolean;
        // Both endings are tried, so that a boolean which never changes cannot pass. The earlier
        // copies get the opposite value, or for texts "copy 0", "copy 1" and so on, and the final
        // value must be that of the last copy. For texts, "true" and "false" are just two
        // different strings.
        for (const QString last : {"true", "false"}) {
            const QString earlier = last == "true" ? "false" : "true";
            for (int i = 0; i + 1 < names.size(); ++i)
                read(names[i], boolean ? earlier : "copy " + QString::number(i));
            read(names.back(), last);
            EXPECT_EQ(settings.encoded(property), last) << property.toStdString();
        }
    }
}

TEST_F(ApplicationElementsTest, NamesNoCaseTakesGoOnToTheOtherReadersAndChangeNothing) {
    const Settings before = settings;
    // Several of these come close to names that are taken: "main1.Bi(05).value" has a zero too
    // many beside "main1.bi(5).VALUE", and "TextAlbumLink" lacks the blank at its end. The last
    // three are elements that are written but not read.
    const QStringList passed{"Foo",           "main1.Bi(05).value", "main1.Si(9).value",
                             "OptionField05", "CostField30",        "TextAlbumLink",
                             "Basic_Html",    "album_name",         "album_name_path"};
    for (const QString& name : passed)
        read(name, "changed");
    EXPECT_EQ(handedToCart, passed);
    // The watermark part sees the same names in the same order, since the cart part turned each of
    // them down.
    EXPECT_EQ(handedToWatermark, passed);
    EXPECT_EQ(differences(settings, before), QStringList());

    // Taken and ignored: no other reader sees it.
    read("main3.startNumberField.text", "7");
    read("MAIN3.STARTNUMBERFIELD.TEXT", "7");
    EXPECT_EQ(handedToCart, passed);
    EXPECT_EQ(handedToWatermark, passed);
    EXPECT_EQ(differences(settings, before), QStringList());
}

TEST_F(ApplicationElementsTest, ElementsStoreTheirDecodedValues) {
    // Each case reads its elements in order and then looks at one setting. The pairs show which
    // element wins: "text_next" left empty gives "next", but an empty "TextNext" after it stores
    // an empty text. Booleans accept "true" in any capitals and take "yes" as false; a number that
    // cannot be read, such as "two", becomes 0.
    struct Case {
        std::vector<Element> elements;
        QString key;
        const char* expected;
    } const cases[] = {
        {{{"ASP_Format", "abc"}}, keys::prefs::aspFormat.name(), "0"},
        {{{"ASP_Format", "1"}}, keys::prefs::aspFormat.name(), "1"},
        {{{"main1.bi(5).VALUE", "true"}}, keys::prefs::BI[5].name(), "true"},
        {{{"main1.Si(8).value", ""}}, keys::prefs::SI[8].name(), "false"},
        {{{"Header_Format", "7"}}, keys::prefs::Hfr.name(), "7"},
        {{{"Header_Format", "12"}}, keys::prefs::Hfr.name(), "12"},
        {{{"Custom_Template", ""}}, keys::prefs::CustomBox.name(), "false"},
        {{{"PayPal_Name_Type", "2"}}, keys::prefs::PayNamePop.name(), "2"},
        {{{"PayPal_Name_Type", "two"}}, keys::prefs::PayNamePop.name(), "0"},
        {{{"Index_File_Name", "shop"}, {"file_index_name", "store"}},
         keys::prefs::FileIndexName.name(),
         "store"},
        {{{"Index_File_Name", ""}, {"file_index_name", ""}},
         keys::prefs::FileIndexName.name(),
         "index"},
        {{{"Index_File_Name", "shop"}}, keys::prefs::FileIndexName.name(), "shop"},
        {{{"text_next", ""}}, keys::prefs::TextNext.name(), "next"},
        {{{"text_next", ""}, {"TextNext", ""}}, keys::prefs::TextNext.name(), ""},
        {{{"Img_Height", "tRuE"}}, keys::prefs::ImgHeight.name(), "true"},
        {{{"Img_Height", "yes"}}, keys::prefs::ImgHeight.name(), "false"},
        {{{"Img_Height_Size", "0"}}, keys::prefs::ImgHeightSize.name(), "0"},
        {{{"ShoppingCartDescType", ""}}, keys::prefs::scdesc.name(), "0"},
        {{{"TitleBGBox", "TRUE"}}, keys::prefs::TitleBGBox.name(), "true"},
        {{{"TextAlbumLink ", "Pictures"}}, keys::prefs::TextAlbumLink.name(), "Pictures"},
        {{{"indship", "true"}, {"INDSHIP", "false"}}, keys::prefs::indship.name(), "false"},
        {{{"M3TEXT", "25"}}, keys::prefs::M3Text.name(), "25"},
        {{{"m3text", "26"}}, keys::prefs::M3Text.name(), "26"},
        {{{"noship", "true"}, {"oneship", "true"}}, keys::prefs::NoShip.name(), "true"},
        {{{"noship", "true"}, {"oneship", "true"}}, keys::prefs::oneship.name(), "true"},
        {{{"SalesExemptType", "2"}}, keys::shoppingcart::salesExemptType.name(), "2"},
        {{{"CellPad", "none"}}, keys::prefs::CellPad.name(), "none"},
        {{{"cellbG", ""}}, keys::prefs::cellbG.name(), ""},
        {{{"afileIndexName", ""}}, keys::prefs::AfileIndexName.name(), ""},
        {{{"NumberAlbumImg", "32"}}, keys::prefs::NumberAlbumImg.name(), "32"},
        {{{"NumberAlbumImg", ""}}, keys::prefs::NumberAlbumImg.name(), "0"},
        {{{"EventBelowHTMLBox", "true"}, {"eventBelowHTMLBox", "false"}},
         keys::shoppingcart::EventBelowHTMLBox.name(),
         "false"},
        {{{"EventaBoveHTMLBox", "true"}}, keys::shoppingcart::EventAboveHTMLBox.name(), "true"},
        {{{"EventName", ""}}, keys::Main2::EventNameField.name(), ""},
        {{{"EventPath", "/srv/shop"}}, keys::Main2::outputfolderText.name(), "/srv/shop"},
        {{{"EventPath", "/srv/shop"}}, keys::prefs::outfield.name(), "/old/out"},
    };
    for (const Case& c : cases) {
        Settings target = distinctiveSettings();
        // A known value for the two EventPath cases: that element must change outputfolderText and
        // leave outfield at "/old/out".
        target.set(keys::prefs::outfield, "/old/out");
        readAll(target, c.elements);
        EXPECT_EQ(target.encoded(c.key), c.expected) << c.elements.front().first.toStdString();
    }
    // Nothing was handed on, so the application part took every name in the table, in whatever
    // capitals it was written.
    EXPECT_TRUE(handedToCart.isEmpty());
}

TEST_F(ApplicationElementsTest, OrderMethodNumberSetsExactlyOneFlag) {
    const std::vector<Key<bool>>& flags = orderMethodFlags();
    // One flag per number, the numbers running from 0 to the last row's.
    const qint32 methods = settings::orderMethodRows().back().number + 1;
    ASSERT_EQ(qint32(flags.size()), methods);
    const auto flagsOn = [&](const Settings& target) {
        QStringList on;
        for (const Key<bool>& flag : flags) {
            if (target.get(flag))
                on.append(flag.name());
        }
        return on;
    };
    for (qint32 method = 0; method < methods; ++method) {
        // All flags are switched on first, so the check also shows that reading a number clears
        // the others and does not merely set its own.
        for (const Key<bool>& flag : flags)
            settings.set(flag, true);
        read("SelectedProcessType", QString::number(method));
        EXPECT_EQ(settings.get(keys::prefs::SelectedProcessType), method);
        EXPECT_EQ(flagsOn(settings), QStringList{flags[method].name()});
    }
    // The loop takes its expected names from the same list it tests, so these two fixed places
    // catch a list whose order has shifted against the numbers.
    EXPECT_EQ(flags[3].name(), keys::prefs::BevelPHPEmail.name());
    EXPECT_EQ(flags[11].name(), keys::shoppingcart::bevelPaypalPro.name());

    // The number is stored as read even when no method has it, while the flag falls back to
    // BevelNone: 12 is kept as 12 and -1 as -1. An empty or unreadable value becomes 0, which is
    // the number of BevelNone anyway.
    const std::pair<QString, qint32> outside[] = {
        {QString::number(methods), methods}, {"-1", -1}, {"", 0}, {"x", 0}};
    for (const auto& [value, stored] : outside) {
        read("SelectedProcessType", value);
        EXPECT_EQ(settings.get(keys::prefs::SelectedProcessType), stored) << qPrintable(value);
        EXPECT_EQ(flagsOn(settings), QStringList{keys::prefs::BevelNone.name()})
            << qPrintable(value);
    }

    // A later element with a flag of its own overrides that flag alone.
    struct Case {
        const char* method;
        const char* name;
        const char* value;
        QStringList on;
    } const cases[] = {
        {"4", "BevelPHPprint", "false", {}},
        {"3",
         "BevelPHPprint",
         "true",
         {keys::prefs::BevelPHPEmail.name(), keys::prefs::BevelPHPprint.name()}},
        {"5", "bevelECHO", "false", {}},
        {"0",
         "BEVELecho",
         "true",
         {keys::prefs::BevelNone.name(), keys::shoppingcart::BevelECHO.name()}},
    };
    for (const Case& c : cases) {
        // The method number has to be read first. It resets all flags, which also clears what the
        // case before left, and only then can the second element change its own flag: 4 switches
        // print on, and "false" leaves none on.
        read("SelectedProcessType", c.method);
        read(c.name, c.value);
        EXPECT_EQ(flagsOn(settings), c.on) << c.method << " " << c.name;
    }
}

TEST_F(ApplicationElementsTest, LoadedFlagsChooseOneOrderMethod) {
    namespace M = settings::methods;
    // The print and ECHO elements follow the method's number in the file and
    // set their flag alone, so a file can switch them on beside the chosen
    // method's.
    const struct {
        // Where more than one flag is on, one method must still come out. In these cases it is the
        // one with the lowest number, leaving out none: 2 wins over print and ECHO, print (4) over
        // ECHO and 9, and ECHO (5) over 7, 8 and 11. For number 8, payflowPro decides between Pro
        // and Link.
        int number;
        bool payflowPro, print, echo;
        settings::OrderMethod expected;
    } cases[] = {
        {0, true, false, false, M::None},         {1, true, false, false, M::PayPal},
        {2, true, false, false, M::ASPEmail},     {3, true, false, false, M::PHPEmail},
        {4, true, false, false, M::PHPPrint},     {5, true, false, false, M::Echo},
        {6, true, false, false, M::AuthorizeNet}, {7, true, false, false, M::Formmail},
        {8, true, false, false, M::PayflowPro},   {8, false, false, false, M::PayflowLink},
        {9, true, false, false, M::TwoCheckout},  {10, true, false, false, M::Google},
        {11, true, false, false, M::PayPalPro},   {0, true, true, false, M::PHPPrint},
        {2, true, true, true, M::ASPEmail},       {7, true, false, true, M::Echo},
        {8, false, false, true, M::Echo},         {9, true, true, true, M::PHPPrint},
        {11, true, false, true, M::Echo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Settings loaded;
        loaded.set(keys::shoppingcart::VerPro, c.payflowPro);
        section.read(loaded, "SelectedProcessType", QString::number(c.number));
        // As the file holds them: on for their own method too.
        section.read(loaded, "BevelPHPprint", c.print || c.number == 4 ? "true" : "false");
        section.read(loaded, "bevelECHO", c.echo || c.number == 5 ? "true" : "false");
        EXPECT_EQ(settings::orderMethod(loaded), c.expected);
        // With no extra flag on, the method found must lead back to the number read and to a flag
        // that is on. With one, the method may be another than the number names, so the check
        // would not hold.
        if (!c.print && !c.echo) {
            EXPECT_EQ(settings::orderMethodRow(c.expected).number, c.number);
            EXPECT_TRUE(loaded.get(settings::orderMethodRow(c.expected).flag));
        }
    }
}

TEST_F(ApplicationElementsTest, ReadingSetsTheCompanionSettings) {
    read("dollarfieldText", QString::fromUtf8("£"));
    EXPECT_EQ(settings.get(keys::prefs::dollarfieldText), QString::fromUtf8("£"));
    EXPECT_EQ(settings.get(keys::prefs::dollars), QString::fromUtf8("£"));

    read("typepop", "2");
    EXPECT_EQ(settings.get(keys::prefs::TypePop), 2);
    EXPECT_EQ(settings.get(keys::Main2::fTypePopListIndex), 2);
    // The menu has no row for it: only the setting keeps the number.
    read("typepop", "7");
    EXPECT_EQ(settings.get(keys::prefs::TypePop), 7);
    EXPECT_EQ(settings.get(keys::Main2::fTypePopListIndex), 2);

    settings.set(keys::prefs::indexcreator, "MXPO");
    read("File_index_creator", "MXPO");
    EXPECT_EQ(settings.get(keys::prefs::indexcreator), "????");
    settings.set(keys::prefs::indexcreator, "MXPO");
    EXPECT_TRUE(
        section.write(settings).contains("<File_index_creator>?\?\?\?</File_index_creator>"));
}

TEST_F(ApplicationElementsTest, SecretsAreLeftEmptyInCopiesForTheWeb) {
    // Filled settings are needed here: a secret that was empty to begin with would look the same
    // in both texts and be missing from the list.
    const Settings original = distinctiveSettings();
    const std::vector<Element> kept = splitElements(section.write(original, Secrets::Keep));
    const std::vector<Element> blank = splitElements(section.write(original, Secrets::Blank));
    ASSERT_EQ(kept.size(), blank.size());
    QStringList emptied;
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(blank[i].first, kept[i].first);
        if (blank[i].second != kept[i].second) {
            EXPECT_EQ(blank[i].second, "") << blank[i].first.toStdString();
            emptied.append(blank[i].first);
        }
    }
    // The list is exact and in file order. An element that newly counts as a secret has to be
    // added, and one that stops being blanked makes the test fail.
    EXPECT_EQ(emptied, QStringList({"ECHOid", "EchOpin", "authLogin"}));
}

class CustomLogoTest : public test::TempHomeTest {
protected:
    CustomLogoTest() {
        // A QImage made from a size and a format starts with undefined pixels, so it is filled
        // before it serves as the picture to compare with.
        old.fill(Qt::blue);
        settings.setPicture(keys::prefs::CustomLogoCanvas, old);
    }

    void read(const QString& path) { applicationElements().read(settings, "CustomLogoPath", path); }
    QImage logo() const { return settings.picture(keys::prefs::CustomLogoCanvas); }

    QImage old{2, 2, QImage::Format_RGB32};
    Settings settings;
};

TEST_F(CustomLogoTest, ReadableImageBecomesTheLogo) {
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString png = path("logo.png");
    ASSERT_TRUE(picture.save(png, "PNG"));
    read(png);
    EXPECT_EQ(settings.get(keys::prefs::CustomLogoPath), png);
    EXPECT_EQ(logo().size(), QSize(5, 3));
    EXPECT_EQ(logo().pixelColor(0, 0), QColor(Qt::red));

    // The content decides, not the file's ending.
    const QString misnamed = path("logo.gif");
    // The format is given by name, so PNG data is saved in spite of the .gif ending. The new size
    // of 7 by 7 tells this picture from the 5 by 3 one loaded before.
    ASSERT_TRUE(picture.scaled(7, 7).save(misnamed, "PNG"));
    read(misnamed);
    EXPECT_EQ(logo().size(), QSize(7, 7));
}

TEST_F(CustomLogoTest, MissingOrUndecodableFileKeepsTheOldPicture) {
    test::writeBytes(path("notes.png"), "not a picture at all");
    // Covers a missing file, a text named like an image, a folder, an empty path and a path with
    // colons in place of slashes. In each case the path is stored as given, although the picture
    // stays the old one.
    for (const QString& bad : {path("missing.png"), path("notes.png"), home(), QString(),
                               QString("Disk:Pics:logo.png")}) {
        read(bad);
        EXPECT_EQ(settings.get(keys::prefs::CustomLogoPath), bad);
        EXPECT_EQ(logo(), old) << bad.toStdString();
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
} // namespace merxly
