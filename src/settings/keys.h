#pragma once

// Every key of the catalogue, for the few files that go through all
// settings. Others include only the modules they read (settings/keys/).
#include "settings/keys/application.h"
#include "settings/keys/cart.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/checkout.h"
#include "settings/keys/methods.h"
#include "settings/keys/money.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "settings/keys/watermark.h"
