/*
 * Copies the values the order scripts need out of the project settings, the cart table and the
 * page frame into one plain struct. The order method is read first, because the gateway choice at
 * the very end depends on it. The small predicates then answer from the filled struct: one scans
 * the payment flags, two look up the method's row in the order method table, and one compares the
 * method directly.
 */
#include "site/scripts/order_settings.h"

#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/methods/php_print.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/title_colour.h"
#include "settings/order_methods.h"
#include "site/pages/cart_table.h"
#include "site/pages/publish_preparation.h"
#include "site/pages/shopper_text.h"

using merxly::settings::Settings;

namespace merxly::site::scripts {

// Looks at BI[10] to BI[17] and stops at the first one set. The flags outside that range don't
// count: with only BI[9] or BI[18] set the answer is still false.
bool OrderScriptSettings::paymentOffered() const {
    for (int k = 10; k <= 17; ++k) {
        if (BI[k])
            return true;
    }
    return false;
}

// Taken from the method's table row and not from the chosen gateway, so the answer depends on the
// method alone.
bool OrderScriptSettings::chargedByGateway() const {
    return settings::orderMethodRow(method).chargesCard;
}

bool OrderScriptSettings::approvalTested() const {
    return settings::orderMethodRow(method).approvalTested;
}

// The frame has to be complete before this call, since its pieces are taken over as they stand;
// neither argument is changed.
OrderScriptSettings readOrderScriptSettings(const Settings& s, const pages::PageFrame& frame) {
    // Values the cart table carries, such as the cookie name and the total text, are taken from it
    // and not read again by key, so the scripts use what the table's other readers get.
    const pages::CartTable cart = pages::readCartTable(s);
    namespace p = keys::prefs;
    namespace c = keys::shoppingcart;
    OrderScriptSettings o;
    o.method = settings::orderMethod(s);

    o.PHPrefresh = s.get(p::PHPrefresh);
    o.FinalClearCart = cart.finalClearCart;
    o.FinalClearCartURL = cart.finalClearCartUrl;
    o.TypePop = s.get(p::TypePop);
    o.FileIndexName = s.get(p::FileIndexName);
    o.AfileIndexName = s.get(p::AfileIndexName);
    // Holds the result of pageSuffix, not the raw setting, so users of the struct needn't convert
    // it again.
    o.filesuffix = pages::pageSuffix(s.get(p::filesuffix));
    o.PHPProcessBodyText = s.get(c::PHPProcessBodyText);
    o.PHPProcessBody1Text = s.get(c::PHPProcessBody1Text);
    o.PHPProcessBodyfailText = s.get(c::PHPProcessBodyfailText);
    o.CookieName = cart.cookieName;
    o.CookiePath = cart.cookiePath;
    o.thumbnailBase = pages::cartThumbnailBase(s);

    o.PreprocessingText = frame.preprocessing;
    o.titlefield = s.get(p::titlefield);
    o.headHTML = frame.head;
    // The thank-you page starts no cart, so it takes the body tag of the
    // pages without cart start-up, as the cart pages written before it do.
    o.bodyField = frame.noJsBodyTag(0);
    o.body1 = frame.pieces.body1;
    o.body2 = frame.pieces.body2;
    o.body3 = frame.pieces.body3;
    o.body4 = frame.pieces.body4;
    o.body5 = frame.pieces.body5;
    o.body6 = frame.pieces.body6;
    o.body7 = frame.pieces.body7;
    o.hbody = frame.wrappers.aboveOpen;
    o.hbodyend = frame.wrappers.aboveClose;
    o.fbody = frame.wrappers.belowOpen;
    o.fbodyend = frame.wrappers.belowClose;
    o.create = frame.logoBar(0);
    o.CustomTemplate = frame.customTemplate;

    o.ordernum = s.get(c::ordernum);
    o.Comments = cart.comments;
    o.CommentsBox = s.get(p::CommentsBox);
    o.CartProductID = cart.productId;
    o.PHPProcessText[1] = s.get(c::PHPProcess1Text);
    o.PHPProcessText[2] = s.get(c::PHPProcess2Text);
    o.PHPProcessText[3] = s.get(c::PHPProcess3Text);
    o.PHPProcessText[4] = s.get(c::PHPProcess4Text);
    o.PHPProcessText[5] = s.get(c::PHPProcess5Text);
    o.PHPProcessText[6] = s.get(c::PHPProcess6Text);
    o.PHPProcessText[7] = s.get(c::PHPProcess7Text);
    o.ClientEmailHeader = s.get(p::ClientEmailHeader);
    o.ClientEmailFooter = s.get(p::ClientEmailFooter);
    // NoShip alone turns these lines off, and any of the four other flags turns them on again.
    // NoShip with oneship gives true, NoShip with none of the four gives false, and without NoShip
    // the result is true whatever the rest say.
    o.shippingLines = !s.get(p::NoShip) || s.get(p::indship) || s.get(p::oneship) ||
                      s.get(p::SomeShip) || s.get(c::SomeShip2);
    o.TextShipType = s.get(c::TextShipType);
    o.TextShipTotal = cart.shipTotalText;
    o.SalesTitle = s.get(p::SalesTitle);
    o.ProcessFeeText = cart.feeText;
    o.TextTotal = cart.totalText;
    o.SalesBox = s.get(p::SalesBox);
    o.ProcessFee = s.get(c::ProcessFee);
    // The inclusive bound fills the nine entries, 0 to 8, of both arrays. The index isn't checked,
    // so a higher bound needs larger arrays first.
    for (int i = 0; i <= 8; ++i) {
        o.SI[i] = s.get(p::SI[i]);
        o.SIText[i] = s.get(c::SIText[i]);
    }
    o.SIHeadtext = s.get(c::SIHeadtext);
    o.SISameBI = s.get(p::SISameBI);
    o.SISameBIText = s.get(c::SISameBIText);
    // Fills all twenty entries; paymentOffered later relies on 10 to 17 of them.
    for (int i = 0; i < 20; ++i) {
        o.BI[i] = s.get(p::BI[i]);
        o.BIText[i] = s.get(c::BIText[i]);
    }
    o.BIHeadText = s.get(c::BIHeadText);
    o.biPMText = s.get(c::biPMText);
    o.biccnText = s.get(c::biccnText);
    o.BIcceText = s.get(c::BIcceText);

    o.phpfrom = s.get(p::phpfrom);
    o.phpto = s.get(p::phpto);
    o.phpsubject = s.get(p::phpsubject);
    o.FromClient = s.get(c::FromClient);
    o.emailasattachment = s.get(c::emailasattachment);
    o.ClientEmail = s.get(p::ClientEmail);
    o.phpPrint_Unix = s.get(p::phpPrint_Unix);
    o.aspFrom = s.get(p::aspFrom);
    o.aspTo = s.get(p::aspTo);
    o.aspSubject = s.get(p::aspSubject);
    o.ASPRefresh = s.get(p::ASPRefresh);

    o.PHPSecure = s.get(c::PHPSecure);
    o.BuiltInEncrypt = s.get(c::BuiltInEncrypt);
    o.PGP = s.get(c::PGP);
    o.BuiltInEncryptPassPhrase = s.get(c::BuiltInEncryptPassPhrase);
    o.PGPPath = s.get(c::PGPPath);
    o.PGPUser = s.get(c::PGPUser);
    o.PGPphpPath = s.get(c::PGPphpPath);
    o.PGPTempPath = s.get(c::PGPTempPath);

    o.MYSQL = s.get(c::MYSQL);
    o.MYSQLhost = s.get(c::MYSQLhost);
    o.MYSQLdb = s.get(c::MYSQLdb);
    o.MYSQLuser = s.get(c::MYSQLuser);
    o.MYSQLpass = s.get(c::MYSQLpass);
    // Needs o.method as set at the top; any earlier it would choose for the default method.
    o.gateway = gateways::chooseGateway(s, o.method);
    return o;
}

bool OrderScriptSettings::printMode() const {
    return method == settings::methods::PHPPrint;
}

} // namespace merxly::site::scripts
