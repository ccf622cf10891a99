/*
 * Pins down the factory settings and the project text they produce. Two tests turn the complete
 * result into a listing of one item a line and compare it with a stored reference, while others
 * check chosen addresses, multi-line texts and written elements directly. The fixture starts from
 * factorySettings(), whereas the order tests begin with empty Settings and run the default
 * routines themselves, to show which step sets a value and which one overrides it.
 */
#include "settings/factory_defaults.h"

#include "model/project_document.h"
#include "settings/cart_elements.h"
#include "settings/catalogue.h"
#include "settings/settings_registry.h"
#include "settings/settings_section.h"

#include "settings/keys/cart.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/title_colour.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::settings::applyFactoryDefaults;
using merxly::settings::cartElements;
using merxly::settings::CreateLoadSettingXMLDefault;
using merxly::settings::ElementSpec;
using merxly::settings::factorySettings;
using merxly::settings::Key;
using merxly::settings::PropertyDecl;
using merxly::settings::Settings;
using merxly::settings::SettingsRegistry;
using merxly::settings::SettingsSection;

namespace merxly {
namespace {

// Every setting as "name=value", the value as the project file writes it
// with CR, LF and backslash made visible so that each stays on one line.
QByteArray settingsListing(const Settings& settings) {
    QString listing;
    for (const PropertyDecl& property : SettingsRegistry::instance().properties()) {
        QString value = settings.encoded(property.key);
        // Backslashes are doubled first; done after the others, this would also double the ones
        // added for CR and LF. In this order a real CR becomes \r while a typed backslash followed
        // by r becomes \\r, so the two stay apart.
        value.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'\r', QStringLiteral("\\r"))
            .replace(u'\n', QStringLiteral("\\n"));
        listing += property.key + u'=' + value + u'\n';
    }
    return listing.toUtf8();
}

// The project file one element a line, so that a new element is a one-line
// change to the reference: the file's own line ends become LF, and a CR,
// LF or backslash inside a value is made visible. The form can be undone,
// so the file's every byte is still compared.
QByteArray oneElementALine(const QString& projectText) {
    QString lines;
    // Returns a QString by value: the lambda's deduced type drops the reference that replace()
    // gives to the local.
    const auto visible = [](QStringView text) {
        QString shown = text.toString();
        return shown.replace(u'\\', QStringLiteral("\\\\"))
            .replace(u'\r', QStringLiteral("\\r"))
            .replace(u'\n', QStringLiteral("\\n"));
    };
    qsizetype at = 0;
    while (at < projectText.size()) {
        // An element runs from its opening tag to its closing one, over any
        // line ends of its value.
        qsizetype end = projectText.indexOf(u'\r', at);
        // Without a tag, the line ends at the next CR. With one, the end moves past the closing
        // tag: in "<A>x\ry</A>\r" the first CR is at 4, the closing tag starts at 6 and is 4 long,
        // so the search from 10 finds the CR at 10 and the value stays whole.
        if (projectText.at(at) == u'<') {
            const qsizetype nameEnd = projectText.indexOf(u'>', at);
            // This needs a name of at least one character, so "<>" fails, as does a tag with no
            // ">" after it, where indexOf gives -1.
            if (nameEnd > at + 1) {
                const QString closing = QStringLiteral("</") +
                                        projectText.mid(at + 1, nameEnd - at - 1) +
                                        QStringLiteral(">");
                const qsizetype close = projectText.indexOf(closing, nameEnd);
                // If the closing tag never comes, the end stays at the first CR and only that line
                // is taken.
                if (close >= 0)
                    end = projectText.indexOf(u'\r', close + closing.size());
            }
        }
        // No CR is left: the rest goes out without an LF, so a text that lacks its final CR gives
        // a different listing from one that has it.
        if (end < 0) {
            lines += visible(QStringView(projectText).mid(at));
            break;
        }
        lines += visible(QStringView(projectText).mid(at, end - at)) + u'\n';
        at = end + 1;
    }
    return lines.toUtf8();
}

class FactoryDefaultsTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so a change made here by one test
    // doesn't reach another.
    Settings settings = factorySettings();
};

// The factory value of every setting, saved or not.
TEST_F(FactoryDefaultsTest, EverySettingHoldsItsFactoryValue) {
    test::expectGolden(QStringLiteral("settings/factory_settings.txt"), settingsListing(settings));
}

class FactoryProjectTest : public test::TempHomeTest {};

// What a fresh start writes as a project file.
TEST_F(FactoryProjectTest, AFreshProjectIsTheFactoryProjectFile) {
    Project project;
    project.settings = factorySettings();
    const ProjectDocument document(project);
    const std::optional<QString> text = document.projectText();
    ASSERT_TRUE(text.has_value());
    test::expectGolden(QStringLiteral("settings/factory_project.txt"), oneElementALine(*text));
}

TEST_F(FactoryDefaultsTest, PlaceholderAddressesNameTheirFixedPaths) {
    struct Case {
        Key<QString> key;
        const char* prefix;
        const char* path;
    } const cases[] = {
        {keys::shoppingcart::FormMailURL, "http", "/formmail.cgi"},
        {keys::shoppingcart::finalURL, "https://", "/checkout1.html"},
        {keys::shoppingcart::FinalClearCartURL, "http://", "/clearcart.php"},
        {keys::shoppingcart::ShowImageinCartURL, "http", "/cart"},
    };
    for (const Case& c : cases) {
        const QString address = settings.get(c.key);
        EXPECT_TRUE(address.startsWith(c.prefix)) << qPrintable(c.key.name());
        EXPECT_TRUE(address.endsWith(c.path)) << qPrintable(c.key.name());
        EXPECT_TRUE(address.contains("example.com")) << qPrintable(c.key.name());
    }
    for (const Key<QString>& key :
         {keys::shoppingcart::FormMailTo, keys::shoppingcart::FormMailFrom})
        EXPECT_TRUE(settings.get(key).endsWith("@example.com")) << qPrintable(key.name());
}

TEST_F(FactoryDefaultsTest, MultiLineTextsKeepTheirCarriageReturnsAndBlanks) {
    struct Case {
        Key<QString> key;
        QString text;
    } const cases[] = {
        {keys::shoppingcart::PHPProcessBodyText,
         " Thank you for your order!<br>\rWe will be contacting you to confirm.<br>\r"
         "In five seconds you will be redirected to the main page.<br>\rIf not then "},
        {keys::shoppingcart::PHPProcessBodyfailText,
         "Your transaction was declined <br>\r"
         "Please click the back button and check your information.\r"},
        {keys::shoppingcart::EAFmsgA,
         "Want to tell a friend about the below product? It's easy. Just enter the information "
         "requested below, click the \"E-mail a Friend\" button, and your message is on its "
         "way.\r"},
        {keys::shoppingcart::EAFmsgC,
         " Thank you for your recommendation!<br>\r"
         "In five seconds you will be redirected to the main page.<br>\r"
         "If not then <a href=\"../index.html\">Click Here</a>\r"},
    };
    const QString section = SettingsSection::standard().write(settings);
    for (const Case& c : cases) {
        EXPECT_EQ(settings.get(c.key), c.text) << qPrintable(c.key.name());
        // The element is looked up by the setting it carries, as its name in the file may differ
        // from the key's; the pointer stays null if no row carries the setting.
        const ElementSpec* row = nullptr;
        for (const ElementSpec& candidate : cartElements().rows()) {
            if (candidate.property == c.key.name())
                row = &candidate;
        }
        ASSERT_NE(row, nullptr) << qPrintable(c.key.name());
        // The CR on both sides makes sure the element starts and ends its own line, and the
        // comparison shows that CRs, quotes and tags in the value are written as they are, without
        // escaping.
        EXPECT_TRUE(section.contains("\r<" + row->name + ">" + c.text + "</" + row->name + ">\r"))
            << qPrintable(c.key.name());
    }
}

TEST_F(FactoryDefaultsTest, FreshStartWritesTheFactoryElements) {
    // The match is case-sensitive, so TextShipCost and textshipCost must both be present, and the
    // CR added to each entry shows that nothing follows the closing tag on its line.
    const QString cart = cartElements().write(settings, false);
    for (const char* line :
         {"<VerPro>true</VerPro>", "<PayCurrency>USD</PayCurrency>", "<Discount>false</Discount>",
          "<DiscountType1>true</DiscountType1>", "<DiscountUnit>0</DiscountUnit>",
          "<Discountstart1></Discountstart1>", "<BiText(0).value></BiText(0).value>",
          "<BiText(19).value>Credit Card Security Code</BiText(19).value>",
          "<SiText(8).value>Fax</SiText(8).value>", "<SiText(9).value></SiText(9).value>",
          "<PHPloginPass>qjz</PHPloginPass>", "<CurrentTheme>0</CurrentTheme>",
          "<FrameImageType>1</FrameImageType>", "<imageQuality>85</imageQuality>",
          "<CreateHTMLOnly>false</CreateHTMLOnly>", "<TextShipCost>Cost</TextShipCost>",
          "<textshipCost>Cost</textshipCost>", "<CategoryName(0)></CategoryName(0)>",
          "<EAFbcc>false</EAFbcc>"})
        EXPECT_TRUE(cart.contains(QString(line) + "\r")) << line;
}

TEST(FactoryDefaultsOrderTest, EachStepSetsOnlyWhatItNamesAndTheLaterStepWins) {
    Settings settings;
    // These three values differ from the factory ones, so the later checks can tell a step that
    // overwrites a setting from one that leaves it.
    settings.set(keys::prefs::BGColor, "123456");
    settings.set(keys::shoppingcart::VeriLogin, "merchant");
    settings.set(keys::shoppingcart::fOptionField[12], "Poster");

    // The page routine names neither Payflow Pro nor the later common options.
    CreateLoadSettingXMLDefault(settings);
    EXPECT_FALSE(settings.get(keys::shoppingcart::VerPro));
    EXPECT_EQ(settings.get(keys::shoppingcart::fOptionField[12]), "Poster");
    EXPECT_EQ(settings.get(keys::shoppingcart::VeriLogin), "merchant");
    // The seeded 123456 is replaced, so this routine does set the background colour, unlike the
    // option and login above.
    EXPECT_EQ(settings.get(keys::prefs::BGColor), "4D839A");
    EXPECT_EQ(settings.get(keys::prefs::CellPad), "5");
    EXPECT_FALSE(settings.get(keys::prefs::BI[3]));

    // The Open event's values, then the factory routines over them.
    applyFactoryDefaults(settings);
    EXPECT_TRUE(settings.get(keys::shoppingcart::VerPro));
    EXPECT_TRUE(settings.get(keys::prefs::BI[3]));
    EXPECT_EQ(settings.get(keys::shoppingcart::fOptionField[12]), "");
    EXPECT_EQ(settings.get(keys::shoppingcart::fOptionField[2]), "4 x 6 Hand Tinted");
    EXPECT_EQ(settings.get(keys::shoppingcart::VeriLogin), "merchant");
    // Neither step touches the login, so the seeded "merchant" has to be cleared by hand before
    // the whole can equal a factory start.
    settings.set(keys::shoppingcart::VeriLogin, QString());
    EXPECT_TRUE(settings == factorySettings());
}

TEST(FactoryDefaultsOrderTest, TheCartRoutineAloneSetsTheCartAndThePageValuesItOverrides) {
    Settings settings;
    // Run on empty Settings, so a filled value comes from this routine alone. LinkColor shows that
    // it reaches into prefs too, while VerPro stays false because another step turns it on.
    settings::ShoppingCartSetPrefsOnLoad(settings);
    EXPECT_EQ(settings.get(keys::shoppingcart::CookieName), "NewMxc2");
    EXPECT_EQ(settings.get(keys::prefs::LinkColor), "005478");
    EXPECT_EQ(settings.get(keys::prefs::RowPop), "");
    EXPECT_EQ(settings.get(keys::shoppingcart::BIText[1]), "");
    EXPECT_FALSE(settings.get(keys::shoppingcart::VerPro));
}

} // namespace
} // namespace merxly
