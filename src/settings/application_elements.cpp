#include "settings/application_elements.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace merxly {
namespace {

// The page-kind menu of the project window has three rows.
constexpr int kPageKindRows = 3;

void showOutputFolder(Settings& settings, const QString& value) {
    // An empty folder leaves the project window as it is.
    if (value.isEmpty())
        return;
    settings.setFlag(QStringLiteral("Main2.Canvas1.Visible"), true);
    settings.setText(QStringLiteral("Main2.outputfolderText"), value);
}

void keepUnknownCreator(Settings& settings, const QString&) {
    // The generated files always get the creator "????", whatever a file says.
    settings.setText(QStringLiteral("prefs.indexcreator"), QStringLiteral("????"));
}

void loadCustomLogo(Settings& settings, const QString& path) {
    // A logo that is missing or cannot be decoded keeps the picture in use.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    // Whatever the file's ending says, its content decides the decoder.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (!picture.isNull())
        settings.setPicture(QStringLiteral("prefs.CustomLogoCanvas"), picture);
}

void selectOrderMethod(Settings& settings, const QString&) {
    const std::vector<QString>& flags = orderMethodFlags();
    const qint32 method = settings.integer(QStringLiteral("prefs.SelectedProcessType"));
    for (const QString& flag : flags)
        settings.setFlag(flag, false);
    // A number outside the methods means none, the cart alone.
    const bool known = method >= 0 && method < qint32(flags.size());
    settings.setFlag(flags[known ? method : 0], true);
}

void alsoSetCurrencySymbol(Settings& settings, const QString& value) {
    settings.setText(QStringLiteral("prefs.dollars"), value);
}

void showPageKinds(Settings& settings, const QString&) {
    // A number the menu has no row for stays in the setting only; the menu
    // keeps showing a choice it has.
    const qint32 kinds = settings.integer(QStringLiteral("prefs.TypePop"));
    if (kinds >= 0 && kinds < kPageKindRows)
        settings.setInteger(QStringLiteral("Main2.fTypePop.ListIndex"), kinds);
}

void appendNumbered(std::vector<ElementSpec>& rows, const QString& prefix, const QString& suffix,
                    const QString& property, int count, Encoding encoding) {
    for (int index = 0; index < count; ++index) {
        rows.push_back(ElementBuilder(prefix + QString::number(index) + suffix,
                                      Settings::indexed(property, index), encoding));
    }
}

void append(std::vector<ElementSpec>& rows, std::initializer_list<ElementSpec> more) {
    rows.insert(rows.end(), more);
}

// Output folder, text styles, page template and page look.
void appendPageLook(std::vector<ElementSpec>& rows) {
    append(rows,
           {
               pathElement("outfield", "prefs.outfield").then(showOutputFolder),
               booleanElement("Regular_Bold", "prefs.rb"),
               booleanElement("Regular_Italic", "prefs.RI"),
               booleanElement("Regular_Underline", "prefs.RU"),
               booleanElement("Header_Bold", "prefs.HB"),
               booleanElement("Header_Italic", "prefs.HI"),
               booleanElement("Header_Underline", "prefs.HU"),
               booleanElement("Footer_Bold", "prefs.FB"),
               booleanElement("Footer_Italic", "prefs.FI"),
               booleanElement("Footer_Underline", "prefs.FU"),
               booleanElement("Basic_Template", "prefs.BasicBox").emptyIs("true"),
               booleanElement("Custom_Template", "prefs.CustomBox"),
               booleanElement("Use_PHP", "prefs.phpshow"),
               booleanElement("Use_ASP", "prefs.aspShow"),
               listIndexElement("Regular_Format", "prefs.Rfr").emptyIs("0"),
               listIndexElement("Regular_Alignment", "prefs.Ra").emptyIs("0"),
               listIndexElement("Regular_Font", "prefs.rft").emptyIs("0"),
               listIndexElement("Regular_Size", "prefs.Rs").emptyIs("0"),
               listIndexElement("Header_Format", "prefs.Hfr").emptyIs("0"),
               listIndexElement("Header_Alignment", "prefs.Ha").emptyIs("0"),
               listIndexElement("Header_Font", "prefs.Hft").emptyIs("0"),
               listIndexElement("Header_Size", "prefs.Hs").emptyIs("0"),
               listIndexElement("Footer_Format", "prefs.FFr").emptyIs("0"),
               listIndexElement("Footer_Alignment", "prefs.Fa").emptyIs("0"),
               listIndexElement("Footer_Font", "prefs.FFt").emptyIs("0"),
               listIndexElement("Footer_Size", "prefs.Fs").emptyIs("0"),
               textElement("Images_per_Row", "prefs.RowPop"),
               listIndexElement("Thumbnail_Border_Size", "prefs.TmbBdrPop"),
               textElement("Header_Text", "prefs.HeaderField"),
               textElement("Footer_Text", "prefs.FooterField"),
               pathElement("Path_for_Background_image", "prefs.BGIMagePath"),
               listIndexElement("Image_Border_Size", "prefs.TbBdrPop"),
               listIndexElement("Thumbnail_Alignment", "prefs.TmbAlnPop"),
               textElement("Thumbail_Size", "prefs.ThumbField"),
               textElement("Window_Title", "prefs.titlefield"),
               colourElement("Background_Color", "prefs.BGColor"),
               pathElement("Path_for_Custom_Template", "prefs.CustomPathField"),
               listIndexElement("Show_logo", "prefs.LogoPop"),
               colourElement("Link_Color", "prefs.LinkColor"),
               colourElement("Active_Link_Color", "prefs.ALinkColor"),
               textElement("Meta_Keywords", "prefs.KeywordsField"),
               textElement("Meta_Description", "prefs.DescriptionField"),
               textElement("Body_Field", "prefs.bodyField"),
               colourElement("Body_Text_Color", "prefs.TextPrefColor"),
               colourElement("Visited_Link_Color", "prefs.VLinkColor"),
               // Nothing sets it: always written empty, and no reader takes it.
               textElement("Basic_Html", "prefs.Basic_Html").writeOnly().alwaysWritten(QString()),
               // Written again later as "file_index_name", which decides on reading.
               textElement("Index_File_Name", "prefs.FileIndexName"),
           });
}

// Order e-mail, checkout fields, order-table titles, sales tax, PayPal and
// the settings version.
void appendOrderForm(std::vector<ElementSpec>& rows) {
    append(rows, {
                     textElement("ASP_To_Address", "prefs.aspTo"),
                     textElement("ASP_From_Address", "prefs.aspFrom"),
                     textElement("ASP_Subject", "prefs.aspSubject"),
                     integerElement("ASP_Format", "prefs.aspFormat"),
                     textElement("PHP_To_Address", "prefs.phpto"),
                     textElement("PHP_From_Address", "prefs.phpfrom"),
                     textElement("PHP_Subject", "prefs.phpsubject"),
                     integerElement("PHP_Format", "prefs.phpformat"),
                 });
    appendNumbered(rows, "main1.Bi(", ").value", "prefs.BI", 20, Encoding::Boolean);
    appendNumbered(rows, "main1.Si(", ").value", "prefs.SI", 9, Encoding::Boolean);
    append(rows, {
                     textElement("Form_Title1", "prefs.title1field"),
                     textElement("Form_Title2", "prefs.title2field"),
                     textElement("Form_Title3", "prefs.title3field"),
                     textElement("Form_Title4", "prefs.title4field"),
                     textElement("Form_Title5", "prefs.title5field"),
                     textElement("Form_Title6", "prefs.title6field"),
                     booleanElement("Table_Background", "prefs.TBBGBox"),
                     booleanElement("ShowTax_Sales", "prefs.SalesBox"),
                     textElement("SalesTax_Title", "prefs.SalesTitle"),
                     textElement("SalesTax_Precent", "prefs.SalesValue"),
                     textElement("PayPal_Email", "prefs.PayEmail"),
                     textElement("PayPal_Name", "prefs.PayName"),
                     integerElement("PayPal_Name_Type", "prefs.PayNamePop"),
                     textElement("PayPal_Number", "prefs.PayNumber"),
                     integerElement("PayPal_Number_Type", "prefs.PayNumberPop"),
                     textElement("PayPal_Image_URL", "prefs.PayimageURL"),
                     textElement("PayPal_Return_URL", "prefs.PayReturnURL"),
                     textElement("PayPal_Cancel_URL", "prefs.PayCancelURL"),
                     integerElement("PayPay_Web_Accept_Type", "prefs.PayWASelect"),
                     textElement("PayPal_Web_Accept_Text", "prefs.PayWAField"),
                     integerElement("PayPal_View_Cart_Type", "prefs.PayVCSelect"),
                     textElement("PayPal_View_Cart_Text", "prefs.PayVCField"),
                     textElement("PayPal_View_Cart", "prefs.PayVC"),
                     textElement("PayPal_Web_Accpet", "prefs.PayWA1"),
                     textElement("PayPal_Web_Accept2", "prefs.PayWA2"),
                     textElement("Prefernces_Version", "App.WGVersion"),
                 });
}

// Captions and file names.
void appendCaptions(std::vector<ElementSpec>& rows) {
    append(rows,
           {
               textElement("text_checkout", "prefs.TextCheckout").emptyIs("Proceed to Checkout"),
               textElement("text_checkoutdesc", "prefs.TextCheckOutDesc")
                   .emptyIs("Please enter your personal information to complete the order"),
               textElement("text_indexclick", "prefs.TextindexClick").emptyIs("View Index"),
               textElement("text_name", "prefs.TextName").emptyIs("Name"),
               textElement("text_next", "prefs.TextNext").emptyIs("next"),
               textElement("text_previous", "prefs.TextPrevious").emptyIs("previous"),
               textElement("text_total", "prefs.TextTotal").emptyIs("Total"),
               textElement("text_viewcart", "prefs.TextViewCart").emptyIs("View Cart"),
               textElement("text_viewindex", "prefs.TextViewIndex").emptyIs("View Index"),
               textElement("text_albumlink", "prefs.TextAlbumLink").emptyIs("View Album"),
               textElement("file_index_name", "prefs.FileIndexName").emptyIs("index"),
               textElement("File_Suffix", "prefs.filesuffix").emptyIs(".html"),
               textElement("File_index_type", "prefs.indextype1").emptyIs("html"),
               textElement("File_index_creator", "prefs.indexcreator")
                   .alwaysWritten("????")
                   .then(keepUnknownCreator),
               // The project file's own name and path are set when a file is
               // opened, saved or made new, never from these elements.
               textElement("album_name", "prefs.albumname").writeOnly(),
               pathElement("album_name_path", "prefs.albumFilePath").writeOnly(),
               booleanElement("Img_Height", "prefs.ImgHeight"),
               textElement("Img_Height_Size", "prefs.ImgHeightSize").emptyIs("600"),
           });
}

// The 30 common cost options: name, cost and shipping cost of each in turn.
void appendCommonOptions(std::vector<ElementSpec>& rows) {
    for (int k = 0; k < 30; ++k) {
        const QString number = QString::number(k);
        append(
            rows,
            {
                textElement("OptionField" + number,
                            Settings::indexed("shoppingcart.fOptionField", k)),
                textElement("CostField" + number, Settings::indexed("shoppingcart.fCostField", k)),
                textElement("ShipField" + number, Settings::indexed("shoppingcart.fshipField", k)),
            });
    }
}

// Client e-mail, site name, cart description, shipping, the second caption
// family and the logo. Several captions are written a second time here; being
// later in the file, these copies decide on reading.
void appendClientAndLogo(std::vector<ElementSpec>& rows) {
    append(rows, {
                     booleanElement("SendClientEmail", "prefs.ClientEmail"),
                     textElement("ClientEmailHeader", "prefs.ClientEmailHeader"),
                     textElement("ClientEmailFooter", "prefs.ClientEmailFooter"),
                     textElement("EventName", "Main2.EventNameField"),
                     // Only the project window's label: publishing copies it into
                     // prefs.outfield.
                     pathElement("EventPath", "Main2.outputfolderText"),
                     integerElement("StartNumber", "prefs.StartNUmber").emptyIs("1"),
                     integerElement("ShoppingCartDescType", "prefs.scdesc"),
                     textElement("ShoppingCartDescCustom", "prefs.scdescCustom"),
                     booleanElement("Zeroshipbox", "prefs.zeroshipbox"),
                     textElement("ZeroshipText", "prefs.zeroshiptext"),
                     booleanElement("indship", "prefs.indship"),
                     textElement("TextIndexClick", "prefs.TextindexClick"),
                     textElement("TextViewCart", "prefs.TextViewCart"),
                     textElement("TextViewIndex", "prefs.TextViewIndex"),
                     textElement("textCheckout", "prefs.TextCheckout"),
                     textElement("salesTitle", "prefs.SalesTitle"),
                     textElement("TextViewCart", "prefs.TextViewCart"),
                     textElement("TextShipTotal", "prefs.TextShipTotal"),
                     textElement("TextTotal", "prefs.TextTotal"),
                     textElement("TextCheckOutDesc", "prefs.TextCheckOutDesc"),
                     textElement("textcomments", "prefs.TextComments"),
                     textElement("title1field", "prefs.title1field"),
                     textElement("title2field", "prefs.title2field"),
                     textElement("title3field", "prefs.title3field"),
                     textElement("title4field", "prefs.title4field"),
                     textElement("title5field", "prefs.title5field"),
                     textElement("TextPrevious", "prefs.TextPrevious"),
                     textElement("TextAlbumLink ", "prefs.TextAlbumLink"),
                     textElement("TextEventLink", "prefs.TextEventLink"),
                     textElement("TextNext", "prefs.TextNext"),
                     textElement("JSVerify", "prefs.JSVerify"),
                     booleanElement("indship", "prefs.indship"),
                     pathElement("CustomLogoPath", "prefs.CustomLogoPath").then(loadCustomLogo),
                     textElement("CustomLogoLink", "prefs.CustomLogoLink"),
                     textElement("spanPop", "prefs.spanpop"),
                     booleanElement("TitleBGBox", "prefs.TitleBGBox"),
                     colourElement("TitleBG", "prefs.TitleBG"),
                     // No writer produces this name: it is taken and ignored, and
                     // reaches no other reader.
                     textElement("main3.startNumberField.text", QString()).readOnly(),
                 });
}

// Order method, right-click protection and shipping.
void appendOrderMethodAndShipping(std::vector<ElementSpec>& rows) {
    append(rows, {
                     integerElement("SelectedProcessType", "prefs.SelectedProcessType")
                         .then(selectOrderMethod),
                     textElement("JSrightClickMsg", "prefs.JSRightClickMsg"),
                     booleanElement("JSProtect", "prefs.JSProtect"),
                     booleanElement("noship", "prefs.NoShip"),
                     booleanElement("oneship", "prefs.oneship"),
                     booleanElement("someship", "prefs.SomeShip"),
                     booleanElement("groundbox", "prefs.GroundBox"),
                     textElement("ground", "prefs.Ground"),
                     textElement("twoday", "prefs.twoday"),
                     booleanElement("twodaybox", "prefs.twodaybox"),
                     textElement("overnight", "prefs.overnight"),
                     booleanElement("overnightBox", "prefs.overnightBox"),
                     textElement("S1Text", "prefs.S1Text"),
                     textElement("S2Text", "prefs.S2Text"),
                     textElement("S3Text", "prefs.S3Text"),
                     textElement("M1Text", "prefs.M1Text"),
                     textElement("M2Text", "prefs.M2Text"),
                     textElement("M3text", "prefs.M3Text"),
                     textElement("M4Text", "prefs.M4Text"),
                     // Tier costs per shipping method; the names' mixed case is the
                     // file's.
                     textElement("M11text", "prefs.M11Text"),
                     textElement("M21text", "prefs.M21Text"),
                     textElement("M31Text", "prefs.M31Text"),
                     textElement("M41Text", "prefs.M41Text"),
                     textElement("M12text", "prefs.M12Text"),
                     textElement("M22text", "prefs.M22Text"),
                     textElement("M32Text", "prefs.M32Text"),
                     textElement("M42Text", "prefs.M42Text"),
                     textElement("M13text", "prefs.M13Text"),
                     textElement("M23text", "prefs.M23Text"),
                     textElement("M33Text", "prefs.M33Text"),
                     textElement("M43Text", "prefs.M43Text"),
                 });
}

// PHP print, album cells, cart captions, currency and tax regions.
void appendCartLook(std::vector<ElementSpec>& rows) {
    append(rows,
           {
               // Read after "SelectedProcessType", it overrides that flag alone.
               booleanElement("BevelPHPprint", "prefs.BevelPHPprint"),
               booleanElement("phpprint_Unix", "prefs.phpPrint_Unix"),
               textElement("cellAlign", "prefs.CellAlign"),
               textElement("CellPad", "prefs.CellPad"),
               textElement("CellSpace", "prefs.CellSpace"),
               colourElement("cellbG", "prefs.cellbG"),
               booleanElement("cellhw", "prefs.cellhw"),
               textElement("textcartAddtocart", "prefs.textcartAddtocart"),
               textElement("textcartChange", "prefs.textcartChange"),
               textElement("textcartdelete", "prefs.textcartdelete"),
               textElement("textcartemptycart", "prefs.textcartemptycart"),
               textElement("textcartsubmit", "prefs.textcartsubmit"),
               textElement("dollarfieldText", "prefs.dollarfieldText").then(alsoSetCurrencySymbol),
               booleanElement("dollarfieldenabled", "prefs.dollarfieldenabled"),
               textElement("salesExempt", "shoppingcart.SalesExempt"),
               textElement("salesExemptList", "shoppingcart.salesExemptList"),
               integerElement("salesExemptType", "shoppingcart.salesExemptType"),
               textElement("salesExemptMessage", "shoppingcart.salesExemptMessage"),
               textElement("salesExemptOnLoad", "shoppingcart.salesExemptOnLoad"),
           });
}

// Gateways, search, form mail, page kinds and the main index page's texts.
void appendGatewaysAndIndex(std::vector<ElementSpec>& rows) {
    append(rows, {
                     textElement("ECHOid", "shoppingcart.ECHOid").secret(),
                     textElement("EchOpin", "shoppingcart.EchOpin").secret(),
                     booleanElement("ECHOdebug", "shoppingcart.ECHOdebug"),
                     // Read after "SelectedProcessType", it overrides that flag alone.
                     booleanElement("bevelECHO", "shoppingcart.BevelECHO"),
                     booleanElement("searchbox", "shoppingcart.searchbox"),
                     textElement("searchbuttontext", "shoppingcart.searchbuttontext"),
                     textElement("searchtext", "shoppingcart.searchtext"),
                     textElement("FormMailURL", "shoppingcart.FormMailURL"),
                     textElement("FormMailTo", "shoppingcart.FormMailTo"),
                     textElement("FormMailToValue", "shoppingcart.FormMailToValue"),
                     textElement("FormMailFrom", "shoppingcart.FormMailFrom"),
                     textElement("FormMailFromValue", "shoppingcart.FormMailFromValue"),
                     textElement("authLogin", "shoppingcart.authLogin").secret(),
                     textElement("authCustID", "shoppingcart.authCustID"),
                     textElement("authDesc", "shoppingcart.authDesc"),
                     textElement("authInVoice", "shoppingcart.authInVoice"),
                     booleanElement("Authdebug", "shoppingcart.Authdebug"),
                     textElement("SISameBIText", "shoppingcart.SISameBIText"),
                     textElement("phprefresh", "prefs.PHPrefresh"),
                     // The project window keeps prefs.TypePop in step with its page-kind
                     // menu, so the writer takes the setting as it stands.
                     integerElement("typepop", "prefs.TypePop").then(showPageKinds),
                     integerElement("PopupMenu1", "prefs.PopupMenu1"),
                     textElement("afileIndexName", "prefs.AfileIndexName"),
                     colourElement("TableBG", "prefs.TableBG"),
                     textElement("EventAboveText", "shoppingcart.EventAboveText"),
                     textElement("EventBelowText", "shoppingcart.EventBelowText"),
                     // The cart part writes these two again; being matched without
                     // regard to case, its copies are read here too.
                     booleanElement("EventaBoveHTMLBox", "shoppingcart.EventAboveHTMLBox"),
                     booleanElement("EventBelowHTMLBox", "shoppingcart.EventBelowHTMLBox"),
                     integerElement("NumberAlbumImg", "prefs.NumberAlbumImg"),
                     textElement("ProductSpanningText", "prefs.ProductSpanningText"),
                 });
}

std::vector<ElementSpec> buildRows() {
    std::vector<ElementSpec> rows;
    appendPageLook(rows);
    appendOrderForm(rows);
    appendCaptions(rows);
    appendCommonOptions(rows);
    appendClientAndLogo(rows);
    appendOrderMethodAndShipping(rows);
    appendCartLook(rows);
    appendGatewaysAndIndex(rows);
    return rows;
}

} // namespace

const std::vector<QString>& orderMethodFlags() {
    static const std::vector<QString> flags{
        "prefs.BevelNone",
        "prefs.BevelPayPal",
        "prefs.BevelASPEmail",
        "prefs.BevelPHPEmail",
        "prefs.BevelPHPprint",
        "shoppingcart.BevelECHO",
        "shoppingcart.BevelAuthorizenet",
        "shoppingcart.BevelFormmail",
        "shoppingcart.BevelVeriSign",
        "shoppingcart.Bevel2Checkout",
        "shoppingcart.bevelGoogle",
        "shoppingcart.bevelPaypalPro",
    };
    return flags;
}

const ElementTable& applicationElements() {
    static const ElementTable table(buildRows());
    return table;
}

const std::vector<PropertyDecl>& applicationProperties() {
    static const std::vector<PropertyDecl> properties = [] {
        std::vector<PropertyDecl> declared{
            {"Main2.EventNameField", SettingType::Text},
            {"Main2.outputfolderText", SettingType::Text},
            {"Main2.Canvas1.Visible", SettingType::Boolean},
            {"Main2.fTypePop.ListIndex", SettingType::Integer},
            // The currency symbol the page writers paste; set with "dollarfieldText".
            {"prefs.dollars", SettingType::Text},
            // A fourth shipping method column that no window edits; never saved.
            {"prefs.M14Text", SettingType::Text},
            {"prefs.M24Text", SettingType::Text},
            {"prefs.M34Text", SettingType::Text},
            {"prefs.M44Text", SettingType::Text},
            // The default output and input folders; kept in "defaultfolders.txt".
            {"prefs.defaultOutFolder", SettingType::Text},
            {"prefs.defaultInFolder", SettingType::Text},
        };
        for (const QString& flag : orderMethodFlags())
            declared.push_back({flag, SettingType::Boolean});
        return declared;
    }();
    return properties;
}

} // namespace merxly
