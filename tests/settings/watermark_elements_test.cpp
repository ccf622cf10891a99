/*
 * Checks how the watermark settings travel as a block of tagged lines. The tests write a Settings
 * object with CreateSaveSettingXML, cut the block apart with splitBlock and hand each name and
 * value to CreateLoadSettingXML, once directly and once through the standard SettingsSection.
 * Others feed single pairs to the loader to fix how odd values and unknown names are treated. The
 * overlay test needs real files, since loading a path also loads the picture behind it.
 */
#include "settings/watermark_settings.h"

#include "base/hex_colour.h"
#include "settings/factory_defaults.h"
#include "settings/settings_section.h"

#include "settings/keys/watermark.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QImage>
#include <gtest/gtest.h>

using merxly::settings::ElementSpec;
using merxly::settings::Encoding;
using merxly::settings::factorySettings;
using merxly::settings::Settings;
using merxly::settings::SettingsSection;

namespace merxly {
namespace {

namespace wk = keys::WaterVars;

struct BlockElement {
    QString name, value;
};

// The elements of a block of "<name>value</name>" lines, each ending in CR.
std::vector<BlockElement> splitBlock(const QString& block) {
    std::vector<BlockElement> elements;
    for (const QString& line : block.split(u'\r', Qt::SkipEmptyParts)) {
        // The first '>' ends the opening tag, so a value may hold markup of its own. In
        // "<FWM.w1size>0</FWM.w1size>" it stands at 11, the name is the 10 characters before it,
        // and the value is 26 - 11 - 1 - 13 = 1 character long.
        const qsizetype close = line.indexOf(u'>');
        const QString name = line.mid(1, close - 1);
        const QString closing = "</" + name + ">";
        EXPECT_TRUE(line.endsWith(closing)) << qPrintable(line);
        elements.push_back({name, line.mid(close + 1, line.size() - close - 1 - closing.size())});
    }
    return elements;
}

TEST(WatermarkElementsTest, TheBlockHoldsTheElementsInTheirOrder) {
    QStringList expected =
        QString::fromUtf8(
            test::readBytes(MERXLY_TEST_FIXTURES "/settings/watermark_element_names.txt"))
            .split(u'\n');
    // A line end that closes the fixture leaves an empty entry after the split, which must go
    // before the entries are counted.
    expected.removeAll(QString());
    ASSERT_EQ(expected.size(), 73);
    const QString block = settings::WaterVars::CreateSaveSettingXML(Settings());
    EXPECT_TRUE(block.endsWith(u'\r'));
    EXPECT_EQ(block.count(u'\r'), 73);
    const std::vector<BlockElement> elements = splitBlock(block);
    // The loop below indexes both lists by i, so a size mismatch has to stop the test here.
    ASSERT_EQ(elements.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(elements[i].name, expected[i]) << "element " << i;
    EXPECT_TRUE(block.startsWith("<FWM.W1Text></FWM.W1Text>\r<FWM.w1size>0</FWM.w1size>\r"));
    EXPECT_TRUE(block.endsWith("<FWM.showframe>false</FWM.showframe>\r"));
    // Colours that were never set are black, written as six digits.
    EXPECT_TRUE(block.contains("<FWM.W1Color>000000</FWM.W1Color>\r"));
}

// Every element set to a value that is not its start value comes back.
TEST(WatermarkElementsTest, EverySettingComesBackThroughTheBlock) {
    Settings written;
    int n = 0;
    for (const ElementSpec& row : settings::WaterVars::watermarkElements().rows()) {
        ++n;
        switch (row.encoding) {
        case Encoding::Boolean:
            written.setEncoded(row.property, "true");
            break;
        case Encoding::Integer:
            // Odd rows get a negative number and even rows one above 1000: row 1 gives -1, row 2
            // gives 1002. No two integer rows share a value, so mixed-up elements show.
            written.setEncoded(row.property, QString::number(n % 2 ? -n : 1000 + n));
            break;
        case Encoding::Colour:
            // The three channels differ within a row, so swapped channels show: row 1 gives 1,
            // 254, 3 and row 73 gives 73, 182, 219.
            written.setEncoded(row.property,
                               base::colour::toHexText(QColor(n, 255 - n, 3 * n % 256)));
            break;
        default:
            written.setEncoded(row.property, QString("text %1 <b>&</b> line").arg(n));
        }
    }
    // Starts unset, so an element the loader drops keeps its start value and fails the comparison
    // below.
    Settings read;
    for (const BlockElement& element :
         splitBlock(settings::WaterVars::CreateSaveSettingXML(written)))
        EXPECT_TRUE(settings::WaterVars::CreateLoadSettingXML(read, element.name, element.value));
    for (const ElementSpec& row : settings::WaterVars::watermarkElements().rows())
        EXPECT_EQ(read.encoded(row.property), written.encoded(row.property))
            << qPrintable(row.name);
}

// A boolean may be written "TRUE", while "yes" and an empty value give false. Colours come back as
// six capital digits, and the results fit red taken from the first two digits, green from the next
// two and blue from the last two: "0A00FF99" gives 0A, 00, 99 and "FF" gives FF, 00, FF. Text
// keeps its tags and the blank at its end.
TEST(WatermarkElementsTest, ValuesReadAsTheirEncodingsSay) {
    struct Case {
        const char* name;
        const char* value;
        QString property;
        const char* stored;
    } const cases[] = {
        {"FWM.W1Bold", "TRUE", wk::W1Bold.name(), "true"},
        {"FWM.W1Bold", "yes", wk::W1Bold.name(), "false"},
        {"FWM.W1Bold", "", wk::W1Bold.name(), "false"},
        {"FWM.w1size", "abc", wk::W1Size.name(), "0"},
        {"FWM.w1size", "-5", wk::W1Size.name(), "-5"},
        {"FWM.w1size", "", wk::W1Size.name(), "0"},
        {"FWM.BorderTopColor", "cccccc", wk::BorderTopColor.name(), "CCCCCC"},
        {"FWM.BorderTopColor", "FF", wk::BorderTopColor.name(), "FF00FF"},
        {"FWM.BorderTopColor", "", wk::BorderTopColor.name(), "000000"},
        {"FWM.BorderTopColor", "0A00FF99", wk::BorderTopColor.name(), "0A0099"},
        {"FWM.W1Text", "<b>Shop</b> ", wk::W1Text.name(), "<b>Shop</b> "},
        {"fwm.w1text", "lower", wk::W1Text.name(), "lower"},
        {"FWM.WATERVARS.W1SCALEPOP", "3", wk::W1ScalePop.name(), "3"},
        {"FWM.W2Bevel", "true", wk::w2bevel.name(), "true"},
        {"FWM.w2BevelColor", "102030", wk::w2bevelcolor.name(), "102030"},
    };
    for (const Case& c : cases) {
        Settings settings;
        EXPECT_TRUE(settings::WaterVars::CreateLoadSettingXML(settings, c.name, c.value)) << c.name;
        EXPECT_EQ(settings.encoded(c.property), c.stored) << c.name << "=" << c.value;
    }
}

TEST(WatermarkElementsTest, OtherNamesChangeNothing) {
    // Factory values give the comparison something to lose: a name that is almost right, with a
    // blank at its end or without "FWM.", must leave them as they were.
    Settings settings = factorySettings();
    const Settings before = settings;
    for (const char* name :
         {"FWM.W1Text ", "FWM.OrginalDPI", "FWM.OrginalDPIHorz", "W1Text", "VeriAddress", "FWM."})
        EXPECT_FALSE(settings::WaterVars::CreateLoadSettingXML(settings, name, "x")) << name;
    EXPECT_TRUE(settings == before);
}

class WatermarkOverlayPathTest : public test::TempHomeTest {};

TEST_F(WatermarkOverlayPathTest, APathToAPictureLoadsTheOverlay) {
    // The sides differ, so the size alone tells this picture from a turned or missing one.
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = path("logo.png");
    ASSERT_TRUE(picture.save(file));

    Settings settings;
    settings::WaterVars::CreateLoadSettingXML(settings, "FWM.WiPath", file);
    EXPECT_EQ(settings.get(wk::WiPath), file);
    EXPECT_EQ(settings.picture(wk::WIpicture).size(), QSize(7, 3));

    // A missing file, or a folder that is not there, keeps the overlay.
    for (const QString& missing : {path("gone.png"), path("nofolder/logo.png"), QString()}) {
        // The path is stored even where no picture can be read from it, so path and overlay can
        // disagree afterwards.
        settings::WaterVars::CreateLoadSettingXML(settings, "FWM.WiPath", missing);
        EXPECT_EQ(settings.get(wk::WiPath), missing);
        EXPECT_EQ(settings.picture(wk::WIpicture).size(), QSize(7, 3)) << qPrintable(missing);
    }
    // A file that is no picture leaves none.
    test::writeBytes(path("notes.png"), "not a picture");
    // The 7 by 3 overlay is still loaded here, so a null picture shows that it was cleared.
    settings::WaterVars::CreateLoadSettingXML(settings, "FWM.WiPath", path("notes.png"));
    EXPECT_TRUE(settings.picture(wk::WIpicture).isNull());
}

// The settings section of a project file ends with the block, after the
// empty line, and reading the section back restores the watermark.
TEST(WatermarkElementsTest, TheSectionEndsWithTheBlockAndReadsItBack) {
    Settings settings = factorySettings();
    settings.set(wk::W1Text, "<!--MerxFileName--> (c) Shop");
    settings.set(wk::BorderLeftColor, "123ABC");
    settings.set(wk::ShowFrame, true);
    const QString section = SettingsSection::standard().write(settings);
    // The first CR ends the line before, the second is the empty line.
    EXPECT_TRUE(section.endsWith("\r\r" + settings::WaterVars::CreateSaveSettingXML(settings)));

    Settings read = factorySettings();
    // splitBlock expects tagged lines and nothing else, so the section is cut at its first
    // "<FWM.".
    for (const BlockElement& element : splitBlock(section.mid(section.indexOf("<FWM."))))
        SettingsSection::standard().read(read, element.name, element.value);
    EXPECT_EQ(read.get(wk::W1Text), "<!--MerxFileName--> (c) Shop");
    EXPECT_EQ(read.get(wk::BorderLeftColor), "123ABC");
    EXPECT_TRUE(read.get(wk::ShowFrame));
}

} // namespace
} // namespace merxly
