#pragma once

#include "settings/settings.h"

#include <QtGlobal>
#include <vector>

namespace merxly::settings {

// How a shop takes its orders. Payflow is one choice for the user and two
// methods for the site: the Pro and the Link gateway write different scripts.
enum class OrderMethod {
    None,
    PayPal,
    ASPEmail,
    PHPEmail,
    PHPPrint,
    Echo,
    AuthorizeNet,
    Formmail,
    PayflowPro,
    PayflowLink,
    TwoCheckout,
    Google,
    PayPalPro,
};

// Where the order form posts the order.
enum class FormTarget { None, AspEmail, PhpScript, FormMail, PayPalPro };

// Which order e-mail settings the method mails the order through.
enum class OrderMail { None, Asp, Php };

struct OrderMethodRow {
    OrderMethod id;
    qint32 number;     // prefs.SelectedProcessType
    Key<bool> flag;    // on while the method is chosen
    int payflowPro;    // -1 any; 0 or 1: shoppingcart.VerPro must be that
    int precedence;    // when loaded flags leave several on, the lowest wins; 0 never
    const char* radio; // the site options window's radio button, null when shared
    const char* caption;
    const char* configure; // the button that opens the method's settings window
    const char* window;    // the method's settings window
    FormTarget target;
    OrderMail mail;
    bool chargesCard; // a gateway charges the card before the order is mailed
    // The thank-you page shows the order only when the gateway's reply says
    // approved.
    bool approvalTested;
    // The radio's cell in the site options window: 0 beside the heading,
    // then 1, 2, ... down the columns, four to a column; -1 without a radio.
    int place;
};

// One row per method, in the order of their numbers. A card gateway is its
// row here, its builder file in site/scripts/gateways/ (which registers
// itself), its texts and its settings dialog (which registers itself too).
const std::vector<OrderMethodRow>& orderMethodRows();

const OrderMethodRow& orderMethodRow(OrderMethod method);

// The method the settings choose.
OrderMethod orderMethod(const Settings& settings);

} // namespace merxly::settings
