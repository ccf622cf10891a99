// Every order method's own settings, one header each under methods/, in the
// catalogue's order: for the few files that go through all methods (the
// catalogue, the order-method table). Others include the method headers
// whose keys they read. A new method's header is added at the end.
//
// No include guard: settings/catalogue.cpp takes the rows anew (see
// settings/keys/rows.h), and each method header keeps its own guard.
// clang-format off
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/methods/php_print.h"
#include "settings/keys/methods/echo.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal_pro.h"
// clang-format on
