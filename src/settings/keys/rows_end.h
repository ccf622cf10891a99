// Ends a module's rows begun with settings/keys/rows.h.
#ifndef MERXLY_CATALOGUE_ROWS
#undef MERXLY_SETTING
#undef MERXLY_TABLE
#undef MERXLY_PICTURE
#undef MERXLY_ORDER_METHOD
#endif
