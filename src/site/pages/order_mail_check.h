#pragma once

#include "settings/order_method_fwd.h"
#include "settings/settings.h"

#include <QStringList>

namespace merxly::site::pages {

// The order method whose settings window completes its order e-mail
// settings; its row names the window (settings/order_methods.h).
using OrderMailWindow = settings::OrderMethod;

// Checks that the chosen order method that mails the order (ASP or PHP
// e-mail, or a payment gateway that mails through the PHP e-mail settings:
// Authorize.net, Payflow, 2Checkout, Echo) has its To, From and Subject
// settings, showing one message for each that is missing, and that Payflow
// Link has the address its orders are posted to.
// Returns the window in which the user completes them, or None when nothing
// is missing (or no order method is chosen).
OrderMailWindow CheckSubProcesses(const settings::Settings& settings);

// What the chosen settings let the published shop not do, one warning each:
// card fields on an order form whose mail is not sealed with GnuPG (the mail
// then carries only the last four digits, so those orders cannot be used to
// charge cards), e-mail-a-friend without its From address.
QStringList orderSafetyWarnings(const settings::Settings& settings);

// The same warnings, each with the values of the settings that decide it:
// a warning the user has seen need not come again until its basis changes.
// The card warning names where to change it.
struct OrderSafetyWarning {
    QString text;
    QString basis;
};
QList<OrderSafetyWarning> orderSafetyWarningsWithBasis(const settings::Settings& settings);

} // namespace merxly::site::pages
