#pragma once

#include "model/project.h"
#include "platform/progress.h"
#include "site/category/category_state.h"
#include "site/images/product_image_writer.h"
#include "site/output/problems.h"
#include "site/output/site_output.h"
#include "site/pages/page_frame.h"

#include <QString>
#include <QStringList>

namespace merxly::project {

// The generator state of one publish run (module ShoppingcartFrontEnd and
// Main2.CurrentRoll), handed to the category writer with each category.
struct PublishState {
    // The position of the category being written, from 0, as decimal text;
    // its folder is "cat" followed by it.
    QString CurrentRoll;
    qint32 CookieCurNum = 0;       // cookie line counter
    qint32 CurrentOptionNum = 0;   // running product number in form field names
    qint32 lastselectedoption = 0; // offset of a product's first option
    qint32 RollNumber = 0;         // page counter within the category
    qint32 TempStartNumber = 0;    // running cart item number
    // Every cart line the order pages offered, for the server's price book.
    QList<site::rules::PricedItem> priced;
};

// How writing one category ended.
struct CategoryOutcome {
    enum class Result { Written, Failed, Cancelled };
    Result result = Result::Written;
    QStringList problems; // what went wrong, for the run's summary

    static CategoryOutcome written() { return {}; }
    static CategoryOutcome failed(const QString& problem) { return {Result::Failed, {problem}}; }
    static CategoryOutcome cancelled() { return {Result::Cancelled, {}}; }
};

// The writers the publish run drives. The run calls prepareSite once, then
// CreateRoll for every category it writes; it writes the main index page
// itself.
class CategoryWriter {
public:
    virtual ~CategoryWriter() = default;

    // Site-wide preparation before the first category, with prefs.outfield at
    // the output folder's root and the site's page frame built: the style
    // sheet, the default shipping cost, the currency sign, the text wrappers
    // and the body tags. Files go through `output`, rooted at the output
    // folder. Returns the problems met.
    virtual QStringList prepareSite(model::Project& project, PublishState& state,
                                    site::pages::PageFrame& frame, site::SiteOutput& output,
                                    platform::Progress& progress) {
        return {};
    }

    // Writes one category. Before the call the working arrays hold exactly
    // the category's products, prefs.NewRollName/NewRollDesc/NewRollPath name
    // it, `frame` is the category's (with its own template and password),
    // and `state` carries CurrentRoll, RollNumber and TempStartNumber. The
    // writer puts the category into the folder "cat" + CurrentRoll of
    // `output`, points prefs.outfield at it, tests publishCancelled() before
    // each order page and empties the working arrays at its end.
    virtual CategoryOutcome CreateRoll(model::Project& project, PublishState& state,
                                       const site::pages::PageFrame& frame,
                                       site::SiteOutput& output, platform::Progress& progress) = 0;
};

// True once the user asked the run to stop, through the progress window or
// the stop flag shoppingcart.CancelEverything; a request seen through the
// progress window also sets the flag, so every writer sees it.
bool publishCancelled(settings::Settings& settings, const platform::Progress& progress);

// The category folder of the position: the output folder + "/cat" + index.
QString categoryFolder(const settings::Settings& settings, const QString& currentRoll);

// Makes the category's folder and nothing else, for runs that test the
// run itself.
class FolderOnlyCategoryWriter final : public CategoryWriter {
public:
    CategoryOutcome CreateRoll(model::Project& project, PublishState& state,
                               const site::pages::PageFrame& frame, site::SiteOutput& output,
                               platform::Progress& progress) override;
};

// Writes a category's pages: the furniture, every order page with the
// product pages, images and thumbnails of its products, the e-mail-a-friend
// pages, the search page, the album pages, then the cart pages and the
// order form page.
class PageCategoryWriter final : public CategoryWriter {
public:
    CategoryOutcome CreateRoll(model::Project& project, PublishState& state,
                               const site::pages::PageFrame& frame, site::SiteOutput& output,
                               platform::Progress& progress) override;

private:
    // Kept while the application runs: the stripe phase of the order rows
    // and the widest thumbnail.
    bool stripePhase_ = false;
    site::images::ImageRunState images_;
};

// The cart pages "checkout" and "viewcart" of the category being written,
// into category.folder; their table heads come from
// site::category::CreateTopicsLineCheckout with category.titleBGText and
// category.kcr1. Writes nothing yet.
void writeCartPages(model::Project& project, const site::pages::PageFrame& frame,
                    const site::category::CategoryState& category, site::SiteOutput& output,
                    site::Problems& problems);
// The order form page "checkout1" of the category being written, likewise.
// Writes nothing yet.
void writeOrderFormPage(model::Project& project, const site::pages::PageFrame& frame,
                        const site::category::CategoryState& category, site::SiteOutput& output,
                        site::Problems& problems);

} // namespace merxly::project
