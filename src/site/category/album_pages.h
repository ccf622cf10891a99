#pragma once

#include "site/category/category_state.h"

#include <QList>
#include <QString>

// The album pages of a category: grids of thumbnails linked to the product
// pages, with page links between them.
namespace merxly::site::category {

// The page-link line of album page p of `pages` pages: Previous, the page
// numbers (the page itself as plain text) and Next.
QString CreateIndexLinks(const settings::Settings& s, const QString& suffix, int pages, int p);

// Thumbnails a page: prefs.NumberAlbumImg rounded down to a whole number of
// rows of prefs.RowPop, at least one row.
int picturesPerAlbumPage(const settings::Settings& s);

struct AlbumPage {
    QString fileName; // relative to the category folder
    QString text;
};
// Every album page of the category, from its products as written.
QList<AlbumPage> albumPages(const Context& c, const CategoryState& category,
                            const QString& widestThumbnail, Furniture& furniture);

} // namespace merxly::site::category
