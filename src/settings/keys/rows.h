// Each module header of this folder, and each order method's header under
// methods/, holds catalogue rows. Included as a header it declares their
// keys (keys::prefs::JSProtect); settings/catalogue.cpp includes it again,
// with MERXLY_CATALOGUE_ROWS defined, for the rows themselves. Whoever
// defines MERXLY_CATALOGUE_ROWS defines every row macro below. A module
// includes this file before its rows and rows_end.h after them; no include
// guard, every module takes it anew.
//
// The rows, one per setting:
//
//   MERXLY_SETTING(module, identifier, type, "name", kept, (factory))
//   MERXLY_TABLE(module, identifier, type, "name", entries, kept, (factory))
//   MERXLY_PICTURE(module, identifier, "name")
//
// module: the first part of the name, the namespace of the key
// (keys::prefs::JSProtect is "prefs.JSProtect"). kept: Saved (an element of
// the settings section carries it), NeverSaved (it holds its factory value
// all run unless a window changes it) or RunState. A new saved setting says
// SavedInCart("Element", place) or SavedInApplication("Element", place)
// instead: its element of that name is written after the part's fixed ones,
// by place, whichever module holds the row. Give it the next place of its
// part (grep SavedInCart), so that it follows every element saved files
// already hold; SavedInCart("Element", place, Secret) leaves it empty in
// copies that go to the web. factory: empty for a setting that starts at
// its type's empty value; otherwise (steps, value) with the factory steps
// that assign the value (see settings/factory_defaults.h) and the value that
// stays after them; a table may add (steps, fill, listSteps, first,
// {values}) for the entries first, first + 1, ...
//
// An order method's header adds the method's row of the order-method table
// after its settings:
//
//   MERXLY_ORDER_METHOD(Identifier, id, .number = 9, .flag = keys::..., ...)
//
// the fields of settings::OrderMethodRow by name (settings/order_methods.h;
// those left out keep the defaults given there). Included as a header it
// declares settings::methods::Identifier, the method's identifier, with the
// value id (a new method takes the highest in use plus one, and keeps it);
// settings/order_methods.cpp takes the rows again for the table.
#ifndef MERXLY_CATALOGUE_ROWS
#include "settings/order_method_fwd.h"
#include "settings/setting_key.h"

#define MERXLY_SETTING(module, id, type, name, kept, factory)                                      \
    namespace merxly::settings::keys::module {                                                     \
    inline constexpr Key<type> id{u"" name};                                                       \
    }
#define MERXLY_TABLE(module, id, type, name, count, kept, factory)                                 \
    namespace merxly::settings::keys::module {                                                     \
    inline constexpr TableKey<type> id{u"" name, count};                                           \
    }
#define MERXLY_PICTURE(module, id, name)                                                           \
    namespace merxly::settings::keys::module {                                                     \
    inline constexpr Key<QImage> id{u"" name};                                                     \
    }
#define MERXLY_ORDER_METHOD(method, value, ...)                                                    \
    namespace merxly::settings::methods {                                                          \
    inline constexpr OrderMethod method{value};                                                    \
    }
#endif
