#pragma once

#include "model/project.h"
#include "settings/settings.h"
#include "site/buttons/cart_buttons.h"
#include "site/output/site_output.h"
#include "site/pages/page_frame.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace merxly::project {

struct AdHocSampleResult {
    // False when the folder or the page could not be made; nothing else
    // was then written.
    bool written = false;
    QString page; // the sample page's path
    // What went wrong, told to the merchant once.
    QStringList problems;
};

// Writes the ad-hoc sample page "Sample.html" into `folder` (made when
// missing) and beside it what its snippet needs to work: the two cart
// pages, the order form page with the order method's files, the logo, the
// style sheet and the button images, among them the snippet's add-to-cart
// image. The site-wide
// preparation is a publish run's (the template cut, the page frame, the
// cart's starting shipping total and currency sign); the output folder
// setting is never changed, since every file goes through an output rooted
// at `folder`.
AdHocSampleResult writeAdHocSample(settings::Settings& settings, const QString& folder,
                                   const QString& pageText,
                                   const std::optional<site::buttons::ImageCopy>& addToCartImage);

// The two cart pages and the order form page with the files it brings,
// written through `output` into `categoryFolder` ("" for the output's
// root), after the site-wide preparation. Returns the button images the
// pages name, for the caller to copy beside them.
QList<site::buttons::ImageCopy> writeCartAndOrderFormPages(const settings::Settings& settings,
                                                           const site::pages::PageFrame& frame,
                                                           site::SiteOutput& output,
                                                           const QString& categoryFolder,
                                                           QStringList& problems);

// The unlocked categories whose folder a publish run made in the output
// folder the project window shows, by list position.
QList<int> publishedCategories(const model::Project& project);

// "Create Coupon File": rewrites the cart pages and the order form page of
// every category folder a publish run made in the output folder, from the
// stored settings, so coupons reach a site without a full publish. Writes
// nothing outside the output folder. Returns what went wrong.
QStringList rewriteCartPages(model::Project& project);

} // namespace merxly::project
