// Ends a module's rows begun with settings/keys/rows.h.
#undef MERXLY_SETTING
#undef MERXLY_TABLE
#undef MERXLY_PICTURE
