#include "settings/cart_elements.h"

#include "settings/application_elements.h"
#include "settings/factory_defaults.h"
#include "settings/settings_section.h"
#include "site/scripts/login_page.h"

#include <QSet>
#include <gtest/gtest.h>

namespace merxly {
namespace {

// The cart part's element names in writing order; "#" stands for the
// indices of a run of numbered elements.
QStringList expectedOrder() {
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
        "check2Desc check2InVoice check2debug check2CheckBox check2Curl emailasattachment "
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
                for (const char* field : {"CategoryName(", "CategoryDesc(", "CategoryOptions("})
                    names.append(field + QString::number(slot) + ")");
            }
        } else if (const auto hash = step.indexOf('#'); hash >= 0) {
            const int count = step.mid(hash + 1, 2).toInt();
            for (int index = 0; index < count; ++index)
                names.append(step.left(hash) + QString::number(index) + step.mid(hash + 3));
        } else {
            names.append(step);
        }
    }
    return names;
}

// Takes a settings section apart as the project reader does: the element
// name up to the first ">", the value up to the first closing tag of that
// name in any letter case.
void readSection(const SettingsSection& section, Settings& settings, QString text) {
    for (text = text.trimmed(); text.contains('<'); text = text.trimmed()) {
        const auto open = text.indexOf('<');
        const auto close = text.indexOf('>', open);
        ASSERT_GT(close, open);
        const QString name = text.mid(open + 1, close - open - 1);
        const QString closing = "</" + name + ">";
        const auto end = text.indexOf(closing, close + 1, Qt::CaseInsensitive);
        ASSERT_GE(end, 0) << name.toStdString();
        section.read(settings, name, text.mid(close + 1, end - close - 1));
        text.remove(0, end + closing.size());
    }
}

class CartPartTest : public ::testing::Test {
protected:
    const ElementTable& cart = cartElements();
    Settings settings = factorySettings();
};

TEST_F(CartPartTest, WritesItsElementsInTheirFixedOrder) {
    QStringList written;
    int booleans = 0, integers = 0, texts = 0;
    for (const ElementSpec& row : cart.rows()) {
        EXPECT_TRUE(row.written && row.readable) << row.name.toStdString();
        written.append(row.name);
        switch (settingTypeOf(row.encoding)) {
        case SettingType::Boolean:
            ++booleans;
            break;
        case SettingType::Integer:
            ++integers;
            break;
        case SettingType::Text:
            ++texts;
            break;
        }
    }
    EXPECT_EQ(written, expectedOrder());
    EXPECT_EQ(written.size(), 240);
    EXPECT_EQ(booleans, 60);
    EXPECT_EQ(integers, 7);
    EXPECT_EQ(texts, 173);

    QSet<QString> distinct;
    for (const QString& name : written)
        distinct.insert(name.toCaseFolded());
    EXPECT_EQ(distinct.size(), 239); // TextShipCost and textshipCost are one name
}

TEST_F(CartPartTest, StandsAfterTheApplicationPartAndBeforeAnEmptyLine) {
    const QString section = SettingsSection::standard().write(settings);
    const QString cartText = cart.write(settings, false);
    EXPECT_EQ(cartText.count('\r') - settings.text("shoppingcart.PHPProcessBodyText").count('\r') -
                  settings.text("shoppingcart.PHPProcessBodyfailText").count('\r') -
                  settings.text("shoppingcart.EAFmsgA").count('\r') -
                  settings.text("shoppingcart.EAFmsgC").count('\r'),
              240);
    EXPECT_TRUE(cartText.startsWith("<VeriAddress></VeriAddress>\r<VeriLogin></VeriLogin>\r"));
    EXPECT_TRUE(cartText.endsWith("<CouponsText>Enter any coupons below for further "
                                  "savings</CouponsText>\r"
                                  "<showdescriptionaslink>false</showdescriptionaslink>\r"));

    const QString lastPageElement = "<ProductSpanningText>Products</ProductSpanningText>\r";
    const auto start = section.indexOf(lastPageElement + "<VeriAddress>");
    ASSERT_GE(start, 0);
    const auto cartStart = start + lastPageElement.size();
    EXPECT_EQ(section.mid(cartStart, cartText.size()), cartText);
    // One empty line, then the watermark part (which has no elements yet).
    EXPECT_EQ(section.mid(cartStart + cartText.size()), "\r");
}

TEST_F(CartPartTest, ReaderMatchesWholeNamesWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* value;
        const char* key;
        const char* stored;
    } const cases[] = {
        {"veriaddress", "pilot.example.com", "shoppingcart.VeriAddress", "pilot.example.com"},
        {"VERIADDRESS", "live.example.com", "shoppingcart.VeriAddress", "live.example.com"},
        {"VeriAddress ", "ignored", "shoppingcart.VeriAddress", "live.example.com"},
        {"VERIPORT", "443", "shoppingcart.VeriPort", "443"},
        {"VerPro", "", "shoppingcart.VerPro", "false"},
        {"VerPro", "TRUE", "shoppingcart.VerPro", "true"},
        {"PGP", "True", "shoppingcart.PGP", "true"},
        {"PGP", "1", "shoppingcart.PGP", "false"},
        {"PGP", "yes", "shoppingcart.PGP", "false"},
        {"PGP", "true ", "shoppingcart.PGP", "false"},
        {"DiscountUnit", "1", "shoppingcart.DiscountUnit", "1"},
        {"DiscountUnit", "12abc", "shoppingcart.DiscountUnit", "12"},
        {"DiscountUnit", "abc", "shoppingcart.DiscountUnit", "0"},
        {"CurrentTheme", "", "ButtonsForCart.CurrentTheme", "0"},
        {"imageQuality", "-3", "shoppingcart.imageQuality", "-3"},
        {"shoppingcart.googleKey", "k", "shoppingcart.GoogleKey", "k"},
        {"SHOPPINGCART.BEVELGOOGLE2", "true", "shoppingcart.BevelGoogle2", "true"},
        {"bitext(3).VALUE", "County", "shoppingcart.BIText(3)", "County"},
        {"SiText(9).value", "Mobile", "shoppingcart.SIText(9)", "Mobile"},
        {"CATEGORYDESC(3)", "Prints", "shoppingcart.CategoryDesc(3)", "Prints"},
        {"EAFmsgB", " reads on ", "shoppingcart.EAFmsgB", " reads on "},
        {"CSSstyles", "p {\r  color: red;\r}\r", "shoppingcart.CSSstyles",
         "p {\r  color: red;\r}\r"},
        {"prefs.comments", "TRUE", "prefs.Comments", "true"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(cart.read(settings, c.name, c.value) || QString(c.name).endsWith(' '));
        EXPECT_EQ(settings.encoded(c.key), c.stored) << c.name << "=" << c.value;
    }
}

TEST_F(CartPartTest, UnknownNamesChangeNothing) {
    const Settings before = settings;
    for (const char* name :
         {"Foo", "VeriAddress ", " VeriAddress", "BiText(20).value", "BiText(01).value",
          "SiText(10).value", "CategoryName(10)", "CategoryName(01)", "CategoryName( 1)",
          "googleKey", "GoogleID", "PHPLoginText1", "OptionField0", "Prefernces_Version"})
        EXPECT_FALSE(cart.read(settings, name, "x")) << name;
    EXPECT_TRUE(settings == before);
}

TEST_F(CartPartTest, TheLaterOfTheTwoShippingCostHeadingsDecides) {
    // The first case of a name takes it; both elements reach that one.
    ASSERT_NE(cart.reader("textshipCost"), nullptr);
    EXPECT_EQ(cart.reader("textshipCost")->name, "TextShipCost");
    cart.read(settings, "TextShipCost", "Price");
    cart.read(settings, "textshipCost", "Charge");
    EXPECT_EQ(settings.text("shoppingcart.TextShipCost"), "Charge");
    cart.read(settings, "TEXTSHIPCOST", "Price");
    EXPECT_EQ(settings.text("shoppingcart.TextShipCost"), "Price");
}

TEST_F(CartPartTest, TextFilesOnlyTravelsWithTheProjectWindowsBox) {
    cart.read(settings, "CreateHTMLOnly", "TRUE");
    EXPECT_TRUE(settings.flag("Main2.htmlBox"));
    EXPECT_TRUE(settings.flag("shoppingcart.CreateHTMLOnly"));

    // The box is the setting: the writer takes it, whatever the copy holds.
    settings.setFlag("shoppingcart.CreateHTMLOnly", false);
    EXPECT_TRUE(cart.write(settings, false).contains("\r<CreateHTMLOnly>true</CreateHTMLOnly>\r"));

    cart.read(settings, "createhtmlonly", "no");
    EXPECT_FALSE(settings.flag("Main2.htmlBox"));
    EXPECT_FALSE(settings.flag("shoppingcart.CreateHTMLOnly"));
}

TEST_F(CartPartTest, CopiesForTheWebCarryNoSecret) {
    const char* secrets[][2] = {
        {"VeriLogin", "shoppingcart.VeriLogin"},
        {"VeriPass", "shoppingcart.VeriPass"},
        {"BuiltInEncryptPassPhrase", "shoppingcart.BuiltInEncryptPassPhrase"},
        {"authPassword", "shoppingcart.authPassword"},
        {"PHPloginPass", "shoppingcart.PHPloginPass"},
        {"MYSQLuser", "shoppingcart.MYSQLuser"},
        {"MYSQLpass", "shoppingcart.MYSQLpass"},
        {"check2Login", "shoppingcart.check2Login"},
        {"shoppingcart.googleKey", "shoppingcart.GoogleKey"},
        {"PaypalPro_apiuser", "shoppingcart.PaypalPro_apiuser"},
        {"PaypalPro_password", "shoppingcart.PaypalPro_password"},
        {"PaypalPro_signature", "shoppingcart.PaypalPro_signature"},
    };
    for (const auto& [name, key] : secrets)
        settings.setText(key, QString("secret-") + name);
    const QString header = "<p>Members only</p>\r";
    settings.setText("shoppingcart.PreprocessingText", joinLoginPage(settings, "pa$'ss") + header);
    settings.setText("shoppingcart.VeriAddress", "payflow.example.com");

    const QString kept = cart.write(settings, false);
    const QString web = cart.write(settings, true);
    for (const auto& [name, key] : secrets) {
        const QString element = QString("<%1>%2</%1>\r").arg(name);
        EXPECT_TRUE(kept.contains(element.arg(settings.text(key)))) << name;
        EXPECT_TRUE(web.contains(element.arg(QString()))) << name;
    }
    EXPECT_FALSE(web.contains("secret-"));
    EXPECT_FALSE(web.contains("pa$"));
    EXPECT_TRUE(web.contains("<PreprocessingText>" + joinLoginPage(settings, QString()) + header +
                             "</PreprocessingText>\r"));
    EXPECT_TRUE(web.contains("<VeriAddress>payflow.example.com</VeriAddress>\r"));
    EXPECT_TRUE(kept.contains("<PreprocessingText>" +
                              settings.text("shoppingcart.PreprocessingText") +
                              "</PreprocessingText>\r"));
}

TEST_F(CartPartTest, WholeSectionRoundTripsByteForByte) {
    // Values that test the format: line ends, blanks, markup and PHP inside
    // texts, switched Booleans and numbers, the slots and the label arrays.
    settings.setText("shoppingcart.PreprocessingText",
                     joinLoginPage(settings, "s\"e'c$r\\et") + "<h1>Shop</h1>\r\n");
    settings.setFlag("shoppingcart.PHPlogin", true);
    settings.setText("shoppingcart.CSSstyles", ".a { color: #fff; }\r\r  .b > p {}\n");
    settings.setText("shoppingcart.CategoryOptions(9)", " spaced ");
    settings.setText("shoppingcart.BIText(0)", "<b>All</b> & more");
    settings.setFlag("shoppingcart.bevelPaypalPro", true);
    settings.setText("shoppingcart.PaypalPro_apiuser", "api_user");
    settings.setText("shoppingcart.PaypalPro_password", "p@ss");
    settings.setText("shoppingcart.PaypalPro_signature", "Sig.Nature-1");
    settings.setInteger("ButtonsForCart.CurrentTheme", 7);
    settings.setInteger("shoppingcart.DiscountUnit3", -1);
    settings.setFlag("Main2.htmlBox", true);
    settings.setText("prefs.ProductSpanningText", "Pages\r");
    // An empty element of these rows reads back as a substitute, so a file
    // written by the system agrees with itself once they hold a value.
    for (const ElementTable* table : {&applicationElements(), &cart}) {
        for (const ElementSpec& row : table->rows()) {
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
    for (const char* key :
         {"shoppingcart.PreprocessingText", "shoppingcart.CSSstyles", "shoppingcart.BIText(0)",
          "shoppingcart.PaypalPro_apiuser", "shoppingcart.PaypalPro_password",
          "shoppingcart.PaypalPro_signature", "shoppingcart.bevelPaypalPro",
          "shoppingcart.CategoryOptions(9)", "shoppingcart.PHPlogin"})
        EXPECT_EQ(restored.encoded(key), settings.encoded(key)) << key;
    EXPECT_TRUE(restored.flag("shoppingcart.CreateHTMLOnly"));

    // Into settings that hold nothing at all.
    Settings empty;
    readSection(section, empty, text);
    EXPECT_EQ(section.write(empty), text);
}

TEST_F(CartPartTest, LoadingKeepsWhatTheFileDoesNotName) {
    settings.setText("shoppingcart.MYSQLpass", "db-secret");
    const Settings before = settings;
    Settings loaded = settings;
    readSection(SettingsSection::standard(), loaded, "<DiscountLevel>15</DiscountLevel>\r");
    EXPECT_EQ(loaded.text("shoppingcart.DiscountLevel"), "15");
    loaded.setText("shoppingcart.DiscountLevel", before.text("shoppingcart.DiscountLevel"));
    EXPECT_TRUE(loaded == before);
}

} // namespace
} // namespace merxly
