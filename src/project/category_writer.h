#pragma once

#include "model/product_arrays.h"
#include "platform/progress.h"
#include "settings/settings.h"
#include "site/category/category_state.h"
#include "site/images/product_image_writer.h"
#include "site/output/problems.h"
#include "site/output/site_output.h"
#include "site/pages/logo.h"
#include "site/pages/page_frame.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace merxly::project {

// The generator state of one publish run (module ShoppingcartFrontEnd and
// Main2.CurrentRoll), handed to the category writer with each category. It
// lives as long as the run: a second run starts from the same values.
struct PublishState {
    // The position of the category being written, from 0, as decimal text;
    // its folder is "cat" followed by it.
    QString CurrentRoll;
    qint32 CookieCurNum = 0; // cookie line counter
    // Running product number in form field names; the run sets it, with
    // the stripe phase, to the category's CategoryStart before each one.
    qint32 CurrentOptionNum = 0;
    qint32 lastselectedoption = 0; // offset of a product's first option
    qint32 RollNumber = 0;         // page counter within the category
    qint32 TempStartNumber = 0;    // running cart item number
    // The stripe phase of the order rows and the widest thumbnail, which run
    // on from one category to the next.
    bool stripePhase = false;
    site::images::ImageRunState images;
    // How long pictures were in the workers' hands: from a category handing
    // them over to its last one taken. The rest of the run's time is its
    // pages', its scripts' and its flush's.
    std::chrono::nanoseconds picturesInWork{0};
};

// The logo file each category folder and the root hold, drawn once per run
// when the first category asks for it: by then that category's pictures are
// in work, so the drawing holds nothing up. Only the run's thread asks.
class RunLogo {
public:
    explicit RunLogo(settings::Settings settings) : settings_(std::move(settings)) {}

    const site::pages::LogoFile& file() const {
        if (!file_)
            file_ = site::pages::LogoCreate(settings_);
        return *file_;
    }

private:
    const settings::Settings settings_;
    mutable std::optional<site::pages::LogoFile> file_;
};

// Where a category's order pages start their product numbers and their
// stripe phase: where the pages of every category before it leave them,
// whichever of those a run writes, so a category's pages read the same
// whether it is written alone or with all the others.
struct CategoryStart {
    qint32 optionNumber = 0; // PublishState::CurrentOptionNum
    bool stripePhase = false;
};
// The start of the category after one with `products`, whose pages read
// `settings` (site::category::categorySettings), from its own start: as
// the page writer leaves the numbers.
CategoryStart nextCategoryStart(const settings::Settings& settings,
                                const QList<model::Product>& products, CategoryStart start);

// The product as its category's pages show it: the tags of its
// descriptions and of its own options' text filled in from its picture.
// What the filling met is added to `messages`.
model::Product describedProduct(model::Product product, QStringList& messages);

// One category as the run hands it to the writer, built once for it; the
// writer only reads it.
struct CategoryInput {
    // The settings as the category's pages read them
    // (site::category::categorySettings): the user's own are not touched.
    merxly::settings::Settings settings;
    QString name;                   // for the progress texts
    QList<model::Product> products; // in the category's order
    // The currency signs of its cart scripts (the first order page's, the
    // others'); the rest of its pages read the one in `settings`.
    QString firstScriptDollars, scriptDollars;
    // The logo file each category folder holds; none without it.
    std::shared_ptr<const RunLogo> logo;
    // Where the pictures made are noted; with keepPictures, pictures noted
    // there as made from the same sources and settings are not made again.
    site::images::PictureRecord* pictureRecord = nullptr;
    bool keepPictures = false;
};

// How writing one category ended.
struct CategoryOutcome {
    enum class Result { Written, Failed, Cancelled };
    Result result = Result::Written;
    QStringList problems; // what went wrong, for the run's summary
    // Written, but a picture met a problem there: the next "Publish New"
    // writes the category again, so a mended picture reaches the site.
    bool picturesDue = false;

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

    // Site-wide preparation before the first category, with the site's page
    // frame built; `settings` are the run's (site::category::runSettings).
    // Files go through `output`, rooted at the output folder. Returns the
    // problems met.
    virtual QStringList prepareSite(const settings::Settings& settings, PublishState& state,
                                    site::pages::PageFrame& frame, site::SiteOutput& output,
                                    platform::Progress& progress) {
        return {};
    }

    // Writes one category. `frame` is the category's (with its own template
    // and password), and `state` carries CurrentRoll, RollNumber and
    // TempStartNumber. The writer puts the category into the folder "cat" +
    // CurrentRoll of `output` and stops before the next order page once the
    // progress asks it to.
    virtual CategoryOutcome CreateRoll(const CategoryInput& category, PublishState& state,
                                       const site::pages::PageFrame& frame,
                                       site::SiteOutput& output, platform::Progress& progress) = 0;
};

// Makes the category's folder and nothing else, for runs that test the
// run itself.
class FolderOnlyCategoryWriter final : public CategoryWriter {
public:
    CategoryOutcome CreateRoll(const CategoryInput& category, PublishState& state,
                               const site::pages::PageFrame& frame, site::SiteOutput& output,
                               platform::Progress& progress) override;
};

// Writes a category's pages: with its pictures handed to the workers, the
// furniture, the cart pages and the order form page, then every order page
// with the product pages, images and thumbnails of its products, the
// e-mail-a-friend pages, the search page and the album pages.
class PageCategoryWriter final : public CategoryWriter {
public:
    CategoryOutcome CreateRoll(const CategoryInput& category, PublishState& state,
                               const site::pages::PageFrame& frame, site::SiteOutput& output,
                               platform::Progress& progress) override;
};

} // namespace merxly::project
