#pragma once

#include "settings/settings.h"
#include "site/pages/page_frame.h"

#include <QString>

// E-mail-a-friend: the link on a product page, and the two PHP
// pages of a category's "pages" folder with which a shopper recommends a
// product by mail.
namespace merxly::site::pages {

// The link of one product: its image file's name and short description go
// into the query percent-encoded, the whole address escaped for the
// attribute, so no character of a name can break it. A product without a
// picture names no image, so its form shows none rather than one that is
// not there.
QString EmailAFriendHTML(const settings::Settings& settings, const QString& productName,
                         const QString& shortDescription, bool hasPicture = true);

// "EmailMe.php": the recommend form. `headScripts` is what the page carries
// in its head (the right-click protection script when that is on, then the
// cart script block of the category's last order page).
QString emailMePage(const settings::Settings& settings, const PageFrame& frame,
                    const QString& headScripts);

// "SentMe.php": mails the recommendation to exactly one plain address and
// confirms it; a foreign link, a bad address or an empty sender address
// sends nothing.
QString sentMePage(const settings::Settings& settings, const PageFrame& frame);

} // namespace merxly::site::pages
