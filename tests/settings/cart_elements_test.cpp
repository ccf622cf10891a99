/*
 * Checks that the table from cartElements() writes the cart part's elements in one fixed order,
 * reads them back by name, and fits into the whole settings section. expectedOrder() spells that
 * order out, and the tests compare it with the table's rows and with the names writtenNames()
 * finds in written text. readSection() goes the other way and feeds text to the section's reader,
 * element by element. Each test starts from its own factory settings, changes them through typed
 * keys or the readers, and then compares encoded values, written text or whole Settings objects.
 */
#include "settings/cart_elements.h"

#include "settings/application_elements.h"
#include "settings/catalogue.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/category.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/product_table.h"
#include "settings/settings_section.h"
#include "settings/watermark_settings.h"
#include "site/pages/login_page.h"

#include <QHash>
#include <algorithm>
#include <gtest/gtest.h>

using merxly::settings::applicationElements;
using merxly::settings::cartElements;
using merxly::settings::ElementSpec;
using merxly::settings::ElementTable;
using merxly::settings::factorySettings;
using merxly::settings::Key;
using merxly::settings::Settings;
using merxly::settings::SettingsSection;
using merxly::settings::SettingType;
using merxly::settings::settingTypeOf;

namespace merxly {
namespace {

// The cart part's element names in writing order: the fixed ones of the
// file format, where "#" stands for the indices of a run of numbered
// elements, then those the catalogue's rows name.
QStringList expectedOrder() {
    // Two entries in this list are not plain names. CATEGORYSLOTS marks the place of the category
    // elements, and an entry with "#" carries a count that the loop below expands. The order
    // matters as much as the names, because the tests compare complete lists.
    const QString steps =
        "VeriAddress VeriLogin VeriPartner VeriPass Veriport VerPro CCPassText ProcessFee "
        "ProcessFeeAmt ProcessFeeText TextShipType TextShipCost TextShipQuantity TextShipSelect "
        "PHPSecure PGP PGPPath PGPphpPath PGPUser PGPTempPath BIHeadText SIHeadtext BIccnText "
        "BICCeText BIpmText BIptText PayCurrency PayPal2 clientprint clientprintText "
        "cartProductID PHPProcess1Text PHPProcess2Text PHPProcess3Text PHPProcess4Text "
        "PHPProcess5Text PHPProcess6Text PHPProcess7Text PHPProcessBodyText PHPProcessBody1Text "
        "BiText(#20).value SiText(#10).value fromclient CURLPath PHPProcessBodyfailText "
        "finalCheckout finalURL someShip2 CookieName CookiePath EventAboveAlsoBox "
        "eventBelowAlsoBox EventaBoveHTMLBox eventBelowHTMLBox SalesExemptDefaultValue "
        "AuthCheckBox ProductTableBorder Discount DiscountType1 DiscountType2 Discountstart "
        "DiscountLevel DiscountCheckoutText DiscountPopText DiscountUnit BuiltInEncrypt "
        "BuiltInEncryptPassPhrase authPassword PreprocessingText CurrentTheme ThemeStripe "
        "ThemeStripeColor1 ThemeStripeColor2 FinalCheckoutPost ThemeBlankBG ThemeBlankBGColor "
        "ThemeTotalBG ThemeTotalBGColor WATERMARKBox FinalAlignleft CATEGORYSLOTS FinalClearCart "
        "FinalClearCartURL ButtonViewCartURL ButtonCheckoutURL ButtonSubmitURL ButtonDeleteURL "
        "ButtonEmptyCartURL ButtonViewIndexURL ButtonViewAlbumURL ButtonNextPageURL "
        "ButtonPreviousPageURL ButtonEventHomeURL ButtonAddToCartURL ButtonChangeURL "
        "CreateHTMLOnly AuthorizeNetCurl CSSPath CSSbox CSSURL CSSstyles cssA cssB cssD "
        "JSMessageToUser PHPlogin PHPloginPass UseImageasFileName ShowImageinCart "
        "ShowImageinCartURL ShowImageinCartAdvanced ShowImageinCartBasic MYSQLhost MYSQLdb "
        "MYSQLuser MYSQLpass MYSQL_sql1 MYSQL_sql2 MYSQL MinOrder MinOrderLimit minOrderText EAF "
        "EAFmsgA EAFmsgb EAFmsgC EAFrecName EAFrecEmail EAFyourName EAFyourEmail EAFpersonalMsg "
        "EAFbcc EAFsendButton EAFbccEmail EAFfromEmail EAFsubjectEmail WatermarkFullsize "
        "PreprocessingNotCart PayPalAlt2 FrameImage FrameImageType check2Login check2CustID "
        "check2Desc check2InVoice check2debug check2CheckBox check2Curl "
        "emailasattachment "
        "imageQuality ShoppingcartBackend.DeleteTitle textshipCost prefs.Comments "
        "shoppingcart.CommentsText shoppingcart.SingleOptionPulldown ECHOauthCheckBox ordernum "
        "shoppingcart.bevelGoogle shoppingcart.bevelGoogle2 shoppingcart.googlesandbox "
        "shoppingcart.GoogleID shoppingcart.googleKey DiscountType3 Discountstart1 "
        "DiscountLevel1 Discountstart2 DiscountLevel2 Discountstart3 DiscountLevel3 "
        "DiscountUnit1 DiscountUnit2 DiscountUnit3 descriptionAlignText DescriptionHide "
        "bevelPaypalPro PaypalPro_apiuser PaypalPro_password PaypalPro_signature CouponsEnabled "
        "CouponsButtontext couponsPath CouponsText showdescriptionaslink";
    QStringList names;
    for (const QString& step : steps.split(' ')) {
        if (step == "CATEGORYSLOTS") {
            for (int slot = 0; slot < 10; ++slot) {
                // The three fields of one slot stay together: CategoryName(0), CategoryDesc(0),
                // CategoryOptions(0), then CategoryName(1) and so on up to slot 9, which makes 30
                // names.
                for (const char* field : {"CategoryName(", "CategoryDesc(", "CategoryOptions("})
                    names.append(field + QString::number(slot) + ")");
            }
        } else if (const auto hash = step.indexOf('#'); hash >= 0) {
            // Takes exactly two digits after the "#" as the count. For "BiText(#20).value" that is
            // 20, the text before the "#" is "BiText(" and the text from three places on is
            // ").value", so the names run from BiText(0).value to BiText(19).value. A count below
            // ten would have to be written with a leading zero.
            const int count = step.mid(hash + 1, 2).toInt();
            for (int index = 0; index < count; ++index)
                names.append(step.left(hash) + QString::number(index) + step.mid(hash + 3));
        } else {
            names.append(step);
        }
    }
    // Then the elements the catalogue's rows name for the part.
    for (const ElementSpec& own : settings::rowElements(settings::ElementPart::Cart))
        names.append(own.name);
    return names;
}

// Takes a settings section apart as the project reader does: the element
// name up to the first ">", the value up to the first closing tag of that
// name in any letter case.
void readSection(const SettingsSection& section, Settings& settings, QString text) {
    // Trimming happens between elements only, so the line ends and the empty line between parts
    // drop out, while blanks inside a value stay. Each pass removes one element, which ends the
    // loop once no "<" is left.
    for (text = text.trimmed(); text.contains('<'); text = text.trimmed()) {
        const auto open = text.indexOf('<');
        const auto close = text.indexOf('>', open);
        // A failed ASSERT leaves this helper only, not the test that called it. The test then goes
        // on with whatever had been read up to that point.
        ASSERT_GT(close, open);
        const QString name = text.mid(open + 1, close - open - 1);
        const QString closing = "</" + name + ">";
        // Only the closing tag of this very name ends the value, so other markup inside it, such
        // as the <h1> heading in a PreprocessingText, is kept. A value that held its own element's
        // closing tag would be cut off there.
        const auto end = text.indexOf(closing, close + 1, Qt::CaseInsensitive);
        ASSERT_GE(end, 0) << name.toStdString();
        // The value goes in untrimmed, and the result of read() is not looked at, so a name that
        // no reader takes does not stop the rest from being read.
        section.read(settings, name, text.mid(close + 1, end - close - 1));
        text.remove(0, end + closing.size());
    }
}

// GoogleTest builds a new fixture object for each test, so changes to the settings never carry
// over from one test to the next. The table is held by reference and is the same one for all of
// them.
class CartPartTest : public ::testing::Test {
protected:
    const ElementTable& cart = cartElements();
    Settings settings = factorySettings();
};

// The names of the elements of a written part, in order; each element
// stands on a line of its own.
QStringList writtenNames(QString text) {
    QStringList names;
    while (text.startsWith('<')) {
        const auto close = text.indexOf('>');
        const QString name = text.mid(1, close - 1);
        // Stricter than readSection(): the closing tag must repeat the name in the same letter
        // case and be followed at once by "\r".
        const QString closing = "</" + name + ">\r";
        const auto end = text.indexOf(closing, close + 1);
        // Either position is -1 when its tag is missing. Breaking off here leaves the malformed
        // rest in the text, where the check after the loop finds it.
        if (close < 0 || end < 0)
            break;
        names.append(name);
        text.remove(0, end + closing.size());
    }
    // Anything left over means an element was malformed or something stood between two elements.
    // The message names the last element that was read; value() gives an empty string for index
    // -1, so a text without a single good element is reported too.
    EXPECT_EQ(text, QString()) << "after " << names.value(names.size() - 1).toStdString();
    return names;
}

TEST_F(CartPartTest, WritesItsElementsInTheirFixedOrder) {
    // Each element is written as the type of the setting it carries.
    QHash<QString, SettingType> types;
    for (const settings::CatalogueRow& row : settings::catalogue()) {
        // A table row stands for as many settings as its count, each under its own entryName().
        // The lower bound of 1 lets a row whose count is 0 still enter its name once.
        for (int index = 0; index < std::max(row.count, 1); ++index)
            types.insert(row.isTable() ? row.entryName(index) : row.name, row.type);
    }
    QStringList written;
    for (const ElementSpec& row : cart.rows()) {
        // The cart table may hold no row that is only written or only read; otherwise a saved
        // value would be lost on loading, or a loaded one on saving.
        EXPECT_TRUE(row.written && row.readable) << row.name.toStdString();
        written.append(row.name);
        // Rows without a property carry no catalogue setting by name, so there is no type to
        // compare. For the others the name must be in the catalogue first, since value() on a
        // missing key would quietly return a default type.
        if (!row.property.isEmpty()) {
            ASSERT_TRUE(types.contains(row.property)) << row.property.toStdString();
            EXPECT_EQ(settingTypeOf(row.encoding), types.value(row.property))
                << row.name.toStdString();
        }
    }
    EXPECT_EQ(written, expectedOrder());

    // The reader matches names without regard to case, so two names that
    // fold to one reach one reader: only the shipping cost heading does.
    QStringList folded;
    QStringList repeated;
    for (const QString& name : written) {
        if (folded.contains(name.toCaseFolded()))
            repeated.append(name);
        // The folded name is added after the check, so the first spelling passes and the later one
        // is reported. TextShipCost comes earlier in the order, which is why textshipCost is the
        // one expected in the result.
        folded.append(name.toCaseFolded());
    }
    EXPECT_EQ(repeated, QStringList{"textshipCost"});
}

TEST_F(CartPartTest, StandsAfterTheApplicationPartAndBeforeAnEmptyLine) {
    const QString section = SettingsSection::standard().write(settings);
    // The part is written on its own with false, the form that keeps secret values, and must match
    // what the section's own write() puts in that place.
    const QString cartText = cart.write(settings, false);
    EXPECT_EQ(writtenNames(cartText), expectedOrder());
    EXPECT_TRUE(cartText.startsWith("<VeriAddress></VeriAddress>\r<VeriLogin></VeriLogin>\r"));
    // The fixed elements end with the description-as-link box; ours follow
    // it, the two-checkout password and the ad-hoc key first.
    EXPECT_TRUE(cartText.contains("<CouponsText>Enter any coupons below for further "
                                  "savings</CouponsText>\r"
                                  "<showdescriptionaslink>false</showdescriptionaslink>\r"
                                  "<check2Password></check2Password>\r"
                                  "<adhocSecret></adhocSecret>\r"));

    // The element that ends the part before this one, with its factory text. Searching for it
    // joined to <VeriAddress> shows that nothing stands between the two parts.
    const QString lastPageElement = "<ProductSpanningText>Products</ProductSpanningText>\r";
    const auto start = section.indexOf(lastPageElement + "<VeriAddress>");
    ASSERT_GE(start, 0);
    const auto cartStart = start + lastPageElement.size();
    // This compares just as many characters as the cart part has. The check after it takes
    // everything up to the end of the section, so any text behind the watermark part would make it
    // fail.
    EXPECT_EQ(section.mid(cartStart, cartText.size()), cartText);
    // One empty line, then the watermark part.
    EXPECT_EQ(section.mid(cartStart + cartText.size()),
              "\r" + settings::WaterVars::CreateSaveSettingXML(settings));
}

TEST_F(CartPartTest, ReaderMatchesWholeNamesWithoutRegardToCase) {
    // The cases run in order on the same settings, and some rely on the one before. "VeriAddress "
    // with a trailing blank must leave the "live.example.com" stored by the previous case. The PGP
    // cases show that only the word "true", in any letter case and without blanks, switches a
    // Boolean on. Numbers keep their leading digits, so "12abc" gives 12, and text without any
    // gives 0.
    struct Case {
        const char* name;
        const char* value;
        QString key;
        const char* stored;
    } const cases[] = {
        {"veriaddress", "pilot.example.com", keys::shoppingcart::VeriAddress.name(),
         "pilot.example.com"},
        {"VERIADDRESS", "live.example.com", keys::shoppingcart::VeriAddress.name(),
         "live.example.com"},
        {"VeriAddress ", "ignored", keys::shoppingcart::VeriAddress.name(), "live.example.com"},
        {"VERIPORT", "443", keys::shoppingcart::VeriPort.name(), "443"},
        {"VerPro", "", keys::shoppingcart::VerPro.name(), "false"},
        {"VerPro", "TRUE", keys::shoppingcart::VerPro.name(), "true"},
        {"PGP", "True", keys::shoppingcart::PGP.name(), "true"},
        {"PGP", "1", keys::shoppingcart::PGP.name(), "false"},
        {"PGP", "yes", keys::shoppingcart::PGP.name(), "false"},
        {"PGP", "true ", keys::shoppingcart::PGP.name(), "false"},
        {"DiscountUnit", "1", keys::shoppingcart::DiscountUnit.name(), "1"},
        {"DiscountUnit", "12abc", keys::shoppingcart::DiscountUnit.name(), "12"},
        {"DiscountUnit", "abc", keys::shoppingcart::DiscountUnit.name(), "0"},
        {"CurrentTheme", "", keys::ButtonsForCart::CurrentTheme.name(), "0"},
        {"imageQuality", "-3", keys::shoppingcart::imageQuality.name(), "-3"},
        {"shoppingcart.googleKey", "k", keys::shoppingcart::GoogleKey.name(), "k"},
        {"SHOPPINGCART.BEVELGOOGLE2", "true", keys::shoppingcart::BevelGoogle2.name(), "true"},
        {"bitext(3).VALUE", "County", keys::shoppingcart::BIText[3].name(), "County"},
        {"SiText(9).value", "Mobile", keys::shoppingcart::SIText[9].name(), "Mobile"},
        {"CATEGORYDESC(3)", "Prints", keys::shoppingcart::CategoryDesc[3].name(), "Prints"},
        {"EAFmsgB", " reads on ", keys::shoppingcart::EAFmsgB.name(), " reads on "},
        {"CSSstyles", "p {\r  color: red;\r}\r", keys::shoppingcart::CSSstyles.name(),
         "p {\r  color: red;\r}\r"},
        {"prefs.comments", "TRUE", keys::prefs::Comments.name(), "true"},
    };
    for (const Case& c : cases) {
        // Every name must be accepted except the one that ends in a blank, which may be refused.
        // The stored value is checked for that case as well, so a refused read must not have
        // changed it.
        EXPECT_TRUE(cart.read(settings, c.name, c.value) || QString(c.name).endsWith(' '));
        EXPECT_EQ(settings.encoded(c.key), c.stored) << c.name << "=" << c.value;
    }
}

// Files written while the 2Checkout password stood among the part's own
// elements, after "check2Curl", read the same as files written now.
TEST_F(CartPartTest, ThePasswordIsReadWhereverItStands) {
    // Holds the password between its two old neighbours, so the checks on both of them also show
    // that reading goes on correctly after it.
    const QString old = "<check2Curl>true</check2Curl>\r<check2Password>pw-old</check2Password>\r"
                        "<emailasattachment>true</emailasattachment>\r";
    readSection(SettingsSection::standard(), settings, old);
    EXPECT_EQ(settings.get(keys::shoppingcart::check2Password), "pw-old");
    EXPECT_TRUE(settings.get(keys::shoppingcart::check2Curl));
    EXPECT_TRUE(settings.get(keys::shoppingcart::emailasattachment));

    Settings again = factorySettings();
    // The text written now has the password behind the fixed elements. Reading it into fresh
    // factory settings must give an equal object, which shows that the place of the element has no
    // effect on the result.
    readSection(SettingsSection::standard(), again, cart.write(settings, false));
    EXPECT_EQ(again.get(keys::shoppingcart::check2Password), "pw-old");
    EXPECT_TRUE(again == settings);
}

// The names are near misses of real ones: a blank before, after or inside the name, an index one
// past the end such as BiText(20).value, an index with a leading zero, and a short form without
// its "shoppingcart." prefix. Refusing them is not enough; the settings must also equal the copy
// taken before.
TEST_F(CartPartTest, UnknownNamesChangeNothing) {
    const Settings before = settings;
    for (const char* name :
         {"Foo", "VeriAddress ", " VeriAddress", "BiText(20).value", "BiText(01).value",
          "SiText(10).value", "CategoryName(10)", "CategoryName(01)", "CategoryName( 1)",
          "googleKey", "GoogleID", "PHPLoginText1", "OptionField0", "Prefernces_Version",
          // The publish run's stop flag is no setting: a file naming it changes nothing.
          "shoppingcart.CancelEverything", "CancelEverything"})
        EXPECT_FALSE(cart.read(settings, name, "x")) << name;
    EXPECT_TRUE(settings == before);
}

TEST_F(CartPartTest, TheLaterOfTheTwoShippingCostHeadingsDecides) {
    // The first case of a name takes it; both elements reach that one.
    ASSERT_NE(cart.reader("textshipCost"), nullptr);
    // The row found carries the first spelling even though the second was asked for, so the second
    // element has no reader of its own that could store elsewhere.
    EXPECT_EQ(cart.reader("textshipCost")->name, "TextShipCost");
    cart.read(settings, "TextShipCost", "Price");
    cart.read(settings, "textshipCost", "Charge");
    EXPECT_EQ(settings.get(keys::shoppingcart::TextShipCost), "Charge");
    // This spelling matches neither element exactly and still reaches the same setting, so the
    // last value read wins whichever spelling brings it.
    cart.read(settings, "TEXTSHIPCOST", "Price");
    EXPECT_EQ(settings.get(keys::shoppingcart::TextShipCost), "Price");
}

// One element serves two settings: reading it sets both the window's box and the cart's copy,
// while writing looks at the box alone. Code that changes only the copy therefore has no effect on
// the saved file.
TEST_F(CartPartTest, TextFilesOnlyTravelsWithTheProjectWindowsBox) {
    cart.read(settings, "CreateHTMLOnly", "TRUE");
    EXPECT_TRUE(settings.get(keys::Main2::htmlBox));
    EXPECT_TRUE(settings.get(keys::shoppingcart::CreateHTMLOnly));

    // The box is the setting: the writer takes it, whatever the copy holds.
    settings.set(keys::shoppingcart::CreateHTMLOnly, false);
    // Box and copy differ at this point, so "true" can only have come from the box. The leading
    // "\r" makes sure the element begins a line of its own.
    EXPECT_TRUE(cart.write(settings, false).contains("\r<CreateHTMLOnly>true</CreateHTMLOnly>\r"));

    // "no" is not the word "true", so it switches off both settings, again through a name in
    // another letter case.
    cart.read(settings, "createhtmlonly", "no");
    EXPECT_FALSE(settings.get(keys::Main2::htmlBox));
    EXPECT_FALSE(settings.get(keys::shoppingcart::CreateHTMLOnly));
}

// The second argument of write() decides: with true the listed secrets come out as empty elements,
// with false they are kept. The elements themselves stay in both texts, so their order does not
// change.
TEST_F(CartPartTest, CopiesForTheWebCarryNoSecret) {
    const std::pair<const char*, Key<QString>> secrets[] = {
        {"VeriLogin", keys::shoppingcart::VeriLogin},
        {"VeriPass", keys::shoppingcart::VeriPass},
        {"BuiltInEncryptPassPhrase", keys::shoppingcart::BuiltInEncryptPassPhrase},
        {"authPassword", keys::shoppingcart::authPassword},
        {"PHPloginPass", keys::shoppingcart::PHPloginPass},
        {"MYSQLuser", keys::shoppingcart::MYSQLuser},
        {"MYSQLpass", keys::shoppingcart::MYSQLpass},
        {"check2Login", keys::shoppingcart::check2Login},
        {"shoppingcart.googleKey", keys::shoppingcart::GoogleKey},
        {"PaypalPro_apiuser", keys::shoppingcart::PaypalPro_apiuser},
        {"PaypalPro_password", keys::shoppingcart::PaypalPro_password},
        {"PaypalPro_signature", keys::shoppingcart::PaypalPro_signature},
        {"adhocSecret", keys::shoppingcart::adhocSecret},
    };
    // Each value is "secret-" followed by its element's name. That makes the values distinct, and
    // a single search for "secret-" covers the whole web text, including places outside the
    // expected elements.
    for (const auto& [name, key] : secrets)
        settings.set(key, QString("secret-") + name);
    const QString header = "<p>Members only</p>\r";
    // This text mixes a login page that holds a password with ordinary markup after it. The web
    // copy may lose the password only; it must still contain the page joined with an empty
    // password, followed by the unchanged header.
    settings.set(keys::shoppingcart::PreprocessingText,
                 site::pages::joinLoginPage("pa$'ss") + header);
    settings.set(keys::shoppingcart::VeriAddress, "payflow.example.com");

    const QString kept = cart.write(settings, false);
    const QString web = cart.write(settings, true);
    for (const auto& [name, key] : secrets) {
        // The first arg() fills both places marked %1 and leaves %2 open, so the same pattern
        // serves below with the real value for the kept text and with an empty one for the web
        // text.
        const QString element = QString("<%1>%2</%1>\r").arg(name);
        EXPECT_TRUE(kept.contains(element.arg(settings.get(key)))) << name;
        EXPECT_TRUE(web.contains(element.arg(QString()))) << name;
    }
    EXPECT_FALSE(web.contains("secret-"));
    EXPECT_FALSE(web.contains("pa$"));
    EXPECT_TRUE(web.contains("<PreprocessingText>" + site::pages::joinLoginPage(QString()) +
                             header + "</PreprocessingText>\r"));
    // An ordinary setting must come through with its value; blanking everything would otherwise
    // pass the checks above.
    EXPECT_TRUE(web.contains("<VeriAddress>payflow.example.com</VeriAddress>\r"));
    EXPECT_TRUE(kept.contains("<PreprocessingText>" +
                              settings.get(keys::shoppingcart::PreprocessingText) +
                              "</PreprocessingText>\r"));
}

// Compares written text with written text: settings are written, read into another object and
// written again, and both texts must be identical.
TEST_F(CartPartTest, WholeSectionRoundTripsByteForByte) {
    // Values that test the format: line ends, blanks, markup and PHP inside
    // texts, switched Booleans and numbers, the slots and the label arrays.
    settings.set(keys::shoppingcart::PreprocessingText,
                 site::pages::joinLoginPage("s\"e'c$r\\et") + "<h1>Shop</h1>\r\n");
    settings.set(keys::shoppingcart::PHPlogin, true);
    settings.set(keys::shoppingcart::CSSstyles, ".a { color: #fff; }\r\r  .b > p {}\n");
    // The last category slot, with blanks at both ends that would vanish if the reader trimmed
    // values.
    settings.set(keys::shoppingcart::CategoryOptions[9], " spaced ");
    settings.set(keys::shoppingcart::BIText[0], "<b>All</b> & more");
    settings.set(keys::shoppingcart::bevelPaypalPro, true);
    settings.set(keys::shoppingcart::PaypalPro_apiuser, "api_user");
    settings.set(keys::shoppingcart::PaypalPro_password, "p@ss");
    settings.set(keys::shoppingcart::PaypalPro_signature, "Sig.Nature-1");
    settings.set(keys::ButtonsForCart::CurrentTheme, 7);
    settings.set(keys::shoppingcart::DiscountUnit3, -1);
    // Only the box is set here. The reader fills the cart's copy as well, which is what the check
    // on CreateHTMLOnly in the restored settings relies on.
    settings.set(keys::Main2::htmlBox, true);
    // This element stands directly before the cart part, so its trailing "\r" tests that a line
    // end inside a value is not taken for the one between elements.
    settings.set(keys::prefs::ProductSpanningText, "Pages\r");
    // An empty element of these rows reads back as a substitute, so a file
    // written by the system agrees with itself once they hold a value.
    for (const ElementTable* table : {&applicationElements(), &cart}) {
        for (const ElementSpec& row : table->rows()) {
            // Only settings that are still empty are filled, so the values set above stay. Without
            // this step the first text would hold an empty element and the second its substitute,
            // and the comparison would fail although nothing was lost.
            if (row.emptyValue && !row.property.isEmpty() &&
                settings.encoded(row.property).isEmpty())
                settings.setEncoded(row.property, *row.emptyValue);
        }
    }
    const SettingsSection& section = SettingsSection::standard();
    const QString text = section.write(settings);

    // Into a freshly started application.
    Settings restored = factorySettings();
    readSection(section, restored, text);
    EXPECT_EQ(section.write(restored), text);
    // Equal texts alone could hide a value that is missing from both, so the values most at risk
    // are also compared one by one in their encoded form.
    for (const QString& key :
         {keys::shoppingcart::PreprocessingText.name(), keys::shoppingcart::CSSstyles.name(),
          keys::shoppingcart::BIText[0].name(), keys::shoppingcart::PaypalPro_apiuser.name(),
          keys::shoppingcart::PaypalPro_password.name(),
          keys::shoppingcart::PaypalPro_signature.name(), keys::shoppingcart::bevelPaypalPro.name(),
          keys::shoppingcart::CategoryOptions[9].name(), keys::shoppingcart::PHPlogin.name()})
        EXPECT_EQ(restored.encoded(key), settings.encoded(key)) << qPrintable(key);
    EXPECT_TRUE(restored.get(keys::shoppingcart::CreateHTMLOnly));

    // Into settings that hold nothing at all.
    Settings empty;
    readSection(section, empty, text);
    // Here no factory values lie underneath. An element that was written but not read back could
    // match by chance in the restored settings above; in empty settings it has no default to hide
    // behind.
    EXPECT_EQ(section.write(empty), text);
}

TEST_F(CartPartTest, LoadingKeepsWhatTheFileDoesNotName) {
    // Gives a setting that the loaded text does not mention a value of its own, so the test would
    // notice if loading cleared it or put the factory value back.
    settings.set(keys::shoppingcart::MYSQLpass, "db-secret");
    const Settings before = settings;
    Settings loaded = settings;
    readSection(SettingsSection::standard(), loaded, "<DiscountLevel>15</DiscountLevel>\r");
    EXPECT_EQ(loaded.get(keys::shoppingcart::DiscountLevel), "15");
    // Puts the one loaded value back to what it was, after which the whole object must equal the
    // earlier copy. This covers every other setting without naming them.
    loaded.set(keys::shoppingcart::DiscountLevel, before.get(keys::shoppingcart::DiscountLevel));
    EXPECT_TRUE(loaded == before);
}

} // namespace
} // namespace merxly
