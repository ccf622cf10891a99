#pragma once

#include "settings/order_method_fwd.h"
#include "settings/settings.h"

#include <QtGlobal>
#include <vector>

namespace merxly::settings {

// Where the order form posts the order.
enum class FormTarget { None, AspEmail, PhpScript, FormMail, PayPalPro };

// Which order e-mail settings the method mails the order through.
enum class OrderMail { None, Asp, Php };

// A row names its fields (in its method's header, see settings/keys/rows.h);
// those it leaves out keep these values.
struct OrderMethodRow {
    OrderMethod id{};
    qint32 number = 0;   // prefs.SelectedProcessType
    Key<bool> flag;      // on while the method is chosen
    int payflowPro = -1; // -1 any; 0 or 1: shoppingcart.VerPro must be that
    // When loaded flags leave several on, the lowest wins; 0 never. The order
    // is the one in which the checkout form has always looked for the method:
    // a project file may switch on the print and ECHO flags beside the chosen
    // method.
    int precedence = 0;
    const char* radio = nullptr; // the site options window's radio button, null when shared
    const char* caption = "";
    const char* configure = nullptr; // the button that opens the method's settings window
    const char* window = nullptr;    // the method's settings window
    FormTarget target = FormTarget::None;
    OrderMail mail = OrderMail::None;
    bool chargesCard = false; // a gateway charges the card before the order is mailed
    // The thank-you page shows the order only when the gateway's reply says
    // approved.
    bool approvalTested = false;
    // The radio's cell in the site options window: 0 beside the heading,
    // then 1, 2, ... down the columns, four to a column; -1 without a radio.
    int place = -1;
};

// One row per method, in the order of their numbers. A card gateway is its
// header under settings/keys/methods/ (its settings and its row, which the
// build lists in settings/keys/methods.h), its builder file in
// site/scripts/gateways/ (which registers itself), its texts and its
// settings dialog (which registers itself too).
const std::vector<OrderMethodRow>& orderMethodRows();

const OrderMethodRow& orderMethodRow(OrderMethod method);

// The method the settings choose.
OrderMethod orderMethod(const Settings& settings);

} // namespace merxly::settings
