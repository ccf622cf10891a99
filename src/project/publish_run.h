#pragma once

#include "model/project.h"
#include "platform/progress.h"
#include "project/category_writer.h"
#include "site/pages/order_mail_check.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace merxly::project {

// Why a publish run ended early.
enum class PublishStop {
    None,                 // it ran to its end
    NoOutputFolder,       // no output folder (and perhaps no site name either)
    NoSiteName,           // the window then puts the focus in the site name
    OutputFolderUnusable, // the output folder could not be created
    OrderMailSettings,    // the order e-mail settings are incomplete
    Cancelled,            // the user stopped it
    Failed,               // an unexpected error in the run's own steps
};

struct PublishOptions {
    // "Publish New": skip the categories published since their last change.
    bool onlyChanged = false;
    // The category writer; the page writer when none is given.
    CategoryWriter* writer = nullptr;
    // Writes the current project text over the "deder.xml" at the path (with
    // every secret left empty); called only when the output folder holds one
    // that is not empty. Returns false when it could not be written, having
    // told the user why; the run does not tell it again.
    std::function<bool(const QString& path)> refreshDederXml;
    // The warnings about what the shop cannot do that the user has seen, by
    // the settings that decided each; the run shows only the others and
    // leaves what holds now. Null: every warning is shown.
    QHash<QString, QString>* shownWarnings = nullptr;
    // Called as the folder of the category at a list position takes its
    // place: just before (the books take its old pages and its new ones)
    // and just after (before they take its new pages alone). For the test
    // driver, which stops a run at those moments.
    std::function<void(int category, bool inPlace)> atSwap;
    // Called once the folders are swapped, before what was put into the
    // old one meanwhile is carried into the new; for the test driver too.
    std::function<void(int category)> amidSwap;
};

struct PublishResult {
    PublishStop stop = PublishStop::None;
    // With OrderMailSettings: the settings window to open.
    site::pages::OrderMailWindow mailWindow{}; // None
    // With NoOutputFolder: the user asked for the folder chooser, after
    // which the window goes on publishing.
    bool chooseOutputFolder = false;
    // List positions of the categories by what became of them.
    QList<int> written, failed, skippedLocked, skippedUnchanged;
    // Everything that went wrong, shown to the user once at the end.
    QStringList problems;
    bool dederXmlRefreshed = false;
    QString indexPage;  // the main index page's path once written
    QString searchList; // the path of "list.js" once written
    // Where the run's time went, for the benchmarks: the whole run, the
    // pictures' part of it (from a category handing its pictures to the
    // workers to its last one taken, of which the run's thread waited for
    // them `waitedForPictures`), and the flush to the disk at its end. The
    // rest is the pages' and the scripts'.
    struct Times {
        std::chrono::nanoseconds run{0}, picturesInWork{0}, waitedForPictures{0}, flush{0};
    } times;

    bool finished() const { return stop == PublishStop::None; }
    // The index page is opened for the user only after a run without problems.
    bool openIndexPage() const { return finished() && problems.isEmpty() && !indexPage.isEmpty(); }
};

// The checks a run starts with, each failure told to the user: an output
// folder and a site name are set (what is missing is told in one message,
// which offers the folder chooser when the folder is missing) and the
// output folder can be created; a
// relative output folder is made absolute (Main2.outputfolderText and
// prefs.outfield) first. With `withOrderMail` the order e-mail settings
// are checked too (the run itself checks them only after the site-wide
// preparation). The window runs these before it shows any progress; the
// run repeats them, silently when they pass. The result is finished() when
// a run may start.
PublishResult checkBeforePublishing(model::Project& project, bool withOrderMail = true);

// The publish run: checks the output folder and the site name, copies the
// output folder into prefs.outfield, refreshes "deder.xml", builds once the
// settings its pages read (the user's, with the cart's starting shipping
// total, the currency sign, the text-files-only switch and the site's page
// suffix laid over a copy) and the page frame
// (template pieces, head, body tags, text wrappers, logo bars), writes the
// style sheet "MXPDefault.css" at the root, has the writer prepare the site,
// checks the order e-mail settings, writes every category in list order
// through the writer (skipping locked ones and, for "Publish New",
// unchanged ones), each with the settings, products and currency signs of
// its own, then writes the main index page with the logo file beside it
// and, with the search box on, "list.js". A category with its own template
// or password gets a frame of its own. The user's settings change only
// once every category is written (prefs.outfield apart), and only where the
// user is meant to see it: the ".php" suffix of a site with
// a password, the built-in template after a template without markers, the
// page kinds, a border switched off, PayPal offered beside the site's own
// cart, and the saved body tag; a run that stops early changes none. Every
// file goes through the site output, rooted at the output folder. The bar
// moves from 0 to its end over the preparation, the categories and the
// index page; a cancel is seen through `progress`. Messages go through
// platform::showMessage; problems, and a cancel, are collected and told
// once at the end. Two runs of one project write the same site, and a
// category's pages are the same whichever categories before it the run
// writes. "Publish New" writes a category again when what its pages read
// changed since it was written (any setting, the frame, where its numbers
// start), and when a picture of it met a problem; each category written
// leaves beside its pages the lines they put in the cart, by which the price
// books price the categories a later run leaves as they are. A run waits
// while another, of any process, writes into the same output folder, and
// ends, naming it, when something other than a plain file stands at the
// folder's lock.
PublishResult PublishSite(model::Project& project, const PublishOptions& options,
                          platform::Progress& progress);

} // namespace merxly::project
