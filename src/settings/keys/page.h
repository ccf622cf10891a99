// The site's pages: text styles, colours, templates, logo, captions of
// the navigation, file names, album and product page layout, search and
// e-mail a friend.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
//
// The rows stand in parts, each read by the files that read its keys, so
// that a row added or changed rebuilds those files only; this header takes
// every part, in the catalogue's order, for the few files that go through
// the whole module.
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/search.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/page/title_colour.h"
