#include "settings/cart_elements.h"

#include "settings/web_copy.h"

namespace merxly {
namespace {

// The project window's check box is the setting; the property is its copy
// for the image writers.
void copyTextFilesOnly(Settings& settings, const QString&) {
    settings.setFlag(QStringLiteral("shoppingcart.CreateHTMLOnly"),
                     settings.flag(QStringLiteral("Main2.htmlBox")));
}

void appendIndexed(std::vector<ElementSpec>& rows, const QString& prefix, const QString& suffix,
                   const QString& property, int count) {
    for (int index = 0; index < count; ++index) {
        rows.push_back(textElement(prefix + QString::number(index) + suffix,
                                   Settings::indexed(property, index)));
    }
}

std::vector<ElementSpec> buildRows() {
    std::vector<ElementSpec> rows{
        // Payment gateway: Verisign Payflow.
        textElement("VeriAddress", "shoppingcart.VeriAddress"),
        textElement("VeriLogin", "shoppingcart.VeriLogin").secret(),
        textElement("VeriPartner", "shoppingcart.veriPartner"),
        textElement("VeriPass", "shoppingcart.VeriPass").secret(),
        textElement("Veriport", "shoppingcart.VeriPort"),
        booleanElement("VerPro", "shoppingcart.VerPro"),
        // Checkout: card text, processing fee, shipping table captions.
        textElement("CCPassText", "shoppingcart.CCPassText"),
        booleanElement("ProcessFee", "shoppingcart.ProcessFee"),
        textElement("ProcessFeeAmt", "shoppingcart.ProcessFeeAmt"),
        textElement("ProcessFeeText", "shoppingcart.ProcessFeeText"),
        textElement("TextShipType", "shoppingcart.TextShipType"),
        textElement("TextShipCost", "shoppingcart.TextShipCost"),
        textElement("TextShipQuantity", "shoppingcart.TextShipQuantity"),
        textElement("TextShipSelect", "shoppingcart.TextShipSelect"),
        // Order e-mail encryption.
        booleanElement("PHPSecure", "shoppingcart.PHPSecure"),
        booleanElement("PGP", "shoppingcart.PGP"),
        textElement("PGPPath", "shoppingcart.PGPPath"),
        textElement("PGPphpPath", "shoppingcart.PGPphpPath"),
        textElement("PGPUser", "shoppingcart.PGPUser"),
        textElement("PGPTempPath", "shoppingcart.PGPTempPath"),
        // Checkout form headings.
        textElement("BIHeadText", "shoppingcart.BIHeadText"),
        textElement("SIHeadtext", "shoppingcart.SIHeadtext"),
        textElement("BIccnText", "shoppingcart.biccnText"),
        textElement("BICCeText", "shoppingcart.BIcceText"),
        textElement("BIpmText", "shoppingcart.biPMText"),
        textElement("BIptText", "shoppingcart.BIptText"),
        // PayPal.
        textElement("PayCurrency", "shoppingcart.PayCurrency"),
        booleanElement("PayPal2", "shoppingcart.PayPal2"),
        // Order e-mail texts.
        booleanElement("clientprint", "shoppingcart.clientPrint"),
        textElement("clientprintText", "shoppingcart.ClientPrintText"),
        booleanElement("cartProductID", "shoppingcart.CartProductID"),
        textElement("PHPProcess1Text", "shoppingcart.PHPProcess1Text"),
        textElement("PHPProcess2Text", "shoppingcart.PHPProcess2Text"),
        textElement("PHPProcess3Text", "shoppingcart.PHPProcess3Text"),
        textElement("PHPProcess4Text", "shoppingcart.PHPProcess4Text"),
        textElement("PHPProcess5Text", "shoppingcart.PHPProcess5Text"),
        textElement("PHPProcess6Text", "shoppingcart.PHPProcess6Text"),
        textElement("PHPProcess7Text", "shoppingcart.PHPProcess7Text"),
        textElement("PHPProcessBodyText", "shoppingcart.PHPProcessBodyText"),
        textElement("PHPProcessBody1Text", "shoppingcart.PHPProcessBody1Text"),
    };
    appendIndexed(rows, "BiText(", ").value", "shoppingcart.BIText", 20);
    appendIndexed(rows, "SiText(", ").value", "shoppingcart.SIText", 10);
    rows.insert(rows.end(),
                {
                    booleanElement("fromclient", "shoppingcart.FromClient"),
                    textElement("CURLPath", "shoppingcart.CURLPath"),
                    textElement("PHPProcessBodyfailText", "shoppingcart.PHPProcessBodyfailText"),
                    booleanElement("finalCheckout", "shoppingcart.finalCheckout"),
                    textElement("finalURL", "shoppingcart.finalURL"),
                    booleanElement("someShip2", "shoppingcart.SomeShip2"),
                    // Cart cookie and main index switches.
                    textElement("CookieName", "shoppingcart.CookieName"),
                    textElement("CookiePath", "shoppingcart.CookiePath"),
                    booleanElement("EventAboveAlsoBox", "shoppingcart.EventAboveAlsoBox"),
                    booleanElement("eventBelowAlsoBox", "shoppingcart.EventBelowAlsoBox"),
                    booleanElement("EventaBoveHTMLBox", "shoppingcart.EventAboveHTMLBox"),
                    booleanElement("eventBelowHTMLBox", "shoppingcart.EventBelowHTMLBox"),
                    textElement("SalesExemptDefaultValue", "shoppingcart.SalesExemptDefaultValue"),
                    booleanElement("AuthCheckBox", "shoppingcart.AuthCheckBox"),
                    booleanElement("ProductTableBorder", "shoppingcart.ProductTableBorder"),
                    // Discounts, one level.
                    booleanElement("Discount", "shoppingcart.Discount"),
                    booleanElement("DiscountType1", "shoppingcart.DiscountType1"),
                    booleanElement("DiscountType2", "shoppingcart.DiscountType2"),
                    textElement("Discountstart", "shoppingcart.Discountstart"),
                    textElement("DiscountLevel", "shoppingcart.DiscountLevel"),
                    textElement("DiscountCheckoutText", "shoppingcart.DiscountCheckoutText"),
                    textElement("DiscountPopText", "shoppingcart.DiscountPopText"),
                    integerElement("DiscountUnit", "shoppingcart.DiscountUnit"),
                    // Built-in encryption, Authorize.net key, preprocessing.
                    booleanElement("BuiltInEncrypt", "shoppingcart.BuiltInEncrypt"),
                    textElement("BuiltInEncryptPassPhrase", "shoppingcart.BuiltInEncryptPassPhrase")
                        .secret(),
                    textElement("authPassword", "shoppingcart.authPassword").secret(),
                    textElement("PreprocessingText", "shoppingcart.PreprocessingText")
                        .secretInside(blankLoginPasswords),
                    // Button theme and table colours.
                    integerElement("CurrentTheme", "ButtonsForCart.CurrentTheme"),
                    booleanElement("ThemeStripe", "shoppingcart.ThemeStripe"),
                    colourElement("ThemeStripeColor1", "shoppingcart.ThemeStripeColor1"),
                    colourElement("ThemeStripeColor2", "shoppingcart.ThemeStripeColor2"),
                    booleanElement("FinalCheckoutPost", "shoppingcart.FinalCheckoutPost"),
                    booleanElement("ThemeBlankBG", "shoppingcart.ThemeBlankBG"),
                    colourElement("ThemeBlankBGColor", "shoppingcart.ThemeBlankBGColor"),
                    booleanElement("ThemeTotalBG", "shoppingcart.ThemeTotalBG"),
                    colourElement("ThemeTotalBGColor", "shoppingcart.ThemeTotalBGColor"),
                    booleanElement("WATERMARKBox", "shoppingcart.WATERMARKBox"),
                    booleanElement("FinalAlignleft", "shoppingcart.FinalAlignleft"),
                });
    // Ten category slots, slot by slot.
    for (int slot = 0; slot < 10; ++slot) {
        const QString index = QString::number(slot);
        for (const char* field : {"CategoryName", "CategoryDesc", "CategoryOptions"}) {
            const QString name = QLatin1String(field);
            rows.push_back(textElement(name + u'(' + index + u')',
                                       Settings::indexed("shoppingcart." + name, slot)));
        }
    }
    rows.insert(
        rows.end(),
        {
            booleanElement("FinalClearCart", "shoppingcart.FinalClearCart"),
            textElement("FinalClearCartURL", "shoppingcart.FinalClearCartURL"),
            // Button images of the custom themes.
            textElement("ButtonViewCartURL", "ButtonsForCart.ButtonViewCartURL"),
            textElement("ButtonCheckoutURL", "ButtonsForCart.ButtonCheckoutURL"),
            textElement("ButtonSubmitURL", "ButtonsForCart.ButtonSubmitURL"),
            textElement("ButtonDeleteURL", "ButtonsForCart.ButtonDeleteURL"),
            textElement("ButtonEmptyCartURL", "ButtonsForCart.ButtonEmptyCartURL"),
            textElement("ButtonViewIndexURL", "ButtonsForCart.ButtonViewIndexURL"),
            textElement("ButtonViewAlbumURL", "ButtonsForCart.ButtonViewAlbumURL"),
            textElement("ButtonNextPageURL", "ButtonsForCart.ButtonNextPageURL"),
            textElement("ButtonPreviousPageURL", "ButtonsForCart.ButtonPreviousPageURL"),
            textElement("ButtonEventHomeURL", "ButtonsForCart.ButtonEventHomeURL"),
            textElement("ButtonAddToCartURL", "ButtonsForCart.ButtonAddToCartURL"),
            textElement("ButtonChangeURL", "ButtonsForCart.ButtonChangeURL"),
            booleanElement("CreateHTMLOnly", "Main2.htmlBox").then(copyTextFilesOnly),
            booleanElement("AuthorizeNetCurl", "shoppingcart.AuthorizeNetCurl"),
            // The user's style sheet.
            pathElement("CSSPath", "shoppingcart.CSSPath"),
            booleanElement("CSSbox", "shoppingcart.CSSbox"),
            textElement("CSSURL", "shoppingcart.CSSURL"),
            textElement("CSSstyles", "shoppingcart.CSSstyles"),
            textElement("cssA", "shoppingcart.CssA"),
            textElement("cssB", "shoppingcart.CssB"),
            textElement("cssD", "shoppingcart.CssD"),
            // Required-field alerts and the simple login.
            textElement("JSMessageToUser", "shoppingcart.JSMessageToUser"),
            booleanElement("PHPlogin", "shoppingcart.PHPlogin"),
            textElement("PHPloginPass", "shoppingcart.PHPloginPass").secret(),
            // Product images in pages and cart.
            booleanElement("UseImageasFileName", "shoppingcart.UseImageasFileName"),
            booleanElement("ShowImageinCart", "shoppingcart.ShowImageinCart"),
            textElement("ShowImageinCartURL", "shoppingcart.ShowImageinCartURL"),
            booleanElement("ShowImageinCartAdvanced", "shoppingcart.ShowImageinCartAdvanced"),
            booleanElement("ShowImageinCartBasic", "shoppingcart.ShowImageinCartBasic"),
            // MySQL order insert.
            textElement("MYSQLhost", "shoppingcart.MYSQLhost"),
            textElement("MYSQLdb", "shoppingcart.MYSQLdb"),
            textElement("MYSQLuser", "shoppingcart.MYSQLuser").secret(),
            textElement("MYSQLpass", "shoppingcart.MYSQLpass").secret(),
            textElement("MYSQL_sql1", "shoppingcart.MYSQL_sql1"),
            textElement("MYSQL_sql2", "shoppingcart.MYSQL_sql2"),
            booleanElement("MYSQL", "shoppingcart.MYSQL"),
            // Minimum order.
            booleanElement("MinOrder", "shoppingcart.MinOrder"),
            textElement("MinOrderLimit", "shoppingcart.MinOrderLimit"),
            textElement("minOrderText", "shoppingcart.minOrderText"),
            // E-mail a friend.
            booleanElement("EAF", "shoppingcart.EAF"),
            textElement("EAFmsgA", "shoppingcart.EAFmsgA"),
            textElement("EAFmsgb", "shoppingcart.EAFmsgB"),
            textElement("EAFmsgC", "shoppingcart.EAFmsgC"),
            textElement("EAFrecName", "shoppingcart.EAFrecName"),
            textElement("EAFrecEmail", "shoppingcart.EAFrecEmail"),
            textElement("EAFyourName", "shoppingcart.EAFyourName"),
            textElement("EAFyourEmail", "shoppingcart.EAFyourEmail"),
            textElement("EAFpersonalMsg", "shoppingcart.EAFpersonalMsg"),
            booleanElement("EAFbcc", "shoppingcart.EAFbcc"),
            textElement("EAFsendButton", "shoppingcart.EAFsendButton"),
            textElement("EAFbccEmail", "shoppingcart.EAFbccEmail"),
            textElement("EAFfromEmail", "shoppingcart.EAFfromEmail"),
            textElement("EAFsubjectEmail", "shoppingcart.EAFsubjectEmail"),
            booleanElement("WatermarkFullsize", "shoppingcart.WatermarkFullsize"),
            booleanElement("PreprocessingNotCart", "shoppingcart.PreprocessingNotCart"),
            booleanElement("PayPalAlt2", "shoppingcart.PayPalAlt2"),
            booleanElement("FrameImage", "shoppingcart.FrameImage"),
            integerElement("FrameImageType", "shoppingcart.FrameImageType"),
            // 2Checkout.
            textElement("check2Login", "shoppingcart.check2Login").secret(),
            textElement("check2CustID", "shoppingcart.check2CustID"),
            textElement("check2Desc", "shoppingcart.check2Desc"),
            textElement("check2InVoice", "shoppingcart.check2InVoice"),
            booleanElement("check2debug", "shoppingcart.check2debug"),
            booleanElement("check2CheckBox", "shoppingcart.check2CheckBox"),
            booleanElement("check2Curl", "shoppingcart.check2Curl"),
            booleanElement("emailasattachment", "shoppingcart.emailasattachment"),
            integerElement("imageQuality", "shoppingcart.imageQuality"),
            // Cart table and options.
            textElement("ShoppingcartBackend.DeleteTitle", "ShoppingcartBackend.DeleteTitle"),
            // The same heading as "TextShipCost": a file that differs keeps the later one.
            textElement("textshipCost", "shoppingcart.TextShipCost"),
            booleanElement("prefs.Comments", "prefs.Comments"),
            textElement("shoppingcart.CommentsText", "shoppingcart.CommentsText"),
            booleanElement("shoppingcart.SingleOptionPulldown",
                           "shoppingcart.SingleOptionPulldown"),
            booleanElement("ECHOauthCheckBox", "shoppingcart.ECHOauthCheckBox"),
            booleanElement("ordernum", "shoppingcart.ordernum"),
            // Google Checkout.
            booleanElement("shoppingcart.bevelGoogle", "shoppingcart.bevelGoogle"),
            booleanElement("shoppingcart.bevelGoogle2", "shoppingcart.BevelGoogle2"),
            booleanElement("shoppingcart.googlesandbox", "shoppingcart.googlesandbox"),
            textElement("shoppingcart.GoogleID", "shoppingcart.GoogleID"),
            textElement("shoppingcart.googleKey", "shoppingcart.GoogleKey").secret(),
            // Discounts, three tiers.
            booleanElement("DiscountType3", "shoppingcart.DiscountType3"),
            textElement("Discountstart1", "shoppingcart.discountstart1"),
            textElement("DiscountLevel1", "shoppingcart.DiscountLevel1"),
            textElement("Discountstart2", "shoppingcart.discountstart2"),
            textElement("DiscountLevel2", "shoppingcart.DiscountLevel2"),
            textElement("Discountstart3", "shoppingcart.discountstart3"),
            textElement("DiscountLevel3", "shoppingcart.DiscountLevel3"),
            integerElement("DiscountUnit1", "shoppingcart.DiscountUnit1"),
            integerElement("DiscountUnit2", "shoppingcart.DiscountUnit2"),
            integerElement("DiscountUnit3", "shoppingcart.DiscountUnit3"),
            // Product descriptions.
            booleanElement("descriptionAlignText", "ShoppingcartFrontEnd.descriptionAlignText"),
            booleanElement("DescriptionHide", "shoppingcart.DescriptionHide"),
            // PayPal Pro.
            booleanElement("bevelPaypalPro", "shoppingcart.bevelPaypalPro"),
            textElement("PaypalPro_apiuser", "shoppingcart.PaypalPro_apiuser").secret(),
            textElement("PaypalPro_password", "shoppingcart.PaypalPro_password").secret(),
            textElement("PaypalPro_signature", "shoppingcart.PaypalPro_signature").secret(),
            // Coupons.
            booleanElement("CouponsEnabled", "shoppingcart.CouponsEnabled"),
            textElement("CouponsButtontext", "shoppingcart.CouponsButtontext"),
            textElement("couponsPath", "shoppingcart.couponsPath"),
            textElement("CouponsText", "shoppingcart.CouponsText"),
            booleanElement("showdescriptionaslink", "shoppingcart.showdescriptionaslink"),
        });
    return rows;
}

} // namespace

const ElementTable& cartElements() {
    static const ElementTable table(buildRows());
    return table;
}

const std::vector<PropertyDecl>& cartProperties() {
    static const std::vector<PropertyDecl> properties{
        {"shoppingcart.CancelEverything", SettingType::Boolean},
        // The copy of the project window's text-files-only box.
        {"shoppingcart.CreateHTMLOnly", SettingType::Boolean},
        // The two pieces of the simple-login page, never saved.
        {"shoppingcart.PHPLoginText1", SettingType::Text},
        {"shoppingcart.PHPLoginText2", SettingType::Text},
        {"shoppingcart.MYSQL_sql3", SettingType::Text},
        {"ShoppingcartBackend.ShowNumberOfItemsInCart", SettingType::Boolean},
        {"ShoppingcartBackend.ShowNumberOfItemsInCarttext", SettingType::Text},
    };
    return properties;
}

} // namespace merxly
