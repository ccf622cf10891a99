#include "settings/factory_defaults.h"

#include "base/xml_element.h"
#include "platform/application_identity.h"

#include <initializer_list>
#include <variant>

namespace merxly {
namespace {

// A value taken from another setting at the moment it is assigned.
struct CopyOf {
    QString key;
};

struct FactoryValue {
    QString key;
    std::variant<QString, bool, qint32, CopyOf> value;
};

using FactoryTable = std::vector<FactoryValue>;

FactoryValue text(const QString& key, const QString& value) {
    return {key, value};
}
FactoryValue flag(const QString& key, bool value) {
    return {key, value};
}
FactoryValue number(const QString& key, qint32 value) {
    return {key, value};
}
FactoryValue copyOf(const QString& key, const QString& source) {
    return {key, CopyOf{source}};
}

void apply(Settings& settings, const FactoryTable& table) {
    for (const FactoryValue& entry : table) {
        if (const auto* value = std::get_if<QString>(&entry.value))
            settings.setText(entry.key, *value);
        else if (const auto* value = std::get_if<bool>(&entry.value))
            settings.setFlag(entry.key, *value);
        else if (const auto* value = std::get_if<qint32>(&entry.value))
            settings.setInteger(entry.key, *value);
        else
            settings.setText(entry.key, settings.text(std::get<CopyOf>(entry.value).key));
    }
}

// Entries first, first + 1, ... of a table property, one value each.
void appendEntries(FactoryTable& table, const QString& property, int first,
                   std::initializer_list<const char*> values) {
    int index = first;
    for (const char* value : values)
        table.push_back(text(Settings::indexed(property, index++), QString::fromUtf8(value)));
}

// Each line followed by a CR.
QString linesWithCr(std::initializer_list<const char*> lines) {
    QString joined;
    for (const char* line : lines)
        joined += QString::fromUtf8(line) + kCr;
    return joined;
}

FactoryTable buildOpenEventValues() {
    FactoryTable table{
        flag("prefs.BasicBox", true),    flag("prefs.TitleBGBox", true),
        flag("prefs.BevelNone", true),   flag("prefs.dollarfieldenabled", true),
        number("prefs.PopupMenu1", 0),   number("prefs.PopMenu", 1),
        flag("prefs.CommentsBox", true), flag("prefs.SISameBI", true),
        flag("prefs.NoShip", true),
    };
    for (int index = 0; index < 20; ++index)
        table.push_back(flag(Settings::indexed("prefs.BI", index), true));
    for (int index = 0; index < 9; ++index)
        table.push_back(flag(Settings::indexed("prefs.SI", index), true));
    for (int k = 0; k < 30; ++k) {
        table.push_back(text(Settings::indexed("shoppingcart.fOptionField", k), QString()));
        table.push_back(text(Settings::indexed("shoppingcart.fCostField", k), "0"));
        table.push_back(text(Settings::indexed("shoppingcart.fshipField", k), "0"));
    }
    table.insert(table.end(), {
                                  number("prefs.StartNUmber", 1),
                                  number("prefs.scdesc", 0),
                                  number("shoppingcart.salesExemptType", 1),
                                  flag("shoppingcart.VerPro", true),
                              });
    return table;
}

FactoryTable buildPageValues() {
    FactoryTable table{
        text("prefs.Rfr", "0"),
        text("prefs.Ra", "0"),
        text("prefs.rft", "0"),
        text("prefs.Rs", "0"),
        text("prefs.Hfr", "0"),
        text("prefs.Ha", "0"),
        text("prefs.Hft", "0"),
        text("prefs.Hs", "0"),
        text("prefs.FFr", "0"),
        text("prefs.Fa", "0"),
        text("prefs.FFt", "0"),
        text("prefs.Fs", "0"),
        text("prefs.RowPop", "1"),
        text("prefs.TmbBdrPop", "0"),
        text("prefs.TbBdrPop", "1"),
        text("prefs.tbBdr", " border=1 "),
        text("prefs.TmbAlnPop", "0"),
        text("prefs.ThumbField", "100"),
        text("prefs.titlefield", "Insert title"),
        text("prefs.BGColor", "FFFFFF"),
        text("prefs.TextPrefColor", "000000"),
        text("prefs.LogoPop", "0"),
        text("prefs.LinkColor", "000000"),
        text("prefs.VLinkColor", "000000"),
        text("prefs.ALinkColor", "000000"),
        text("prefs.TableBG", "FFFFFF"),
        text("prefs.TitleBG", "c7c7c7"),
        text("prefs.dollarfieldText", "$"),
        text("prefs.title1field", "Product"),
        text("prefs.title2field", "Description"),
        text("prefs.title3field", "Cost"),
        text("prefs.title4field", "Quantity"),
        text("prefs.title5field", "Total Cost"),
        text("prefs.title6field", "Shipping"),
        text("prefs.SalesTitle", "Sales Tax"),
        text("prefs.SalesValue", "0"),
        copyOf("prefs.dollars", "prefs.dollarfieldText"),
        text("prefs.FileIndexName", "index"),
        text("prefs.filesuffix", ".html"),
        text("prefs.AfileIndexName", "albums"),
        text("prefs.indexcreator", "????"),
        text("prefs.indextype1", "HTML"),
        text("prefs.TextindexClick", "Click on the thumbnails to view the full Size images"),
        text("prefs.TextViewCart", "View Cart"),
        text("prefs.TextCheckout", "Proceed to Checkout"),
        text("prefs.TextPrevious", "Previous"),
        text("prefs.TextViewIndex", "View Index"),
        text("prefs.TextNext", "Next"),
        text("prefs.TextName", "Name"),
        text("prefs.TextEventLink", "View Event"),
        text("prefs.TextShipTotal", "Shipping Total"),
        text("prefs.TextTotal", "Total Cost:"),
        text("prefs.TextCheckOutDesc",
             "Please enter your personal details and submit the order for processing."),
        text("prefs.TextComments", "Please enter any comments about this site below"),
        text("prefs.TextAlbumLink", "View Album"),
        text("prefs.RowPop", "4"),
        text("prefs.TableBG", "FFFFFF"),
        text("prefs.Ground", "Ground"),
        text("prefs.twoday", "Two Day Air"),
        text("prefs.overnight", "Overnight Air"),
        text("prefs.zeroshiptext", "No shipping, I will pick it up"),
        text("prefs.CustomLogoLink", platform::makerWebSite()),
        text("prefs.CellAlign", "Default"),
        text("prefs.CellPad", "none"),
        text("prefs.CellSpace", "none"),
        text("prefs.DefaultShippingCost", "0"),
        text("prefs.textcartChange", "Change"),
        text("prefs.textcartdelete", "delete"),
        text("prefs.textcartemptycart", "Empty Cart"),
        text("prefs.textcartsubmit", "Submit"),
        text("prefs.textcartAddtocart", "Add to cart"),
        text("shoppingcart.salesExemptMessage", "Please select the state in which you live : "),
        text("shoppingcart.searchbuttontext", "Search"),
        text("shoppingcart.searchtext", "Search for products"),
        text("shoppingcart.FormMailURL", "http://www.example.com/formmail.cgi"),
        text("shoppingcart.FormMailTo", "orders@example.com"),
        text("shoppingcart.FormMailToValue", "recipient"),
        text("shoppingcart.FormMailFrom", "shop@example.com"),
        text("shoppingcart.FormMailFromValue", "email"),
    };
    appendEntries(table, "shoppingcart.BIText", 1,
                  {"Name", "Street", "City", "State", "Zip", "Country", "Phone", "Fax", "email",
                   "Visa", "Mastercard", "American Express", "Discover", "Checks", "PO", "Cash",
                   "Bank Account", "Company", "Credit Card Security Code"});
    appendEntries(table, "shoppingcart.SIText", 1,
                  {"Name", "Address", "City", "State", "Zip", "Country", "Phone", "Fax"});
    table.push_back(text("shoppingcart.SISameBIText", "Same as Billing Address"));
    appendEntries(table, "shoppingcart.fOptionField", 0,
                  {"4 x 6", "4 x 6 Black and White", "4 x 6 Hand Tinted", "5 x 7",
                   "5 x 7 Black and White", "5 x 7 Hand Tinted", "8 x 10", "8 x 10 Black and White",
                   "8 x 10 Hand Tinted", "11 x 14"});
    table.insert(table.end(), {
                                  number("prefs.NumberAlbumImg", 32),
                                  text("prefs.ImgAln", "<div align=\"center\"> "),
                                  text("prefs.ImgAlnEnd", "</div>"),
                                  text("prefs.ProductSpanningText", "Products"),
                              });
    return table;
}

// The simple-login page runs on today's PHP: sessions through $_SESSION,
// the posted field read with a default, the cache expiry set before the
// session starts (PHP refuses it afterwards), and the password compared as
// an exact string. The password itself goes between the two pieces as a
// PHP string literal.
QString loginPageFirstPiece() {
    return linesWithCr({"<?php ", "session_cache_expire(30);", "session_start();", "  "}) +
           QStringLiteral("$myPassword = ");
}

QString loginPageSecondPiece() {
    return linesWithCr({
        ";   //place your password here",
        "///////////////////////////////////////////////// ",
        "if (($_SESSION['password'] ?? '') === '') {$_SESSION['password'] = $_POST['password'] ?? "
        "'';}",
        "if (!is_string($_SESSION['password']) || !hash_equals($myPassword, "
        "$_SESSION['password'])){",
        "unset($_SESSION['password']); ",
        "echo \" <form method='post' action=''>",
        "<table align=center border = 1 cellspacing='2' cellpadding='2'><tr><td  "
        "bgcolor='#CCCCCC'>Enter your password: </td></tr><tr><td> ",
        "<input type='password' name='password'>&nbsp;<input type='submit'>",
        "</td></tr></table></form>\";",
        "     exit();",
        "     }",
        "?> ",
    });
}

FactoryTable buildCartValues() {
    return {
        // Payment gateways, in this order.
        text("shoppingcart.PayCurrency", "USD"),
        flag("shoppingcart.PayPal2", false),
        text("shoppingcart.CURLPath", "/usr/local/bin/curl"),
        text("shoppingcart.check2Login", ""),
        text("shoppingcart.check2CustID", ""),
        text("shoppingcart.check2Desc", ""),
        text("shoppingcart.check2InVoice", ""),
        flag("shoppingcart.check2debug", false),
        flag("shoppingcart.check2CheckBox", false),
        flag("shoppingcart.check2Curl", false),
        flag("shoppingcart.bevelGoogle", false),
        flag("shoppingcart.BevelGoogle2", false),
        flag("shoppingcart.googlesandbox", false),
        text("shoppingcart.GoogleID", ""),
        text("shoppingcart.GoogleKey", ""),

        // Order e-mail and server scripts.
        flag("shoppingcart.PHPSecure", false),
        flag("shoppingcart.PGP", true),
        text("shoppingcart.PGPPath", "/usr/local/bin/pgpe"),
        text("shoppingcart.PGPphpPath", "/home/www/"),
        text("shoppingcart.PGPUser", "UserName"),
        text("shoppingcart.PGPTempPath", "/tmp/"),
        flag("shoppingcart.clientPrint", false),
        text("shoppingcart.ClientPrintText", "Print"),
        flag("shoppingcart.CartProductID", true),
        text("shoppingcart.PHPProcess1Text",
             "The Order is as follows (the number shown is the quantity ordered)"),
        text("shoppingcart.PHPProcess2Text", "Ordered on "),
        text("shoppingcart.PHPProcess3Text", "Product "),
        text("shoppingcart.PHPProcess4Text", " @ cost "),
        text("shoppingcart.PHPProcess5Text", " with "),
        text("shoppingcart.PHPProcess6Text", " ordered"),
        text("shoppingcart.PHPProcess7Text", "Users Comments= "),
        text("shoppingcart.PHPProcessBodyText",
             linesWithCr({" Thank you for your order!<br>",
                          "We will be contacting you to confirm.<br>",
                          "In five seconds you will be redirected to the main page.<br>"}) +
                 "If not then "),
        text("shoppingcart.PHPProcessBody1Text", "Click Here"),
        flag("shoppingcart.FromClient", false),
        text("shoppingcart.PHPProcessBodyfailText",
             linesWithCr({"Your transaction was declined <br>",
                          "Please click the back button and check your information."})),
        text("shoppingcart.finalURL", "https://secure.example.com/checkout1.html"),
        text("shoppingcart.FinalClearCartURL", "http://www.example.com/clearcart.php"),
        text("shoppingcart.JSMessageToUser", "Please enter your"),
        text("shoppingcart.PHPloginPass", "qjz"),
        text("shoppingcart.MYSQLhost", ""),
        text("shoppingcart.MYSQLdb", ""),
        text("shoppingcart.MYSQLuser", ""),
        text("shoppingcart.MYSQLpass", ""),
        text("shoppingcart.MYSQL_sql1", ""),
        text("shoppingcart.MYSQL_sql2", ""),
        flag("shoppingcart.MYSQL", false),
        flag("shoppingcart.emailasattachment", false),
        text("shoppingcart.PHPLoginText1", loginPageFirstPiece()),
        text("shoppingcart.PHPLoginText2", loginPageSecondPiece()),

        // Checkout, shipping and pricing.
        text("shoppingcart.CCPassText",
             "The Credit Card Security code is on the back of the MasterCard, Sears MasterCard, "
             "Visa, and Discover cards. The Security code is on the front of the American Express "
             "cards."),
        flag("shoppingcart.ProcessFee", false),
        text("shoppingcart.ProcessFeeAmt", "0"),
        text("shoppingcart.ProcessFeeText", "Processing Fee:"),
        text("shoppingcart.TextShipType", "Type of Shipping"),
        text("shoppingcart.TextShipCost", "Cost"),
        text("shoppingcart.TextShipQuantity", "Quantity"),
        text("shoppingcart.TextShipSelect", "Select how you want your items shipped"),
        text("shoppingcart.BIHeadText", "Billing Information"),
        text("shoppingcart.SIHeadtext", "Shipping Information"),
        text("shoppingcart.biccnText", "Credit Card Number"),
        text("shoppingcart.BIcceText", "Credit Card Expiration"),
        text("shoppingcart.biPMText", "Payment Method"),
        text("shoppingcart.BIptText", "Payment Type"),
        flag("shoppingcart.DiscountType1", true),
        text("shoppingcart.Discountstart", "10"),
        text("shoppingcart.DiscountLevel", "10"),
        text("shoppingcart.DiscountCheckoutText", "Discount given"),
        text("shoppingcart.DiscountPopText",
             "If you order at least 10 then you will be given a 10% total order discount"),
        number("shoppingcart.DiscountUnit", 0),
        flag("shoppingcart.MinOrder", false),
        text("shoppingcart.MinOrderLimit", "0"),
        text("shoppingcart.minOrderText", "The minimum amount for each order is $X. Once that "
                                          "amount is in the cart then you will be able to "
                                          "checkout."),
        text("ShoppingcartBackend.DeleteTitle", "Delete"),
        flag("prefs.Comments", false),
        text("shoppingcart.CommentsText", "Comments"),
        flag("shoppingcart.SingleOptionPulldown", false),
        flag("shoppingcart.CouponsEnabled", false),
        text("shoppingcart.CouponsButtontext", "Redeem Coupon"),
        text("shoppingcart.couponsPath", "coupon.txt"),
        text("shoppingcart.CouponsText", "Enter any coupons below for further savings"),

        // Page look, cart buttons and images.
        text("shoppingcart.CookieName", "NewMxc2"),
        text("shoppingcart.CookiePath", "/"),
        flag("shoppingcart.EventAboveAlsoBox", true),
        flag("shoppingcart.EventBelowAlsoBox", true),
        flag("shoppingcart.EventAboveHTMLBox", true),
        flag("shoppingcart.EventBelowHTMLBox", true),
        flag("shoppingcart.ProductTableBorder", true),
        flag("shoppingcart.ThemeStripe", true),
        text("shoppingcart.ThemeStripeColor1", "BFBFBF"),
        text("shoppingcart.ThemeStripeColor2", "FFFFFF"),
        text("shoppingcart.ThemeBlankBGColor", "CCCCCC"),
        text("shoppingcart.ThemeTotalBGColor", "CCCCCC"),
        flag("shoppingcart.UseImageasFileName", false),
        flag("shoppingcart.ShowImageinCart", true),
        text("shoppingcart.ShowImageinCartURL", "http://www.example.com/cart"),
        flag("shoppingcart.ShowImageinCartAdvanced", false),
        flag("shoppingcart.ShowImageinCartBasic", true),
        flag("shoppingcart.FrameImage", false),
        number("shoppingcart.FrameImageType", 1),
        number("shoppingcart.imageQuality", 85),

        // E-mail a friend.
        flag("shoppingcart.EAF", false),
        text("shoppingcart.EAFmsgA",
             linesWithCr({"Want to tell a friend about the below product? It's easy. Just enter "
                          "the information requested below, click the \"E-mail a Friend\" button, "
                          "and your message is on its way."})),
        text("shoppingcart.EAFmsgB", " is sending you this email to recommend the below product. "
                                     "Just click the URL below to see the product"),
        text("shoppingcart.EAFmsgC",
             linesWithCr({" Thank you for your recommendation!<br>",
                          "In five seconds you will be redirected to the main page.<br>",
                          "If not then <a href=\"../index.html\">Click Here</a>"})),
        text("shoppingcart.EAFrecName", "Name of recipient:"),
        text("shoppingcart.EAFrecEmail", "*E-mail of recipient:"),
        text("shoppingcart.EAFyourName", "Your name:"),
        text("shoppingcart.EAFyourEmail", "Your e-mail address:"),
        text("shoppingcart.EAFpersonalMsg", "Add a personal message:"),
        text("shoppingcart.EAFsendButton", "Email a Friend"),
        text("shoppingcart.EAFbccEmail", ""),
        text("shoppingcart.EAFfromEmail", ""),
        text("shoppingcart.EAFsubjectEmail", "Product recommendation"),

        // Page settings set once more: these values are the ones that stay.
        text("prefs.BGColor", "4D839A"),
        flag("prefs.TBBGBox", true),
        text("prefs.TableBG", "FFFFFF"),
        text("prefs.LinkColor", "005478"),
        text("prefs.VLinkColor", "CFDFE6"),
        text("prefs.ALinkColor", "CFDFE6"),
        flag("prefs.TitleBGBox", true),
        text("prefs.CellPad", "5"),
        text("prefs.CellSpace", "5"),

        // Shipping costs and bands.
        text("prefs.S1Text", "0"),
        text("prefs.S2Text", "0"),
        text("prefs.S3Text", "0"),
        text("prefs.M1Text", "0"),
        text("prefs.M2Text", "0"),
        text("prefs.M3Text", "0"),
        text("prefs.M4Text", "0"),
        text("prefs.M11Text", "0"),
        text("prefs.M12Text", "0"),
        text("prefs.M13Text", "0"),
        text("prefs.M14Text", "0"),
        text("prefs.M21Text", "0"),
        text("prefs.M22Text", "0"),
        text("prefs.M23Text", "0"),
        text("prefs.M24Text", "0"),
        text("prefs.M31Text", "0"),
        text("prefs.M32Text", "0"),
        text("prefs.M33Text", "0"),
        text("prefs.M34Text", "0"),
        text("prefs.M41Text", "0"),
        text("prefs.M42Text", "0"),
        text("prefs.M43Text", "0"),
        text("prefs.M44Text", "0"),

        // Watermark.
        number("WaterVars.W1SizeList", 6),
        number("WaterVars.W2SizeList", 6),
        number("WaterVars.W1Transparency", 255),
        number("WaterVars.W2Transparency", 255),
        number("WaterVars.BorderTopHeight", 5),
        number("WaterVars.BorderLeftHeight", 5),
        number("WaterVars.BorderRightHeight", 5),
        number("WaterVars.BorderBottomHeight", 5),
        text("WaterVars.BorderBottomColor", "CCCCCC"),
        text("WaterVars.BorderTopColor", "CCCCCC"),
        text("WaterVars.BorderRightColor", "CCCCCC"),
        text("WaterVars.BorderLeftColor", "CCCCCC"),

        text("shoppingcart.MYSQL_sql3", ""),
        flag("ShoppingcartBackend.ShowNumberOfItemsInCart", true),
        text("ShoppingcartBackend.ShowNumberOfItemsInCarttext", "Total Items in Cart : "),
    };
}

} // namespace

void applyOpenEventDefaults(Settings& settings) {
    static const FactoryTable table = buildOpenEventValues();
    apply(settings, table);
}

void CreateLoadSettingXMLDefault(Settings& settings) {
    static const FactoryTable table = buildPageValues();
    apply(settings, table);
    shoppingcart::ShoppingCartSetPrefsOnLoad(settings);
}

void shoppingcart::ShoppingCartSetPrefsOnLoad(Settings& settings) {
    static const FactoryTable table = buildCartValues();
    apply(settings, table);
}

void applyFactoryDefaults(Settings& settings) {
    applyOpenEventDefaults(settings);
    CreateLoadSettingXMLDefault(settings);
}

Settings factorySettings() {
    Settings settings;
    applyFactoryDefaults(settings);
    return settings;
}

const std::vector<PropertyDecl>& pageSettingsUsedByDefaults() {
    static const std::vector<PropertyDecl> properties{
        {"prefs.CommentsBox", SettingType::Boolean},
        {"prefs.SISameBI", SettingType::Boolean},
        {"prefs.PopMenu", SettingType::Integer},
        // Derived from the image border choice; the main index page pastes it.
        {"prefs.tbBdr", SettingType::Text},
        {"prefs.DefaultShippingCost", SettingType::Text},
        // The wrapper around a product page's picture.
        {"prefs.ImgAln", SettingType::Text},
        {"prefs.ImgAlnEnd", SettingType::Text},
    };
    return properties;
}

} // namespace merxly
