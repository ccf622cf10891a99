#pragma once

#include "settings/settings.h"
#include "site/checkout/checkout_page.h"
#include "site/output/site_output.h"
#include "site/pages/logo.h"

#include <QString>
#include <QStringList>

namespace merxly::project {

// Puts the logo file into the output: a copy of the user's logo under its
// own name when prefs.LogoPop is "2" (nothing when that file is gone, or is
// the very file in the output), else the built-in logo as a JPEG of quality
// 95. A file of the same name is replaced. Returns the problem, else nothing.
QString writeLogoFile(const settings::Settings& settings, site::FolderOutput& output);
// The same for a logo file made already (site::pages::LogoCreate), so a run
// draws and encodes the built-in logo once.
QString writeLogoFile(const site::pages::LogoFile& logo, site::FolderOutput& output);

// Copies the picture at `source` into the output under `name`, unless it is
// that very file. The project names the file, so only a picture goes onto
// the web. `what` names it in the problem.
site::MaybeProblem copyPicture(const QString& source, const QString& name, const QString& what,
                               site::FolderOutput& output);

// The main index page's body tag, built from the settings, with its
// background image copied into the output. The caller saves the tag with
// the project (prefs.bodyField) unless the background could not be copied,
// when `problem` says why ("Error on CreateBody: ...") and the saved tag
// stays.
struct IndexBodyTag {
    QString tag;
    QString problem;
};
IndexBodyTag indexBodyTag(const settings::Settings& settings, site::FolderOutput& output);

// What the order form page needs of the coupon window's files: the folder
// they are kept in and the bytes of its "coupon.txt", when there is one.
void readCouponFiles(site::checkout::CheckoutInputs& inputs);

// A file the order form page brings, put into the output: written, copied
// (passed over when its source is gone) or taken away.
site::MaybeProblem putCheckoutFile(site::SiteOutput& output,
                                   const site::checkout::CheckoutFile& file);

// Takes away, anywhere in the site's folder, the copies an editor or a
// file-transfer program left of the shop's private files
// (site::scripts::isCopyOfPrivateFile), so that an upload of the whole
// site carries none. Links to folders are not followed. Answers the paths
// taken away, below the root, in order; a copy that cannot be taken away
// is a problem.
QStringList removePrivateCopies(site::FolderOutput& output, QStringList& problems);

} // namespace merxly::project
