#include "settings/factory_defaults.h"

#include "settings/cart_elements.h"
#include "settings/settings_section.h"

#include <gtest/gtest.h>

namespace merxly {
namespace {

struct Expected {
    const char* key;
    QString encoded; // as the project file writes it
};

// After a start without "main_prefs": the value of every setting named here.
const Expected factoryValues[] = {
    // The Open event's own values.
    {"prefs.BasicBox", "true"},
    {"prefs.BevelNone", "true"},
    {"prefs.dollarfieldenabled", "true"},
    {"prefs.PopupMenu1", "0"},
    {"prefs.PopMenu", "1"},
    {"prefs.CommentsBox", "true"},
    {"prefs.SISameBI", "true"},
    {"prefs.NoShip", "true"},
    {"prefs.BI(0)", "true"},
    {"prefs.BI(19)", "true"},
    {"prefs.SI(0)", "true"},
    {"prefs.SI(8)", "true"},
    {"prefs.StartNUmber", "1"},
    {"prefs.scdesc", "0"},
    {"shoppingcart.salesExemptType", "1"},
    {"shoppingcart.VerPro", "true"},
    // Common options: the first ten named by the page routine, the rest as the Open event left
    // them.
    {"shoppingcart.fOptionField(0)", "4 x 6"},
    {"shoppingcart.fOptionField(5)", "5 x 7 Hand Tinted"},
    {"shoppingcart.fOptionField(9)", "11 x 14"},
    {"shoppingcart.fOptionField(10)", ""},
    {"shoppingcart.fOptionField(29)", ""},
    {"shoppingcart.fCostField(0)", "0"},
    {"shoppingcart.fCostField(29)", "0"},
    {"shoppingcart.fshipField(17)", "0"},
    // The page routine.
    {"prefs.Rfr", "0"},
    {"prefs.Fs", "0"},
    {"prefs.RowPop", "4"},
    {"prefs.TbBdrPop", "1"},
    {"prefs.tbBdr", " border=1 "},
    {"prefs.ThumbField", "100"},
    {"prefs.titlefield", "Insert title"},
    {"prefs.TextPrefColor", "000000"},
    {"prefs.TitleBG", "c7c7c7"},
    {"prefs.dollarfieldText", "$"},
    {"prefs.dollars", "$"},
    {"prefs.title5field", "Total Cost"},
    {"prefs.SalesTitle", "Sales Tax"},
    {"prefs.FileIndexName", "index"},
    {"prefs.filesuffix", ".html"},
    {"prefs.AfileIndexName", "albums"},
    {"prefs.indexcreator", "????"},
    {"prefs.indextype1", "HTML"},
    {"prefs.TextTotal", "Total Cost:"},
    {"prefs.TextCheckOutDesc",
     "Please enter your personal details and submit the order for processing."},
    {"prefs.zeroshiptext", "No shipping, I will pick it up"},
    {"prefs.CellAlign", "Default"},
    {"prefs.DefaultShippingCost", "0"},
    {"prefs.textcartdelete", "delete"},
    {"prefs.textcartAddtocart", "Add to cart"},
    {"shoppingcart.salesExemptMessage", "Please select the state in which you live : "},
    {"shoppingcart.searchtext", "Search for products"},
    {"shoppingcart.FormMailToValue", "recipient"},
    {"shoppingcart.FormMailFromValue", "email"},
    {"shoppingcart.BIText(0)", ""},
    {"shoppingcart.BIText(1)", "Name"},
    {"shoppingcart.BIText(9)", "email"},
    {"shoppingcart.BIText(12)", "American Express"},
    {"shoppingcart.BIText(19)", "Credit Card Security Code"},
    {"shoppingcart.SIText(0)", ""},
    {"shoppingcart.SIText(2)", "Address"},
    {"shoppingcart.SIText(8)", "Fax"},
    {"shoppingcart.SIText(9)", ""},
    {"shoppingcart.SISameBIText", "Same as Billing Address"},
    {"prefs.NumberAlbumImg", "32"},
    {"prefs.ImgAln", "<div align=\"center\"> "},
    {"prefs.ImgAlnEnd", "</div>"},
    {"prefs.ProductSpanningText", "Products"},
    // Page settings that the cart routine sets once more: its values stay.
    {"prefs.BGColor", "4D839A"},
    {"prefs.TBBGBox", "true"},
    {"prefs.TableBG", "FFFFFF"},
    {"prefs.LinkColor", "005478"},
    {"prefs.VLinkColor", "CFDFE6"},
    {"prefs.ALinkColor", "CFDFE6"},
    {"prefs.TitleBGBox", "true"},
    {"prefs.CellPad", "5"},
    {"prefs.CellSpace", "5"},
    {"prefs.S3Text", "0"},
    {"prefs.M4Text", "0"},
    {"prefs.M23Text", "0"},
    {"prefs.M44Text", "0"},
    {"WaterVars.W1SizeList", "6"},
    {"WaterVars.W2Transparency", "255"},
    {"WaterVars.BorderLeftHeight", "5"},
    {"WaterVars.BorderBottomColor", "CCCCCC"},
    {"shoppingcart.MYSQL_sql3", ""},
    {"ShoppingcartBackend.ShowNumberOfItemsInCart", "true"},
    {"ShoppingcartBackend.ShowNumberOfItemsInCarttext", "Total Items in Cart : "},
    // Payment gateways.
    {"shoppingcart.VeriAddress", ""},
    {"shoppingcart.PayCurrency", "USD"},
    {"shoppingcart.PayPal2", "false"},
    {"shoppingcart.CURLPath", "/usr/local/bin/curl"},
    {"shoppingcart.AuthorizeNetCurl", "false"},
    {"shoppingcart.BevelGoogle2", "false"},
    {"shoppingcart.bevelPaypalPro", "false"},
    // Order e-mail and server scripts.
    {"shoppingcart.PHPSecure", "false"},
    {"shoppingcart.PGP", "true"},
    {"shoppingcart.PGPPath", "/usr/local/bin/pgpe"},
    {"shoppingcart.PGPphpPath", "/home/www/"},
    {"shoppingcart.PGPUser", "UserName"},
    {"shoppingcart.PGPTempPath", "/tmp/"},
    {"shoppingcart.ClientPrintText", "Print"},
    {"shoppingcart.CartProductID", "true"},
    {"shoppingcart.PHPProcess1Text",
     "The Order is as follows (the number shown is the quantity ordered)"},
    {"shoppingcart.PHPProcess2Text", "Ordered on "},
    {"shoppingcart.PHPProcess4Text", " @ cost "},
    {"shoppingcart.PHPProcess5Text", " with "},
    {"shoppingcart.PHPProcess6Text", " ordered"},
    {"shoppingcart.PHPProcess7Text", "Users Comments= "},
    {"shoppingcart.PHPProcessBody1Text", "Click Here"},
    {"shoppingcart.JSMessageToUser", "Please enter your"},
    {"shoppingcart.PHPlogin", "false"},
    {"shoppingcart.PHPloginPass", "qjz"},
    {"shoppingcart.PreprocessingText", ""},
    {"shoppingcart.BuiltInEncryptPassPhrase", ""},
    {"shoppingcart.MYSQLpass", ""},
    {"shoppingcart.ordernum", "false"},
    // Checkout, shipping and pricing.
    {"shoppingcart.ProcessFeeAmt", "0"},
    {"shoppingcart.ProcessFeeText", "Processing Fee:"},
    {"shoppingcart.TextShipType", "Type of Shipping"},
    {"shoppingcart.TextShipCost", "Cost"},
    {"shoppingcart.TextShipSelect", "Select how you want your items shipped"},
    {"shoppingcart.SIHeadtext", "Shipping Information"},
    {"shoppingcart.BIcceText", "Credit Card Expiration"},
    {"shoppingcart.Discount", "false"},
    {"shoppingcart.DiscountType1", "true"},
    {"shoppingcart.Discountstart", "10"},
    {"shoppingcart.DiscountPopText",
     "If you order at least 10 then you will be given a 10% total order discount"},
    {"shoppingcart.DiscountUnit", "0"},
    {"shoppingcart.discountstart1", ""},
    {"shoppingcart.MinOrderLimit", "0"},
    {"shoppingcart.minOrderText", "The minimum amount for each order is $X. Once that amount is "
                                  "in the cart then you will be able to checkout."},
    {"ShoppingcartBackend.DeleteTitle", "Delete"},
    {"shoppingcart.CommentsText", "Comments"},
    {"shoppingcart.CouponsButtontext", "Redeem Coupon"},
    {"shoppingcart.couponsPath", "coupon.txt"},
    {"shoppingcart.CouponsText", "Enter any coupons below for further savings"},
    // Page look, cart buttons and images.
    {"shoppingcart.CookieName", "NewMxc2"},
    {"shoppingcart.CookiePath", "/"},
    {"shoppingcart.EventBelowAlsoBox", "true"},
    {"shoppingcart.EventAboveHTMLBox", "true"},
    {"shoppingcart.ProductTableBorder", "true"},
    {"ButtonsForCart.CurrentTheme", "0"},
    {"shoppingcart.ThemeStripeColor1", "BFBFBF"},
    {"shoppingcart.ThemeStripeColor2", "FFFFFF"},
    {"shoppingcart.ThemeBlankBGColor", "CCCCCC"},
    {"shoppingcart.ThemeTotalBG", "false"},
    {"shoppingcart.ShowImageinCart", "true"},
    {"shoppingcart.ShowImageinCartBasic", "true"},
    {"shoppingcart.FrameImageType", "1"},
    {"shoppingcart.imageQuality", "85"},
    {"shoppingcart.CategoryOptions(9)", ""},
    {"Main2.htmlBox", "false"},
    {"ShoppingcartFrontEnd.descriptionAlignText", "false"},
    // E-mail a friend.
    {"shoppingcart.EAF", "false"},
    {"shoppingcart.EAFmsgB", " is sending you this email to recommend the below product. Just "
                             "click the URL below to see the product"},
    {"shoppingcart.EAFrecName", "Name of recipient:"},
    {"shoppingcart.EAFrecEmail", "*E-mail of recipient:"},
    {"shoppingcart.EAFyourName", "Your name:"},
    {"shoppingcart.EAFyourEmail", "Your e-mail address:"},
    {"shoppingcart.EAFpersonalMsg", "Add a personal message:"},
    {"shoppingcart.EAFsendButton", "Email a Friend"},
    {"shoppingcart.EAFbccEmail", ""},
    {"shoppingcart.EAFsubjectEmail", "Product recommendation"},
};

class FactoryDefaultsTest : public ::testing::Test {
protected:
    Settings settings = factorySettings();
};

TEST_F(FactoryDefaultsTest, EverySettingHoldsItsFactoryValue) {
    for (const Expected& expected : factoryValues)
        EXPECT_EQ(settings.encoded(expected.key), expected.encoded) << expected.key;
}

TEST_F(FactoryDefaultsTest, PlaceholderAddressesNameTheirFixedPaths) {
    struct Case {
        const char* key;
        const char* prefix;
        const char* path;
    } const cases[] = {
        {"shoppingcart.FormMailURL", "http", "/formmail.cgi"},
        {"shoppingcart.finalURL", "https://", "/checkout1.html"},
        {"shoppingcart.FinalClearCartURL", "http://", "/clearcart.php"},
        {"shoppingcart.ShowImageinCartURL", "http", "/cart"},
    };
    for (const Case& c : cases) {
        const QString address = settings.text(c.key);
        EXPECT_TRUE(address.startsWith(c.prefix)) << c.key;
        EXPECT_TRUE(address.endsWith(c.path)) << c.key;
        EXPECT_TRUE(address.contains("example.com")) << c.key;
    }
    for (const char* key : {"shoppingcart.FormMailTo", "shoppingcart.FormMailFrom"})
        EXPECT_TRUE(settings.text(key).endsWith("@example.com")) << key;
}

TEST_F(FactoryDefaultsTest, MultiLineTextsKeepTheirCarriageReturnsAndBlanks) {
    struct Case {
        const char* key;
        QString text;
    } const cases[] = {
        {"shoppingcart.PHPProcessBodyText",
         " Thank you for your order!<br>\rWe will be contacting you to confirm.<br>\r"
         "In five seconds you will be redirected to the main page.<br>\rIf not then "},
        {"shoppingcart.PHPProcessBodyfailText",
         "Your transaction was declined <br>\r"
         "Please click the back button and check your information.\r"},
        {"shoppingcart.EAFmsgA",
         "Want to tell a friend about the below product? It's easy. Just enter the information "
         "requested below, click the \"E-mail a Friend\" button, and your message is on its "
         "way.\r"},
        {"shoppingcart.EAFmsgC", " Thank you for your recommendation!<br>\r"
                                 "In five seconds you will be redirected to the main page.<br>\r"
                                 "If not then <a href=\"../index.html\">Click Here</a>\r"},
    };
    const QString section = SettingsSection::standard().write(settings);
    for (const Case& c : cases) {
        EXPECT_EQ(settings.text(c.key), c.text) << c.key;
        const ElementSpec* row = nullptr;
        for (const ElementSpec& candidate : cartElements().rows()) {
            if (candidate.property == c.key)
                row = &candidate;
        }
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_TRUE(section.contains("\r<" + row->name + ">" + c.text + "</" + row->name + ">\r"))
            << c.key;
    }
}

TEST_F(FactoryDefaultsTest, FreshStartWritesTheFactoryElements) {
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
    settings.setText("prefs.BGColor", "123456");
    settings.setText("shoppingcart.VeriLogin", "merchant");
    settings.setText("shoppingcart.fOptionField(12)", "Poster");

    // The page routine names neither Payflow Pro nor the later common options.
    CreateLoadSettingXMLDefault(settings);
    EXPECT_FALSE(settings.flag("shoppingcart.VerPro"));
    EXPECT_EQ(settings.text("shoppingcart.fOptionField(12)"), "Poster");
    EXPECT_EQ(settings.text("shoppingcart.VeriLogin"), "merchant");
    EXPECT_EQ(settings.text("prefs.BGColor"), "4D839A");
    EXPECT_EQ(settings.text("prefs.CellPad"), "5");
    EXPECT_FALSE(settings.flag("prefs.BI(3)"));

    // The Open event's values, then the factory routines over them.
    applyFactoryDefaults(settings);
    EXPECT_TRUE(settings.flag("shoppingcart.VerPro"));
    EXPECT_TRUE(settings.flag("prefs.BI(3)"));
    EXPECT_EQ(settings.text("shoppingcart.fOptionField(12)"), "");
    EXPECT_EQ(settings.text("shoppingcart.fOptionField(2)"), "4 x 6 Hand Tinted");
    EXPECT_EQ(settings.text("shoppingcart.VeriLogin"), "merchant");
    settings.setText("shoppingcart.VeriLogin", QString());
    EXPECT_TRUE(settings == factorySettings());
}

TEST(FactoryDefaultsOrderTest, TheCartRoutineAloneSetsTheCartAndThePageValuesItOverrides) {
    Settings settings;
    shoppingcart::ShoppingCartSetPrefsOnLoad(settings);
    EXPECT_EQ(settings.text("shoppingcart.CookieName"), "NewMxc2");
    EXPECT_EQ(settings.text("prefs.LinkColor"), "005478");
    EXPECT_EQ(settings.text("prefs.RowPop"), "");
    EXPECT_EQ(settings.text("shoppingcart.BIText(1)"), "");
    EXPECT_FALSE(settings.flag("shoppingcart.VerPro"));
}

} // namespace
} // namespace merxly
