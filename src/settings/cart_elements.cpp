/*
 * Builds the cart part's element table, a list of rows that pair an element's name with the
 * settings key holding its value. The rows go into one growing vector in order: fixed blocks
 * written out by hand, name families generated from indexed key tables, and last the rows
 * contributed by the catalogue. That order is part of the result, so where a row stands matters as
 * much as what it says. The vector becomes an ElementTable on the first request, and later
 * requests get the same table. One row also carries a follow-up function that copies its setting
 * to a second key.
 */
#include "settings/cart_elements.h"

#include "settings/catalogue.h"
#include "settings/keys/application/category.h"
#include "settings/keys/cart.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/echo.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/keys/money/coupons.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/watermark.h"
#include "settings/web_copy.h"

namespace merxly::settings {
namespace {

// The project window's check box is the setting; the property is its copy
// for the image writers.
void copyTextFilesOnly(Settings& settings, const QString&) {
    // The text argument is ignored and the value is taken from the settings, so this relies on
    // htmlBox already holding the new value when it runs. Call it earlier and CreateHTMLOnly would
    // receive the previous state of the check box. The copy goes one way: a later change to
    // htmlBox made elsewhere does not reach CreateHTMLOnly through this function, and a change to
    // CreateHTMLOnly never flows back.
    settings.set(keys::shoppingcart::CreateHTMLOnly, settings.get(keys::Main2::htmlBox));
}

// Adds one text row per entry of an indexed key table to the end of rows, putting the index in
// decimal between prefix and suffix. With prefix "BiText(" and suffix ").value", index 0 gives
// "BiText(0).value" and index 1 gives "BiText(1).value". The caller supplies both brackets, since
// nothing here adds them. The rows vector is changed in place, so the point at which this is
// called decides where the family stands in the table.
void appendIndexed(std::vector<ElementSpec>& rows, const QString& prefix, const QString& suffix,
                   const TableKey<QString>& table) {
    // Numbering starts at 0 and stops before count(), so a table of three entries gives indexes 0,
    // 1 and 2, and a table with none adds no rows. The same index picks the key and forms the
    // name, which keeps the two in step.
    for (int index = 0; index < table.count(); ++index)
        rows.push_back(textElement(prefix + QString::number(index) + suffix, table[index]));
}

// Assembles the rows in the order they are to keep. The work is split into several appends because
// the numbered families sit between fixed blocks, and an initializer list cannot hold a loop. To
// add a row of the part's own, remember that anything placed in the middle moves the rows after
// it. The function keeps no state, so two calls would build two separate lists.
std::vector<ElementSpec> buildCartRows() {
    // The first fixed block, up to the point where the numbered form texts begin. The string is
    // the element's name and is independent of how the key is spelled: "VeriPartner" goes with
    // veriPartner, and "BIpmText" with biPMText. Tidying a string to match its key would therefore
    // change the element's name, while renaming a key leaves it alone. The helper chosen for a row
    // (text, boolean, integer, colour or path) has to suit the type of its key, and secret() marks
    // a row whose whole value is sensitive, such as VeriPass.
    std::vector<ElementSpec> rows{
        // Payment gateway: Verisign Payflow.
        textElement("VeriAddress", keys::shoppingcart::VeriAddress),
        textElement("VeriLogin", keys::shoppingcart::VeriLogin).secret(),
        textElement("VeriPartner", keys::shoppingcart::veriPartner),
        textElement("VeriPass", keys::shoppingcart::VeriPass).secret(),
        textElement("Veriport", keys::shoppingcart::VeriPort),
        booleanElement("VerPro", keys::shoppingcart::VerPro),
        // Checkout: card text, processing fee, shipping table captions.
        textElement("CCPassText", keys::shoppingcart::CCPassText),
        booleanElement("ProcessFee", keys::shoppingcart::ProcessFee),
        textElement("ProcessFeeAmt", keys::shoppingcart::ProcessFeeAmt),
        textElement("ProcessFeeText", keys::shoppingcart::ProcessFeeText),
        textElement("TextShipType", keys::shoppingcart::TextShipType),
        textElement("TextShipCost", keys::shoppingcart::TextShipCost),
        textElement("TextShipQuantity", keys::shoppingcart::TextShipQuantity),
        textElement("TextShipSelect", keys::shoppingcart::TextShipSelect),
        // Order e-mail encryption.
        booleanElement("PHPSecure", keys::shoppingcart::PHPSecure),
        booleanElement("PGP", keys::shoppingcart::PGP),
        textElement("PGPPath", keys::shoppingcart::PGPPath),
        textElement("PGPphpPath", keys::shoppingcart::PGPphpPath),
        textElement("PGPUser", keys::shoppingcart::PGPUser),
        textElement("PGPTempPath", keys::shoppingcart::PGPTempPath),
        // Checkout form headings.
        textElement("BIHeadText", keys::shoppingcart::BIHeadText),
        textElement("SIHeadtext", keys::shoppingcart::SIHeadtext),
        textElement("BIccnText", keys::shoppingcart::biccnText),
        textElement("BICCeText", keys::shoppingcart::BIcceText),
        textElement("BIpmText", keys::shoppingcart::biPMText),
        textElement("BIptText", keys::shoppingcart::BIptText),
        // PayPal.
        textElement("PayCurrency", keys::shoppingcart::PayCurrency),
        booleanElement("PayPal2", keys::shoppingcart::PayPal2),
        // Order e-mail texts.
        booleanElement("clientprint", keys::shoppingcart::clientPrint),
        textElement("clientprintText", keys::shoppingcart::ClientPrintText),
        booleanElement("cartProductID", keys::shoppingcart::CartProductID),
        textElement("PHPProcess1Text", keys::shoppingcart::PHPProcess1Text),
        textElement("PHPProcess2Text", keys::shoppingcart::PHPProcess2Text),
        textElement("PHPProcess3Text", keys::shoppingcart::PHPProcess3Text),
        textElement("PHPProcess4Text", keys::shoppingcart::PHPProcess4Text),
        textElement("PHPProcess5Text", keys::shoppingcart::PHPProcess5Text),
        textElement("PHPProcess6Text", keys::shoppingcart::PHPProcess6Text),
        textElement("PHPProcess7Text", keys::shoppingcart::PHPProcess7Text),
        textElement("PHPProcessBodyText", keys::shoppingcart::PHPProcessBodyText),
        textElement("PHPProcessBody1Text", keys::shoppingcart::PHPProcessBody1Text),
    };
    // The number of rows added here comes from the key table, not from this function. Enlarging
    // BIText by one entry adds one name at the end of its family and moves the later rows down by
    // one place.
    appendIndexed(rows, "BiText(", ").value", keys::shoppingcart::BIText);
    // This family starts after the previous one is complete, so the order is BiText(0), BiText(1)
    // and so on, then SiText(0), SiText(1). The category slots further down are arranged
    // differently, with their three kinds of row interleaved.
    appendIndexed(rows, "SiText(", ").value", keys::shoppingcart::SIText);
    // The second fixed block, between the form texts and the category slots. PreprocessingText is
    // handled differently from the passwords near it: secretInside receives the function
    // blankLoginPasswords, because the sensitive pieces lie within a longer text that is otherwise
    // kept, whereas secret() covers a complete value such as authPassword. CurrentTheme belongs to
    // ButtonsForCart although its neighbours are shoppingcart keys, so the key's group cannot be
    // inferred from the position of a row.
    rows.insert(
        rows.end(),
        {
            booleanElement("fromclient", keys::shoppingcart::FromClient),
            textElement("CURLPath", keys::shoppingcart::CURLPath),
            textElement("PHPProcessBodyfailText", keys::shoppingcart::PHPProcessBodyfailText),
            booleanElement("finalCheckout", keys::shoppingcart::finalCheckout),
            textElement("finalURL", keys::shoppingcart::finalURL),
            booleanElement("someShip2", keys::shoppingcart::SomeShip2),
            // Cart cookie and main index switches.
            textElement("CookieName", keys::shoppingcart::CookieName),
            textElement("CookiePath", keys::shoppingcart::CookiePath),
            booleanElement("EventAboveAlsoBox", keys::shoppingcart::EventAboveAlsoBox),
            booleanElement("eventBelowAlsoBox", keys::shoppingcart::EventBelowAlsoBox),
            booleanElement("EventaBoveHTMLBox", keys::shoppingcart::EventAboveHTMLBox),
            booleanElement("eventBelowHTMLBox", keys::shoppingcart::EventBelowHTMLBox),
            textElement("SalesExemptDefaultValue", keys::shoppingcart::SalesExemptDefaultValue),
            booleanElement("AuthCheckBox", keys::shoppingcart::AuthCheckBox),
            booleanElement("ProductTableBorder", keys::shoppingcart::ProductTableBorder),
            // Discounts, one level.
            booleanElement("Discount", keys::shoppingcart::Discount),
            booleanElement("DiscountType1", keys::shoppingcart::DiscountType1),
            booleanElement("DiscountType2", keys::shoppingcart::DiscountType2),
            textElement("Discountstart", keys::shoppingcart::Discountstart),
            textElement("DiscountLevel", keys::shoppingcart::DiscountLevel),
            textElement("DiscountCheckoutText", keys::shoppingcart::DiscountCheckoutText),
            textElement("DiscountPopText", keys::shoppingcart::DiscountPopText),
            integerElement("DiscountUnit", keys::shoppingcart::DiscountUnit),
            // Built-in encryption, Authorize.net key, preprocessing.
            booleanElement("BuiltInEncrypt", keys::shoppingcart::BuiltInEncrypt),
            textElement("BuiltInEncryptPassPhrase", keys::shoppingcart::BuiltInEncryptPassPhrase)
                .secret(),
            textElement("authPassword", keys::shoppingcart::authPassword).secret(),
            textElement("PreprocessingText", keys::shoppingcart::PreprocessingText)
                .secretInside(blankLoginPasswords),
            // Button theme and table colours.
            integerElement("CurrentTheme", keys::ButtonsForCart::CurrentTheme),
            booleanElement("ThemeStripe", keys::shoppingcart::ThemeStripe),
            colourElement("ThemeStripeColor1", keys::shoppingcart::ThemeStripeColor1),
            colourElement("ThemeStripeColor2", keys::shoppingcart::ThemeStripeColor2),
            booleanElement("FinalCheckoutPost", keys::shoppingcart::FinalCheckoutPost),
            booleanElement("ThemeBlankBG", keys::shoppingcart::ThemeBlankBG),
            colourElement("ThemeBlankBGColor", keys::shoppingcart::ThemeBlankBGColor),
            booleanElement("ThemeTotalBG", keys::shoppingcart::ThemeTotalBG),
            colourElement("ThemeTotalBGColor", keys::shoppingcart::ThemeTotalBGColor),
            booleanElement("WATERMARKBox", keys::shoppingcart::WATERMARKBox),
            booleanElement("FinalAlignleft", keys::shoppingcart::FinalAlignleft),
        });
    // Ten category slots, slot by slot.
    for (int slot = 0; slot < keys::shoppingcart::CategoryName.count(); ++slot) {
        // Slot 3 gives "(3)", which turns the three names below into CategoryName(3),
        // CategoryDesc(3) and CategoryOptions(3). Unlike the form texts, these names have no
        // ".value" ending, which is one reason appendIndexed is not simply given an empty job
        // here; the other is that it would group the rows by kind.
        const QString index = u'(' + QString::number(slot) + u')';
        // The loop's limit is taken from this table alone. CategoryDesc and CategoryOptions are
        // read with the same slot number, so they must have at least as many entries as
        // CategoryName; extend the three together.
        rows.push_back(textElement("CategoryName" + index, keys::shoppingcart::CategoryName[slot]));
        rows.push_back(textElement("CategoryDesc" + index, keys::shoppingcart::CategoryDesc[slot]));
        // Closes the slot's group of three, so the next row is the name of the following slot.
        // With ten slots the loop adds thirty rows, from CategoryName(0) to CategoryOptions(9).
        rows.push_back(
            textElement("CategoryOptions" + index, keys::shoppingcart::CategoryOptions[slot]));
    }
    // The last fixed block. The CreateHTMLOnly row is bound to Main2::htmlBox, not to the
    // shoppingcart key of the same name, and copyTextFilesOnly is attached with then() to bring
    // that second key into line. Dropping the then() would leave the copy unset by this row. Some
    // names here include a group prefix, as in "shoppingcart.GoogleID" or "prefs.Comments", and
    // others do not; the prefix is part of the name.
    rows.insert(
        rows.end(),
        {
            booleanElement("FinalClearCart", keys::shoppingcart::FinalClearCart),
            textElement("FinalClearCartURL", keys::shoppingcart::FinalClearCartURL),
            // Button images of the custom themes.
            textElement("ButtonViewCartURL", keys::ButtonsForCart::ButtonViewCartURL),
            textElement("ButtonCheckoutURL", keys::ButtonsForCart::ButtonCheckoutURL),
            textElement("ButtonSubmitURL", keys::ButtonsForCart::ButtonSubmitURL),
            textElement("ButtonDeleteURL", keys::ButtonsForCart::ButtonDeleteURL),
            textElement("ButtonEmptyCartURL", keys::ButtonsForCart::ButtonEmptyCartURL),
            textElement("ButtonViewIndexURL", keys::ButtonsForCart::ButtonViewIndexURL),
            textElement("ButtonViewAlbumURL", keys::ButtonsForCart::ButtonViewAlbumURL),
            textElement("ButtonNextPageURL", keys::ButtonsForCart::ButtonNextPageURL),
            textElement("ButtonPreviousPageURL", keys::ButtonsForCart::ButtonPreviousPageURL),
            textElement("ButtonEventHomeURL", keys::ButtonsForCart::ButtonEventHomeURL),
            textElement("ButtonAddToCartURL", keys::ButtonsForCart::ButtonAddToCartURL),
            textElement("ButtonChangeURL", keys::ButtonsForCart::ButtonChangeURL),
            booleanElement("CreateHTMLOnly", keys::Main2::htmlBox).then(copyTextFilesOnly),
            booleanElement("AuthorizeNetCurl", keys::shoppingcart::AuthorizeNetCurl),
            // The user's style sheet.
            pathElement("CSSPath", keys::shoppingcart::CSSPath),
            booleanElement("CSSbox", keys::shoppingcart::CSSbox),
            textElement("CSSURL", keys::shoppingcart::CSSURL),
            textElement("CSSstyles", keys::shoppingcart::CSSstyles),
            textElement("cssA", keys::shoppingcart::CssA),
            textElement("cssB", keys::shoppingcart::CssB),
            textElement("cssD", keys::shoppingcart::CssD),
            // Required-field alerts and the simple login.
            textElement("JSMessageToUser", keys::shoppingcart::JSMessageToUser),
            booleanElement("PHPlogin", keys::shoppingcart::PHPlogin),
            textElement("PHPloginPass", keys::shoppingcart::PHPloginPass).secret(),
            // Product images in pages and cart.
            booleanElement("UseImageasFileName", keys::shoppingcart::UseImageasFileName),
            booleanElement("ShowImageinCart", keys::shoppingcart::ShowImageinCart),
            textElement("ShowImageinCartURL", keys::shoppingcart::ShowImageinCartURL),
            booleanElement("ShowImageinCartAdvanced", keys::shoppingcart::ShowImageinCartAdvanced),
            booleanElement("ShowImageinCartBasic", keys::shoppingcart::ShowImageinCartBasic),
            // MySQL order insert.
            textElement("MYSQLhost", keys::shoppingcart::MYSQLhost),
            textElement("MYSQLdb", keys::shoppingcart::MYSQLdb),
            textElement("MYSQLuser", keys::shoppingcart::MYSQLuser).secret(),
            textElement("MYSQLpass", keys::shoppingcart::MYSQLpass).secret(),
            textElement("MYSQL_sql1", keys::shoppingcart::MYSQL_sql1),
            textElement("MYSQL_sql2", keys::shoppingcart::MYSQL_sql2),
            booleanElement("MYSQL", keys::shoppingcart::MYSQL),
            // Minimum order.
            booleanElement("MinOrder", keys::shoppingcart::MinOrder),
            textElement("MinOrderLimit", keys::shoppingcart::MinOrderLimit),
            textElement("minOrderText", keys::shoppingcart::minOrderText),
            // E-mail a friend.
            booleanElement("EAF", keys::shoppingcart::EAF),
            textElement("EAFmsgA", keys::shoppingcart::EAFmsgA),
            textElement("EAFmsgb", keys::shoppingcart::EAFmsgB),
            textElement("EAFmsgC", keys::shoppingcart::EAFmsgC),
            textElement("EAFrecName", keys::shoppingcart::EAFrecName),
            textElement("EAFrecEmail", keys::shoppingcart::EAFrecEmail),
            textElement("EAFyourName", keys::shoppingcart::EAFyourName),
            textElement("EAFyourEmail", keys::shoppingcart::EAFyourEmail),
            textElement("EAFpersonalMsg", keys::shoppingcart::EAFpersonalMsg),
            booleanElement("EAFbcc", keys::shoppingcart::EAFbcc),
            textElement("EAFsendButton", keys::shoppingcart::EAFsendButton),
            textElement("EAFbccEmail", keys::shoppingcart::EAFbccEmail),
            textElement("EAFfromEmail", keys::shoppingcart::EAFfromEmail),
            textElement("EAFsubjectEmail", keys::shoppingcart::EAFsubjectEmail),
            booleanElement("WatermarkFullsize", keys::shoppingcart::WatermarkFullsize),
            booleanElement("PreprocessingNotCart", keys::shoppingcart::PreprocessingNotCart),
            booleanElement("PayPalAlt2", keys::shoppingcart::PayPalAlt2),
            booleanElement("FrameImage", keys::shoppingcart::FrameImage),
            integerElement("FrameImageType", keys::shoppingcart::FrameImageType),
            // 2Checkout.
            textElement("check2Login", keys::shoppingcart::check2Login).secret(),
            textElement("check2CustID", keys::shoppingcart::check2CustID),
            textElement("check2Desc", keys::shoppingcart::check2Desc),
            textElement("check2InVoice", keys::shoppingcart::check2InVoice),
            booleanElement("check2debug", keys::shoppingcart::check2debug),
            booleanElement("check2CheckBox", keys::shoppingcart::check2CheckBox),
            booleanElement("check2Curl", keys::shoppingcart::check2Curl),
            booleanElement("emailasattachment", keys::shoppingcart::emailasattachment),
            integerElement("imageQuality", keys::shoppingcart::imageQuality),
            // Cart table and options.
            textElement("ShoppingcartBackend.DeleteTitle", keys::ShoppingcartBackend::DeleteTitle),
            // The same heading as "TextShipCost": a file that differs keeps the later one.
            textElement("textshipCost", keys::shoppingcart::TextShipCost),
            booleanElement("prefs.Comments", keys::prefs::Comments),
            textElement("shoppingcart.CommentsText", keys::shoppingcart::CommentsText),
            booleanElement("shoppingcart.SingleOptionPulldown",
                           keys::shoppingcart::SingleOptionPulldown),
            booleanElement("ECHOauthCheckBox", keys::shoppingcart::ECHOauthCheckBox),
            booleanElement("ordernum", keys::shoppingcart::ordernum),
            // Google Checkout.
            booleanElement("shoppingcart.bevelGoogle", keys::shoppingcart::bevelGoogle),
            booleanElement("shoppingcart.bevelGoogle2", keys::shoppingcart::BevelGoogle2),
            booleanElement("shoppingcart.googlesandbox", keys::shoppingcart::googlesandbox),
            textElement("shoppingcart.GoogleID", keys::shoppingcart::GoogleID),
            textElement("shoppingcart.googleKey", keys::shoppingcart::GoogleKey).secret(),
            // Discounts, three tiers.
            booleanElement("DiscountType3", keys::shoppingcart::DiscountType3),
            textElement("Discountstart1", keys::shoppingcart::discountstart1),
            textElement("DiscountLevel1", keys::shoppingcart::DiscountLevel1),
            textElement("Discountstart2", keys::shoppingcart::discountstart2),
            textElement("DiscountLevel2", keys::shoppingcart::DiscountLevel2),
            textElement("Discountstart3", keys::shoppingcart::discountstart3),
            textElement("DiscountLevel3", keys::shoppingcart::DiscountLevel3),
            integerElement("DiscountUnit1", keys::shoppingcart::DiscountUnit1),
            integerElement("DiscountUnit2", keys::shoppingcart::DiscountUnit2),
            integerElement("DiscountUnit3", keys::shoppingcart::DiscountUnit3),
            // Product descriptions.
            booleanElement("descriptionAlignText",
                           keys::ShoppingcartFrontEnd::descriptionAlignText),
            booleanElement("DescriptionHide", keys::shoppingcart::DescriptionHide),
            // PayPal Pro.
            booleanElement("bevelPaypalPro", keys::shoppingcart::bevelPaypalPro),
            textElement("PaypalPro_apiuser", keys::shoppingcart::PaypalPro_apiuser).secret(),
            textElement("PaypalPro_password", keys::shoppingcart::PaypalPro_password).secret(),
            textElement("PaypalPro_signature", keys::shoppingcart::PaypalPro_signature).secret(),
            // Coupons.
            booleanElement("CouponsEnabled", keys::shoppingcart::CouponsEnabled),
            textElement("CouponsButtontext", keys::shoppingcart::CouponsButtontext),
            textElement("couponsPath", keys::shoppingcart::couponsPath),
            textElement("CouponsText", keys::shoppingcart::CouponsText),
            booleanElement("showdescriptionaslink", keys::shoppingcart::showdescriptionaslink),
        });
    // Ours after the part's own elements, so that their places hold: the
    // elements the catalogue's rows name.
    const std::vector<ElementSpec> own = rowElements(ElementPart::Cart);
    // The contributed rows are copied from a separate vector, so growth of rows during the insert
    // cannot invalidate the range being read. If the catalogue names nothing for the cart part,
    // the range is empty and the list stays as it was.
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

} // namespace

// Gives out one shared, read-only table. Building is put off until the first call, so the key
// tables and the catalogue are not consulted before someone needs the result.
const ElementTable& cartElements() {
    // A static local is initialised once, even if several threads arrive together; the others wait
    // for the first. If building throws, the next call tries again. The catalogue's rows are taken
    // at this moment, so the table keeps what rowElements returned then.
    static const ElementTable table(buildCartRows());
    // The reference stays valid after the call because the table is static, so a caller can hold
    // on to it without making a copy.
    return table;
}

} // namespace merxly::settings
