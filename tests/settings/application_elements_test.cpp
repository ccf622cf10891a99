#include "settings/application_elements.h"

#include "settings/settings_registry.h"
#include "settings/settings_section.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QImage>
#include <QMap>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace merxly {
namespace {

using Element = std::pair<QString, QString>;

// The elements of a written section, in file order, as the project file
// reader cuts them: the value ends at the first closing tag of its name.
std::vector<Element> splitElements(const QString& text) {
    std::vector<Element> elements;
    qsizetype position = 0;
    while (position < text.size()) {
        if (text[position] == u'\r') {
            ++position;
            continue;
        }
        const qsizetype open = text.indexOf(u'>', position);
        const QString name = text.mid(position + 1, open - position - 1);
        const QString closing = "</" + name + ">";
        const qsizetype close = text.indexOf(closing, open + 1);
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
            ++index;
            if (row.property.isEmpty())
                continue;
            switch (settingTypeOf(row.encoding)) {
            case SettingType::Boolean:
                distinct.setFlag(row.property, true);
                break;
            case SettingType::Integer:
                distinct.setInteger(row.property, 100 + index);
                break;
            case SettingType::Text:
                distinct.setText(row.property, QStringLiteral(" %1 #%2\rline two <b class=\"x\">"
                                                              "&amp; it's</b>\n\t ")
                                                   .arg(row.name.trimmed())
                                                   .arg(index));
                break;
            }
        }
        distinct.setInteger("prefs.SelectedProcessType", 9);
        distinct.setInteger("prefs.TypePop", 2);
        distinct.setText("prefs.CustomLogoPath", "/nowhere/logo.png");
        // What reading the elements also sets, in step with the above.
        distinct.setFlag("Main2.Canvas1.Visible", true);
        distinct.setInteger("Main2.fTypePop.ListIndex", 2);
        distinct.setText("prefs.dollars", distinct.text("prefs.dollarfieldText"));
        for (const QString& flag : orderMethodFlags())
            distinct.setFlag(flag, false);
        distinct.setFlag("shoppingcart.Bevel2Checkout", true);
        distinct.setFlag("prefs.BevelPHPprint", true);
        distinct.setFlag("shoppingcart.BevelECHO", true);
        return distinct;
    }

    QStringList handedToCart, handedToWatermark;
    SettingsSection section{recorder(handedToCart), recorder(handedToWatermark)};
    Settings settings;
};

TEST_F(ApplicationElementsTest, WrittenSectionReadsBackAndWritesTheSameBytes) {
    const Settings original = distinctiveSettings();
    const QString text = section.write(original);

    // The loader names the opened file itself; these two elements are not read.
    Settings restored;
    restored.setText("prefs.albumname", original.text("prefs.albumname"));
    restored.setText("prefs.albumFilePath", original.text("prefs.albumFilePath"));
    readAll(restored, splitElements(text));

    Settings expected = original;
    expected.setText("prefs.indexcreator", "????");
    expected.setText("prefs.Basic_Html", QString());
    EXPECT_EQ(differences(restored, expected), QStringList());
    EXPECT_TRUE(restored == expected);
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
    expected.removeAll(QString());
    ASSERT_EQ(expected.size(), 334);
    const QStringList names = namesOf(splitElements(section.write(settings)));
    EXPECT_EQ(names.first(), "outfield");
    EXPECT_EQ(names.last(), "ProductSpanningText");
    ASSERT_EQ(names.size(), expected.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], expected[i]) << "element " << i;
}

TEST_F(ApplicationElementsTest, EachNameIsTakenByItsFirstCaseWithoutRegardToCase) {
    const ElementTable& table = applicationElements();
    const auto& rows = table.rows();
    for (const ElementSpec& row : rows) {
        if (!row.readable) {
            EXPECT_EQ(table.reader(row.name), nullptr) << row.name.toStdString();
            continue;
        }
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
        EXPECT_EQ(table.reader(row.name + " "), nullptr) << row.name.toStdString();
        EXPECT_EQ(table.reader(" " + row.name), nullptr) << row.name.toStdString();
    }
}

TEST_F(ApplicationElementsTest, EmptyValuesStoreTheRowsSubstituteOrTheTypesEmptyValue) {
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
        if (row.emptyValue)
            withSubstitute.append(row.name);
        if (!row.readable || row.property.isEmpty())
            continue;
        settings = before;
        read(row.name, QString());
        QString expected = substitutes.value(row.name, fixed.value(row.name));
        if (expected.isEmpty() && settingTypeOf(row.encoding) != SettingType::Text)
            expected = settingTypeOf(row.encoding) == SettingType::Boolean ? "false" : "0";
        EXPECT_EQ(settings.encoded(row.property), expected) << row.name.toStdString();
    }
    withSubstitute.sort();
    EXPECT_EQ(withSubstitute, QStringList(substitutes.keyBegin(), substitutes.keyEnd()))
        << "rows with a substitute";
}

TEST_F(ApplicationElementsTest, PropertiesWrittenTwiceCarryOneValueAndTheLaterElementDecides) {
    const QMap<QString, QStringList> copies{
        {"prefs.FileIndexName", {"Index_File_Name", "file_index_name"}},
        {"prefs.TextindexClick", {"text_indexclick", "TextIndexClick"}},
        {"prefs.TextViewCart", {"text_viewcart", "TextViewCart", "TextViewCart"}},
        {"prefs.TextViewIndex", {"text_viewindex", "TextViewIndex"}},
        {"prefs.TextCheckout", {"text_checkout", "textCheckout"}},
        {"prefs.SalesTitle", {"SalesTax_Title", "salesTitle"}},
        {"prefs.TextTotal", {"text_total", "TextTotal"}},
        {"prefs.TextCheckOutDesc", {"text_checkoutdesc", "TextCheckOutDesc"}},
        {"prefs.title1field", {"Form_Title1", "title1field"}},
        {"prefs.title2field", {"Form_Title2", "title2field"}},
        {"prefs.title3field", {"Form_Title3", "title3field"}},
        {"prefs.title4field", {"Form_Title4", "title4field"}},
        {"prefs.title5field", {"Form_Title5", "title5field"}},
        {"prefs.TextPrevious", {"text_previous", "TextPrevious"}},
        {"prefs.TextAlbumLink", {"text_albumlink", "TextAlbumLink "}},
        {"prefs.TextNext", {"text_next", "TextNext"}},
        {"prefs.indship", {"indship", "indship"}},
    };
    QMap<QString, QStringList> written;
    for (const ElementSpec& row : applicationElements().rows()) {
        if (row.written && !row.property.isEmpty())
            written[row.property].append(row.name);
    }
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
    const QStringList passed{"Foo",           "main1.Bi(05).value", "main1.Si(9).value",
                             "OptionField05", "CostField30",        "TextAlbumLink",
                             "Basic_Html",    "album_name",         "album_name_path"};
    for (const QString& name : passed)
        read(name, "changed");
    EXPECT_EQ(handedToCart, passed);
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
    struct Case {
        std::vector<Element> elements;
        const char* key;
        const char* expected;
    } const cases[] = {
        {{{"ASP_Format", "abc"}}, "prefs.aspFormat", "0"},
        {{{"ASP_Format", "1"}}, "prefs.aspFormat", "1"},
        {{{"main1.bi(5).VALUE", "true"}}, "prefs.BI(5)", "true"},
        {{{"main1.Si(8).value", ""}}, "prefs.SI(8)", "false"},
        {{{"Header_Format", "7"}}, "prefs.Hfr", "7"},
        {{{"Header_Format", "12"}}, "prefs.Hfr", "12"},
        {{{"Custom_Template", ""}}, "prefs.CustomBox", "false"},
        {{{"PayPal_Name_Type", "2"}}, "prefs.PayNamePop", "2"},
        {{{"PayPal_Name_Type", "two"}}, "prefs.PayNamePop", "0"},
        {{{"Index_File_Name", "shop"}, {"file_index_name", "store"}},
         "prefs.FileIndexName",
         "store"},
        {{{"Index_File_Name", ""}, {"file_index_name", ""}}, "prefs.FileIndexName", "index"},
        {{{"Index_File_Name", "shop"}}, "prefs.FileIndexName", "shop"},
        {{{"text_next", ""}}, "prefs.TextNext", "next"},
        {{{"text_next", ""}, {"TextNext", ""}}, "prefs.TextNext", ""},
        {{{"Img_Height", "tRuE"}}, "prefs.ImgHeight", "true"},
        {{{"Img_Height", "yes"}}, "prefs.ImgHeight", "false"},
        {{{"Img_Height_Size", "0"}}, "prefs.ImgHeightSize", "0"},
        {{{"ShoppingCartDescType", ""}}, "prefs.scdesc", "0"},
        {{{"TitleBGBox", "TRUE"}}, "prefs.TitleBGBox", "true"},
        {{{"TextAlbumLink ", "Pictures"}}, "prefs.TextAlbumLink", "Pictures"},
        {{{"indship", "true"}, {"INDSHIP", "false"}}, "prefs.indship", "false"},
        {{{"M3TEXT", "25"}}, "prefs.M3Text", "25"},
        {{{"m3text", "26"}}, "prefs.M3Text", "26"},
        {{{"noship", "true"}, {"oneship", "true"}}, "prefs.NoShip", "true"},
        {{{"noship", "true"}, {"oneship", "true"}}, "prefs.oneship", "true"},
        {{{"SalesExemptType", "2"}}, "shoppingcart.salesExemptType", "2"},
        {{{"CellPad", "none"}}, "prefs.CellPad", "none"},
        {{{"cellbG", ""}}, "prefs.cellbG", ""},
        {{{"afileIndexName", ""}}, "prefs.AfileIndexName", ""},
        {{{"NumberAlbumImg", "32"}}, "prefs.NumberAlbumImg", "32"},
        {{{"NumberAlbumImg", ""}}, "prefs.NumberAlbumImg", "0"},
        {{{"EventBelowHTMLBox", "true"}, {"eventBelowHTMLBox", "false"}},
         "shoppingcart.EventBelowHTMLBox",
         "false"},
        {{{"EventaBoveHTMLBox", "true"}}, "shoppingcart.EventAboveHTMLBox", "true"},
        {{{"EventName", ""}}, "Main2.EventNameField", ""},
        {{{"EventPath", "/srv/shop"}}, "Main2.outputfolderText", "/srv/shop"},
        {{{"EventPath", "/srv/shop"}}, "prefs.outfield", "/old/out"},
    };
    for (const Case& c : cases) {
        Settings target = distinctiveSettings();
        target.setText("prefs.outfield", "/old/out");
        readAll(target, c.elements);
        EXPECT_EQ(target.encoded(c.key), c.expected) << c.elements.front().first.toStdString();
    }
    EXPECT_TRUE(handedToCart.isEmpty());
}

TEST_F(ApplicationElementsTest, OrderMethodNumberSetsExactlyOneFlag) {
    const std::vector<QString>& flags = orderMethodFlags();
    ASSERT_EQ(flags.size(), 12u);
    const auto flagsOn = [&](const Settings& target) {
        QStringList on;
        for (const QString& flag : flags) {
            if (target.flag(flag))
                on.append(flag);
        }
        return on;
    };
    for (int method = 0; method < 12; ++method) {
        for (const QString& flag : flags)
            settings.setFlag(flag, true);
        read("SelectedProcessType", QString::number(method));
        EXPECT_EQ(settings.integer("prefs.SelectedProcessType"), method);
        EXPECT_EQ(flagsOn(settings), QStringList{flags[method]});
    }
    EXPECT_EQ(flags[3], "prefs.BevelPHPEmail");
    EXPECT_EQ(flags[11], "shoppingcart.bevelPaypalPro");

    const std::pair<const char*, qint32> outside[] = {{"12", 12}, {"-1", -1}, {"", 0}, {"x", 0}};
    for (const auto& [value, stored] : outside) {
        read("SelectedProcessType", value);
        EXPECT_EQ(settings.integer("prefs.SelectedProcessType"), stored) << value;
        EXPECT_EQ(flagsOn(settings), QStringList{"prefs.BevelNone"}) << value;
    }

    // A later element with a flag of its own overrides that flag alone.
    struct Case {
        const char* method;
        const char* name;
        const char* value;
        QStringList on;
    } const cases[] = {
        {"4", "BevelPHPprint", "false", {}},
        {"3", "BevelPHPprint", "true", {"prefs.BevelPHPEmail", "prefs.BevelPHPprint"}},
        {"5", "bevelECHO", "false", {}},
        {"0", "BEVELecho", "true", {"prefs.BevelNone", "shoppingcart.BevelECHO"}},
    };
    for (const Case& c : cases) {
        read("SelectedProcessType", c.method);
        read(c.name, c.value);
        EXPECT_EQ(flagsOn(settings), c.on) << c.method << " " << c.name;
    }
}

TEST_F(ApplicationElementsTest, ReadingSetsTheCompanionSettings) {
    read("dollarfieldText", QString::fromUtf8("£"));
    EXPECT_EQ(settings.text("prefs.dollarfieldText"), QString::fromUtf8("£"));
    EXPECT_EQ(settings.text("prefs.dollars"), QString::fromUtf8("£"));

    read("typepop", "2");
    EXPECT_EQ(settings.integer("prefs.TypePop"), 2);
    EXPECT_EQ(settings.integer("Main2.fTypePop.ListIndex"), 2);
    // The menu has no row for it: only the setting keeps the number.
    read("typepop", "7");
    EXPECT_EQ(settings.integer("prefs.TypePop"), 7);
    EXPECT_EQ(settings.integer("Main2.fTypePop.ListIndex"), 2);

    settings.setText("prefs.indexcreator", "MXPO");
    read("File_index_creator", "MXPO");
    EXPECT_EQ(settings.text("prefs.indexcreator"), "????");
    settings.setText("prefs.indexcreator", "MXPO");
    EXPECT_TRUE(
        section.write(settings).contains("<File_index_creator>?\?\?\?</File_index_creator>"));
}

TEST_F(ApplicationElementsTest, SecretsAreLeftEmptyInCopiesForTheWeb) {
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
    EXPECT_EQ(emptied, QStringList({"ECHOid", "EchOpin", "authLogin"}));
}

class CustomLogoTest : public test::TempHomeTest {
protected:
    CustomLogoTest() {
        old.fill(Qt::blue);
        settings.setPicture("prefs.CustomLogoCanvas", old);
    }

    void read(const QString& path) { applicationElements().read(settings, "CustomLogoPath", path); }
    QImage logo() const { return settings.picture("prefs.CustomLogoCanvas"); }

    QImage old{2, 2, QImage::Format_RGB32};
    Settings settings;
};

TEST_F(CustomLogoTest, ReadableImageBecomesTheLogo) {
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString png = path("logo.png");
    ASSERT_TRUE(picture.save(png, "PNG"));
    read(png);
    EXPECT_EQ(settings.text("prefs.CustomLogoPath"), png);
    EXPECT_EQ(logo().size(), QSize(5, 3));
    EXPECT_EQ(logo().pixelColor(0, 0), QColor(Qt::red));

    // The content decides, not the file's ending.
    const QString misnamed = path("logo.gif");
    ASSERT_TRUE(picture.scaled(7, 7).save(misnamed, "PNG"));
    read(misnamed);
    EXPECT_EQ(logo().size(), QSize(7, 7));
}

TEST_F(CustomLogoTest, MissingOrUndecodableFileKeepsTheOldPicture) {
    test::writeBytes(path("notes.png"), "not a picture at all");
    for (const QString& bad : {path("missing.png"), path("notes.png"), home(), QString(),
                               QString("Disk:Pics:logo.png")}) {
        read(bad);
        EXPECT_EQ(settings.text("prefs.CustomLogoPath"), bad);
        EXPECT_EQ(logo(), old) << bad.toStdString();
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
} // namespace merxly
