/*
 * Builds the table that ties the elements of the application part of a project file to the
 * settings they hold. Each append function adds the rows of one area, and buildApplicationRows
 * joins them in the order of the file. That order carries meaning: where two elements share a
 * setting, the later one decides, and an element with a follow-up step can change settings that a
 * later element sets again. The small functions at the top are those steps, and work on the
 * Settings they are given. The table and the list of order-method flags are each built once, at
 * first use.
 */
#include "settings/application_elements.h"

#include "settings/catalogue.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/echo.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/methods/php_print.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/search.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/page/title_colour.h"
#include "settings/order_methods.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace merxly::settings {
namespace {

// The page-kind menu of the project window has three rows.
constexpr int kPageKindRows = 3;

// Follow-up of "outfield": it carries the folder over to the project window's label and makes that
// part of the window visible. The label has an element of its own too, "EventPath", whose row
// comes later.
void showOutputFolder(Settings& settings, const QString& value) {
    // An empty folder leaves the project window as it is.
    if (value.isEmpty())
        return;
    settings.set(keys::Main2::Canvas1Visible, true);
    settings.set(keys::Main2::outputfolderText, value);
}

// The value read is left unused: the setting is put back to the fixed creator, the same text that
// the element's row always writes.
void keepUnknownCreator(Settings& settings, const QString&) {
    // The generated files always get the creator "????", whatever a file says.
    settings.set(keys::prefs::indexcreator, QStringLiteral("????"));
}

// Follow-up of "CustomLogoPath": it loads the picture itself, while the path is the element's own
// setting. A path that leads nowhere is not reported here, so a project opens even where its logo
// file is absent.
void loadCustomLogo(Settings& settings, const QString& path) {
    // A logo that is missing or cannot be decoded keeps the picture in use.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    // Whatever the file's ending says, its content decides the decoder.
    reader.setDecideFormatFromContent(true);
    // read() gives a null image when decoding fails, and the test after it then leaves the earlier
    // picture in place.
    const QImage picture = reader.read();
    if (!picture.isNull())
        settings.setPicture(keys::prefs::CustomLogoCanvas, picture);
}

// Follow-up of "SelectedProcessType": it turns the stored number into one flag per method, with a
// single flag on at the end. It reads the number from the setting, not from the text it is handed,
// so the setting has to be stored before this runs.
void selectOrderMethod(Settings& settings, const QString&) {
    const std::vector<Key<bool>>& flags = orderMethodFlags();
    const qint32 method = settings.get(keys::prefs::SelectedProcessType);
    // Flags left on by the project open before are cleared first; otherwise two methods could be
    // on together.
    for (const Key<bool>& flag : flags)
        settings.set(flag, false);
    // A number outside the methods means none, the cart alone.
    const bool known = method >= 0 && method < qint32(flags.size());
    // The number is the index into the flags. With five flags, 3 turns on the fourth, while 5 and
    // -1 both fall back to the first. The list must therefore hold at least one flag, the one
    // numbered 0.
    settings.set(flags[known ? method : 0], true);
}

// Follow-up of "dollarfieldText": the same text goes into a second setting, so the two agree once
// a project is read. An empty text is passed on as well and clears the symbol.
void alsoSetCurrencySymbol(Settings& settings, const QString& value) {
    settings.set(keys::prefs::dollars, value);
}

void showPageKinds(Settings& settings, const QString&) {
    // A number the menu has no row for stays in the setting only; the menu
    // keeps showing a choice it has.
    const qint32 kinds = settings.get(keys::prefs::TypePop);
    // With three rows, 0, 1 and 2 reach the menu. A 3 or a negative number stays in prefs.TypePop
    // and leaves the menu's index as it was.
    if (kinds >= 0 && kinds < kPageKindRows)
        settings.set(keys::Main2::fTypePopListIndex, kinds);
}

// Adds one yes-or-no element for each entry of a settings table, with the index, counted from 0,
// between prefix and suffix: "main1.Bi(" and ").value" give "main1.Bi(0).value", then
// "main1.Bi(1).value". The names are part of the file format, brackets included.
void appendNumbered(std::vector<ElementSpec>& rows, const QString& prefix, const QString& suffix,
                    const TableKey<bool>& table) {
    for (int index = 0; index < table.count(); ++index)
        rows.push_back(booleanElement(prefix + QString::number(index) + suffix, table[index]));
}

// Adds the rows at the end in the order they are listed, which the callers depend on, as a row's
// place decides which of two elements for one setting wins.
void append(std::vector<ElementSpec>& rows, std::initializer_list<ElementSpec> more) {
    rows.insert(rows.end(), more);
}

// Output folder, text styles, page template and page look.
void appendPageLook(std::vector<ElementSpec>& rows) {
    // emptyIs() names the value that an empty element stands for: an empty "Basic_Template" means
    // true, so the built-in template is chosen, and the empty formats, alignments, fonts and sizes
    // of the three text styles mean index 0. Rows without it, such as "Thumbnail_Border_Size", set
    // no such value here. Odd spellings like "Thumbail_Size" are the names in the file, and
    // changing one would change which element is written and recognised.
    append(
        rows,
        {
            pathElement("outfield", keys::prefs::outfield).then(showOutputFolder),
            booleanElement("Regular_Bold", keys::prefs::rb),
            booleanElement("Regular_Italic", keys::prefs::RI),
            booleanElement("Regular_Underline", keys::prefs::RU),
            booleanElement("Header_Bold", keys::prefs::HB),
            booleanElement("Header_Italic", keys::prefs::HI),
            booleanElement("Header_Underline", keys::prefs::HU),
            booleanElement("Footer_Bold", keys::prefs::FB),
            booleanElement("Footer_Italic", keys::prefs::FI),
            booleanElement("Footer_Underline", keys::prefs::FU),
            booleanElement("Basic_Template", keys::prefs::BasicBox).emptyIs("true"),
            booleanElement("Custom_Template", keys::prefs::CustomBox),
            booleanElement("Use_PHP", keys::prefs::phpshow),
            booleanElement("Use_ASP", keys::prefs::aspShow),
            listIndexElement("Regular_Format", keys::prefs::Rfr).emptyIs("0"),
            listIndexElement("Regular_Alignment", keys::prefs::Ra).emptyIs("0"),
            listIndexElement("Regular_Font", keys::prefs::rft).emptyIs("0"),
            listIndexElement("Regular_Size", keys::prefs::Rs).emptyIs("0"),
            listIndexElement("Header_Format", keys::prefs::Hfr).emptyIs("0"),
            listIndexElement("Header_Alignment", keys::prefs::Ha).emptyIs("0"),
            listIndexElement("Header_Font", keys::prefs::Hft).emptyIs("0"),
            listIndexElement("Header_Size", keys::prefs::Hs).emptyIs("0"),
            listIndexElement("Footer_Format", keys::prefs::FFr).emptyIs("0"),
            listIndexElement("Footer_Alignment", keys::prefs::Fa).emptyIs("0"),
            listIndexElement("Footer_Font", keys::prefs::FFt).emptyIs("0"),
            listIndexElement("Footer_Size", keys::prefs::Fs).emptyIs("0"),
            textElement("Images_per_Row", keys::prefs::RowPop),
            listIndexElement("Thumbnail_Border_Size", keys::prefs::TmbBdrPop),
            textElement("Header_Text", keys::prefs::HeaderField),
            textElement("Footer_Text", keys::prefs::FooterField),
            pathElement("Path_for_Background_image", keys::prefs::BGIMagePath),
            listIndexElement("Image_Border_Size", keys::prefs::TbBdrPop),
            listIndexElement("Thumbnail_Alignment", keys::prefs::TmbAlnPop),
            textElement("Thumbail_Size", keys::prefs::ThumbField),
            textElement("Window_Title", keys::prefs::titlefield),
            colourElement("Background_Color", keys::prefs::BGColor),
            pathElement("Path_for_Custom_Template", keys::prefs::CustomPathField),
            listIndexElement("Show_logo", keys::prefs::LogoPop),
            colourElement("Link_Color", keys::prefs::LinkColor),
            colourElement("Active_Link_Color", keys::prefs::ALinkColor),
            textElement("Meta_Keywords", keys::prefs::KeywordsField),
            textElement("Meta_Description", keys::prefs::DescriptionField),
            textElement("Body_Field", keys::prefs::bodyField),
            colourElement("Body_Text_Color", keys::prefs::TextPrefColor),
            colourElement("Visited_Link_Color", keys::prefs::VLinkColor),
            // Nothing sets it: always written empty, and no reader takes it.
            textElement("Basic_Html", keys::prefs::Basic_Html).writeOnly().alwaysWritten(QString()),
            // Written again later as "file_index_name", which decides on reading.
            textElement("Index_File_Name", keys::prefs::FileIndexName),
        });
}

// Order e-mail, checkout fields, order-table titles, sales tax, PayPal and
// the settings version.
void appendOrderForm(std::vector<ElementSpec>& rows) {
    // The ASP and the PHP mail settings are two sets with the same four fields, each kept under
    // its own keys, so filling one does not fill the other. The format is a whole number, the
    // other three are texts.
    append(rows, {
                     textElement("ASP_To_Address", keys::prefs::aspTo),
                     textElement("ASP_From_Address", keys::prefs::aspFrom),
                     textElement("ASP_Subject", keys::prefs::aspSubject),
                     integerElement("ASP_Format", keys::prefs::aspFormat),
                     textElement("PHP_To_Address", keys::prefs::phpto),
                     textElement("PHP_From_Address", keys::prefs::phpfrom),
                     textElement("PHP_Subject", keys::prefs::phpsubject),
                     integerElement("PHP_Format", keys::prefs::phpformat),
                 });
    // The two groups of checkout fields take their number of elements from the settings tables, so
    // a table that grows gets its new elements without a change here. The BI elements all come
    // before the first SI one.
    appendNumbered(rows, "main1.Bi(", ").value", keys::prefs::BI);
    appendNumbered(rows, "main1.Si(", ").value", keys::prefs::SI);
    // The first five form titles and the sales tax title are bound again in appendClientAndLogo
    // under other names, and those later elements decide. "Form_Title6" has no second element
    // there. Spellings such as "SalesTax_Precent", "PayPay_Web_Accept_Type" and
    // "PayPal_Web_Accpet" belong to the file and have to stay as they are.
    append(rows, {
                     textElement("Form_Title1", keys::prefs::title1field),
                     textElement("Form_Title2", keys::prefs::title2field),
                     textElement("Form_Title3", keys::prefs::title3field),
                     textElement("Form_Title4", keys::prefs::title4field),
                     textElement("Form_Title5", keys::prefs::title5field),
                     textElement("Form_Title6", keys::prefs::title6field),
                     booleanElement("Table_Background", keys::prefs::TBBGBox),
                     booleanElement("ShowTax_Sales", keys::prefs::SalesBox),
                     textElement("SalesTax_Title", keys::prefs::SalesTitle),
                     textElement("SalesTax_Precent", keys::prefs::SalesValue),
                     textElement("PayPal_Email", keys::prefs::PayEmail),
                     textElement("PayPal_Name", keys::prefs::PayName),
                     integerElement("PayPal_Name_Type", keys::prefs::PayNamePop),
                     textElement("PayPal_Number", keys::prefs::PayNumber),
                     integerElement("PayPal_Number_Type", keys::prefs::PayNumberPop),
                     textElement("PayPal_Image_URL", keys::prefs::PayimageURL),
                     textElement("PayPal_Return_URL", keys::prefs::PayReturnURL),
                     textElement("PayPal_Cancel_URL", keys::prefs::PayCancelURL),
                     integerElement("PayPay_Web_Accept_Type", keys::prefs::PayWASelect),
                     textElement("PayPal_Web_Accept_Text", keys::prefs::PayWAField),
                     integerElement("PayPal_View_Cart_Type", keys::prefs::PayVCSelect),
                     textElement("PayPal_View_Cart_Text", keys::prefs::PayVCField),
                     textElement("PayPal_View_Cart", keys::prefs::PayVC),
                     textElement("PayPal_Web_Accpet", keys::prefs::PayWA1),
                     textElement("PayPal_Web_Accept2", keys::prefs::PayWA2),
                     textElement("Prefernces_Version", keys::App::WGVersion),
                 });
}

// Captions and file names.
void appendCaptions(std::vector<ElementSpec>& rows) {
    // An empty caption falls back to its English text: an empty "text_next" reads as "next".
    // Nearly all these captions have a second element in appendClientAndLogo, which carries no
    // fallback of its own; "text_name" has none there. "file_index_name" is the second element for
    // prefs.FileIndexName, after "Index_File_Name", and gives "index" when empty.
    // "File_index_creator" is fixed in both directions: always written as one text, and set back
    // to it after reading.
    append(
        rows,
        {
            textElement("text_checkout", keys::prefs::TextCheckout).emptyIs("Proceed to Checkout"),
            textElement("text_checkoutdesc", keys::prefs::TextCheckOutDesc)
                .emptyIs("Please enter your personal information to complete the order"),
            textElement("text_indexclick", keys::prefs::TextindexClick).emptyIs("View Index"),
            textElement("text_name", keys::prefs::TextName).emptyIs("Name"),
            textElement("text_next", keys::prefs::TextNext).emptyIs("next"),
            textElement("text_previous", keys::prefs::TextPrevious).emptyIs("previous"),
            textElement("text_total", keys::prefs::TextTotal).emptyIs("Total"),
            textElement("text_viewcart", keys::prefs::TextViewCart).emptyIs("View Cart"),
            textElement("text_viewindex", keys::prefs::TextViewIndex).emptyIs("View Index"),
            textElement("text_albumlink", keys::prefs::TextAlbumLink).emptyIs("View Album"),
            textElement("file_index_name", keys::prefs::FileIndexName).emptyIs("index"),
            textElement("File_Suffix", keys::prefs::filesuffix).emptyIs(".html"),
            textElement("File_index_type", keys::prefs::indextype1).emptyIs("html"),
            textElement("File_index_creator", keys::prefs::indexcreator)
                .alwaysWritten("????")
                .then(keepUnknownCreator),
            // The project file's own name and path are set when a file is
            // opened, saved or made new, never from these elements.
            textElement("album_name", keys::prefs::albumname).writeOnly(),
            pathElement("album_name_path", keys::prefs::albumFilePath).writeOnly(),
            booleanElement("Img_Height", keys::prefs::ImgHeight),
            // Empty at start-up and read as "600": written as it reads, so
            // a project saved, opened and saved again is the same file.
            textElement("Img_Height_Size", keys::prefs::ImgHeightSize)
                .emptyIs("600")
                .writtenAsRead(),
        });
}

// The 30 common cost options: name, cost and shipping cost of each in turn.
void appendCommonOptions(std::vector<ElementSpec>& rows) {
    // The count comes from the table of option names and serves as index into the cost and
    // shipping tables too, so those two must be at least as long.
    for (int k = 0; k < keys::shoppingcart::fOptionField.count(); ++k) {
        const QString number = QString::number(k);
        // The three elements of an option stay together in the file and share its number: index 0
        // gives "OptionField0", "CostField0" and "ShipField0", and then index 1 follows.
        append(rows, {
                         textElement("OptionField" + number, keys::shoppingcart::fOptionField[k]),
                         textElement("CostField" + number, keys::shoppingcart::fCostField[k]),
                         textElement("ShipField" + number, keys::shoppingcart::fshipField[k]),
                     });
    }
}

// Client e-mail, site name, cart description, shipping, the second caption
// family and the logo. Several captions are written a second time here; being
// later in the file, these copies decide on reading.
void appendClientAndLogo(std::vector<ElementSpec>& rows) {
    // "TextViewCart" and "indship" each stand twice in this list under one name and one setting,
    // so the file carries both copies, and a change to one row needs the same change in the other.
    // "EventPath" sets the label that showOutputFolder has set from "outfield", and being later it
    // decides. An empty "StartNumber" counts as 1. The blank at the end of "TextAlbumLink " is
    // part of that name. "CustomLogoPath" also loads the picture, through loadCustomLogo.
    append(rows,
           {
               booleanElement("SendClientEmail", keys::prefs::ClientEmail),
               textElement("ClientEmailHeader", keys::prefs::ClientEmailHeader),
               textElement("ClientEmailFooter", keys::prefs::ClientEmailFooter),
               textElement("EventName", keys::Main2::EventNameField),
               // Only the project window's label: publishing copies it into
               // prefs.outfield.
               pathElement("EventPath", keys::Main2::outputfolderText),
               integerElement("StartNumber", keys::prefs::StartNUmber).emptyIs("1"),
               integerElement("ShoppingCartDescType", keys::prefs::scdesc),
               textElement("ShoppingCartDescCustom", keys::prefs::scdescCustom),
               booleanElement("Zeroshipbox", keys::prefs::zeroshipbox),
               textElement("ZeroshipText", keys::prefs::zeroshiptext),
               booleanElement("indship", keys::prefs::indship),
               textElement("TextIndexClick", keys::prefs::TextindexClick),
               textElement("TextViewCart", keys::prefs::TextViewCart),
               textElement("TextViewIndex", keys::prefs::TextViewIndex),
               textElement("textCheckout", keys::prefs::TextCheckout),
               textElement("salesTitle", keys::prefs::SalesTitle),
               textElement("TextViewCart", keys::prefs::TextViewCart),
               textElement("TextShipTotal", keys::prefs::TextShipTotal),
               textElement("TextTotal", keys::prefs::TextTotal),
               textElement("TextCheckOutDesc", keys::prefs::TextCheckOutDesc),
               textElement("textcomments", keys::prefs::TextComments),
               textElement("title1field", keys::prefs::title1field),
               textElement("title2field", keys::prefs::title2field),
               textElement("title3field", keys::prefs::title3field),
               textElement("title4field", keys::prefs::title4field),
               textElement("title5field", keys::prefs::title5field),
               textElement("TextPrevious", keys::prefs::TextPrevious),
               textElement("TextAlbumLink ", keys::prefs::TextAlbumLink),
               textElement("TextEventLink", keys::prefs::TextEventLink),
               textElement("TextNext", keys::prefs::TextNext),
               textElement("JSVerify", keys::prefs::JSVerify),
               booleanElement("indship", keys::prefs::indship),
               pathElement("CustomLogoPath", keys::prefs::CustomLogoPath).then(loadCustomLogo),
               textElement("CustomLogoLink", keys::prefs::CustomLogoLink),
               textElement("spanPop", keys::prefs::spanpop),
               booleanElement("TitleBGBox", keys::prefs::TitleBGBox),
               colourElement("TitleBG", keys::prefs::TitleBG),
               // No writer produces this name: it is taken and ignored, and
               // reaches no other reader.
               unboundElement("main3.startNumberField.text").readOnly(),
           });
}

// Order method, right-click protection and shipping.
void appendOrderMethodAndShipping(std::vector<ElementSpec>& rows) {
    // "SelectedProcessType" resets the flags of the order methods through selectOrderMethod, so
    // the elements that set one of those flags directly must come after it; they stand in the two
    // functions below. "noship", "oneship" and "someship" are three separate yes-or-no settings,
    // and no step here keeps them from being on together. In the names from "M11text" to "M43Text"
    // the first digit runs from 1 to 4 before the second moves on.
    append(rows, {
                     integerElement("SelectedProcessType", keys::prefs::SelectedProcessType)
                         .then(selectOrderMethod),
                     textElement("JSrightClickMsg", keys::prefs::JSRightClickMsg),
                     booleanElement("JSProtect", keys::prefs::JSProtect),
                     booleanElement("noship", keys::prefs::NoShip),
                     booleanElement("oneship", keys::prefs::oneship),
                     booleanElement("someship", keys::prefs::SomeShip),
                     booleanElement("groundbox", keys::prefs::GroundBox),
                     textElement("ground", keys::prefs::Ground),
                     textElement("twoday", keys::prefs::twoday),
                     booleanElement("twodaybox", keys::prefs::twodaybox),
                     textElement("overnight", keys::prefs::overnight),
                     booleanElement("overnightBox", keys::prefs::overnightBox),
                     textElement("S1Text", keys::prefs::S1Text),
                     textElement("S2Text", keys::prefs::S2Text),
                     textElement("S3Text", keys::prefs::S3Text),
                     textElement("M1Text", keys::prefs::M1Text),
                     textElement("M2Text", keys::prefs::M2Text),
                     textElement("M3text", keys::prefs::M3Text),
                     textElement("M4Text", keys::prefs::M4Text),
                     // Tier costs per shipping method; the names' mixed case is the
                     // file's.
                     textElement("M11text", keys::prefs::M11Text),
                     textElement("M21text", keys::prefs::M21Text),
                     textElement("M31Text", keys::prefs::M31Text),
                     textElement("M41Text", keys::prefs::M41Text),
                     textElement("M12text", keys::prefs::M12Text),
                     textElement("M22text", keys::prefs::M22Text),
                     textElement("M32Text", keys::prefs::M32Text),
                     textElement("M42Text", keys::prefs::M42Text),
                     textElement("M13text", keys::prefs::M13Text),
                     textElement("M23text", keys::prefs::M23Text),
                     textElement("M33Text", keys::prefs::M33Text),
                     textElement("M43Text", keys::prefs::M43Text),
                 });
}

// PHP print, album cells, cart captions, currency and tax regions.
void appendCartLook(std::vector<ElementSpec>& rows) {
    // "BevelPHPprint" has to stay behind "SelectedProcessType": read before it, the flag would be
    // cleared or set again by selectOrderMethod and its own element would count for nothing.
    // "dollarfieldText" fills two settings, its own and, through alsoSetCurrencySymbol,
    // prefs.dollars. The texts about tax exemption are kept with the cart's keys, not with the
    // preferences, although they stand in the same part of the file.
    append(rows, {
                     // Read after "SelectedProcessType", it overrides that flag alone.
                     booleanElement("BevelPHPprint", keys::prefs::BevelPHPprint),
                     booleanElement("phpprint_Unix", keys::prefs::phpPrint_Unix),
                     textElement("cellAlign", keys::prefs::CellAlign),
                     textElement("CellPad", keys::prefs::CellPad),
                     textElement("CellSpace", keys::prefs::CellSpace),
                     colourElement("cellbG", keys::prefs::cellbG),
                     booleanElement("cellhw", keys::prefs::cellhw),
                     textElement("textcartAddtocart", keys::prefs::textcartAddtocart),
                     textElement("textcartChange", keys::prefs::textcartChange),
                     textElement("textcartdelete", keys::prefs::textcartdelete),
                     textElement("textcartemptycart", keys::prefs::textcartemptycart),
                     textElement("textcartsubmit", keys::prefs::textcartsubmit),
                     textElement("dollarfieldText", keys::prefs::dollarfieldText)
                         .then(alsoSetCurrencySymbol),
                     booleanElement("dollarfieldenabled", keys::prefs::dollarfieldenabled),
                     textElement("salesExempt", keys::shoppingcart::SalesExempt),
                     textElement("salesExemptList", keys::shoppingcart::salesExemptList),
                     integerElement("salesExemptType", keys::shoppingcart::salesExemptType),
                     textElement("salesExemptMessage", keys::shoppingcart::salesExemptMessage),
                     textElement("salesExemptOnLoad", keys::shoppingcart::salesExemptOnLoad),
                 });
}

// Gateways, search, form mail, page kinds and the main index page's texts.
void appendGatewaysAndIndex(std::vector<ElementSpec>& rows) {
    // The gateway fields "ECHOid", "EchOpin" and "authLogin" are marked secret(), and the mark has
    // to go along when such a row is moved or rewritten; the customer, description and invoice
    // fields beside them do not have it. "bevelECHO" follows the same rule of order as
    // "BevelPHPprint". "typepop" passes its number on to the window's menu through showPageKinds,
    // which checks its range first.
    append(rows, {
                     textElement("ECHOid", keys::shoppingcart::ECHOid).secret(),
                     textElement("EchOpin", keys::shoppingcart::EchOpin).secret(),
                     booleanElement("ECHOdebug", keys::shoppingcart::ECHOdebug),
                     // Read after "SelectedProcessType", it overrides that flag alone.
                     booleanElement("bevelECHO", keys::shoppingcart::BevelECHO),
                     booleanElement("searchbox", keys::shoppingcart::searchbox),
                     textElement("searchbuttontext", keys::shoppingcart::searchbuttontext),
                     textElement("searchtext", keys::shoppingcart::searchtext),
                     textElement("FormMailURL", keys::shoppingcart::FormMailURL),
                     textElement("FormMailTo", keys::shoppingcart::FormMailTo),
                     textElement("FormMailToValue", keys::shoppingcart::FormMailToValue),
                     textElement("FormMailFrom", keys::shoppingcart::FormMailFrom),
                     textElement("FormMailFromValue", keys::shoppingcart::FormMailFromValue),
                     textElement("authLogin", keys::shoppingcart::authLogin).secret(),
                     textElement("authCustID", keys::shoppingcart::authCustID),
                     textElement("authDesc", keys::shoppingcart::authDesc),
                     textElement("authInVoice", keys::shoppingcart::authInVoice),
                     booleanElement("Authdebug", keys::shoppingcart::Authdebug),
                     textElement("SISameBIText", keys::shoppingcart::SISameBIText),
                     textElement("phprefresh", keys::prefs::PHPrefresh),
                     // The project window keeps prefs.TypePop in step with its page-kind
                     // menu, so the writer takes the setting as it stands.
                     integerElement("typepop", keys::prefs::TypePop).then(showPageKinds),
                     integerElement("PopupMenu1", keys::prefs::PopupMenu1),
                     textElement("afileIndexName", keys::prefs::AfileIndexName),
                     colourElement("TableBG", keys::prefs::TableBG),
                     textElement("EventAboveText", keys::shoppingcart::EventAboveText),
                     textElement("EventBelowText", keys::shoppingcart::EventBelowText),
                     // The cart part writes these two again; being matched without
                     // regard to case, its copies are read here too.
                     booleanElement("EventaBoveHTMLBox", keys::shoppingcart::EventAboveHTMLBox),
                     booleanElement("EventBelowHTMLBox", keys::shoppingcart::EventBelowHTMLBox),
                     integerElement("NumberAlbumImg", keys::prefs::NumberAlbumImg),
                     textElement("ProductSpanningText", keys::prefs::ProductSpanningText),
                 });
}

// Joins the groups into the full list. The calls are not free to change places, as the order of
// the rows is the order of the elements in the file, and on reading the later of two elements for
// one setting stands.
std::vector<ElementSpec> buildApplicationRows() {
    std::vector<ElementSpec> rows;
    // "Index_File_Name" is in this group and "file_index_name" in the captions, so the page look
    // must come before the captions for the second to decide.
    appendPageLook(rows);
    appendOrderForm(rows);
    appendCaptions(rows);
    appendCommonOptions(rows);
    // This group repeats titles from the order form and captions from appendCaptions, so it has to
    // come after both.
    appendClientAndLogo(rows);
    // The order method comes before the two groups that hold "BevelPHPprint" and "bevelECHO",
    // which each correct one flag after selectOrderMethod has set them all.
    appendOrderMethodAndShipping(rows);
    appendCartLook(rows);
    appendGatewaysAndIndex(rows);
    // The rows that the catalogue keeps for this part go last, behind those listed above. An
    // element among them that shares a setting with an earlier row is therefore the one that
    // decides.
    const std::vector<ElementSpec> own = rowElements(ElementPart::Application);
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

} // namespace

// Gives the flag of each order method at the index of the method's number, which is how
// selectOrderMethod looks it up. The list is made at the first call and shared afterwards, so the
// reference stays valid for later callers.
const std::vector<Key<bool>>& orderMethodFlags() {
    static const std::vector<Key<bool>> flags = [] {
        std::vector<Key<bool>> byNumber;
        for (const OrderMethodRow& row : orderMethodRows()) {
            // A row is taken only when its number is the next free index, so the first row of a
            // number gives the flag and repeats are passed over: the numbers 0, 1, 1, 2 give three
            // flags. The rows have to bring their numbers in rising order without a gap, because
            // with 0, 2, 1 the 2 is passed over and only two flags result.
            if (row.number == qint32(byNumber.size()))
                byNumber.push_back(row.flag);
        }
        return byNumber;
    }();
    return flags;
}

// Building the table takes many small allocations, so it is done once, at the first call, and each
// caller gets the same unchanging table.
const ElementTable& applicationElements() {
    static const ElementTable table(buildApplicationRows());
    return table;
}

} // namespace merxly::settings
