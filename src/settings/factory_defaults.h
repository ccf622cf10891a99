#pragma once

#include "settings/settings.h"

namespace merxly::settings {

// The values every setting holds after start-up when no "main_prefs" and no
// project have been read. Start-up gives them in this order, each step
// assigning unconditionally what it names, so a later step's value wins:
//   1. the empty value of every setting (a fresh Settings);
//   2. applyOpenEventDefaults: the application's own built-in values;
//   3. CreateLoadSettingXMLDefault: the page settings, ending with
//   4. ShoppingCartSetPrefsOnLoad: the cart settings, and some
//      page settings once more.
// They are applied once per run; later loads merge over them. Each
// setting's value and the steps that assign it are in its catalogue row.

// Steps 2 to 4.
void applyFactoryDefaults(Settings& settings);
// A store holding the factory value of every setting.
Settings factorySettings();

// The built-in values of the Open event: every checkout field offered, the 30
// common options unnamed at cost "0", start number 1, Payflow Pro, ...
void applyOpenEventDefaults(Settings& settings);
// The page settings' factory values; calls ShoppingCartSetPrefsOnLoad last.
void CreateLoadSettingXMLDefault(Settings& settings);

// The cart settings' factory values, and the page settings it sets again.
void ShoppingCartSetPrefsOnLoad(Settings& settings);

} // namespace merxly::settings
