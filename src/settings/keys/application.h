// The application and the project window: output and category folders,
// the project's name and path, run state of the windows and the maker's
// addresses.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
//
// The rows stand in parts, each read by the files that read its keys, so
// that a row added or changed rebuilds those files only; this header takes
// every part, in the catalogue's order, for the few files that go through
// the whole module.
#include "settings/keys/application/album.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/desktop.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
