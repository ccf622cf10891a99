/*
 * Writes the cart pages and the order form page outside a full publish run, either beside a single
 * sample page or into the category folders that already exist. Both ways first build the page
 * frame and the prepared settings, then hand them to writeCartAndOrderFormPages, which writes the
 * pages but only returns the button images they need. The callers copy those images, once per file
 * name and folder. Problems are gathered as texts along the way, and most of them do not stop the
 * work.
 */
#include "project/adhoc_sample.h"

#include "platform/app_paths.h"
#include "project/site_files.h"
#include "project/site_template.h"
#include "settings/keys/application/output_folder_text.h"
#include "site/cart/default_style_sheet.h"
#include "site/cartpages/cart_pages.h"
#include "site/category/category_settings.h"
#include "site/category/table_heads.h"
#include "site/checkout/checkout_blocks.h"
#include "site/checkout/checkout_page.h"
#include "site/checkout/discount_script.h"
#include "site/output/site_output.h"
#include "site/pages/page_frame.h"
#include "site/pages/publish_preparation.h"
#include "site/scripts/price_book.h"

#include <QDir>
#include <QFileInfo>

using merxly::settings::Settings;

namespace merxly::project {
namespace {

// A MaybeProblem holds a value only when something failed, so a write can be wrapped in this call
// and the work goes on either way.
void note(QStringList& problems, const site::MaybeProblem& problem) {
    if (problem)
        problems.append(problem->text);
}

} // namespace

QList<site::buttons::ImageCopy> writeCartAndOrderFormPages(const Settings& settings,
                                                           const site::pages::PageFrame& frame,
                                                           site::SiteOutput& output,
                                                           const QString& categoryFolder,
                                                           QStringList& problems) {
    // "cat3" becomes "cat3/", while an empty folder stays empty, so the names do not begin with a
    // slash and remain relative to the output's root.
    const QString prefix = categoryFolder.isEmpty() ? QString() : categoryFolder + u'/';
    const site::buttons::ButtonSettings buttons = site::buttons::readButtonSettings(
        settings, platform::AppPaths::resourceFolder(QStringLiteral("buttons")));
    // The table heads as a small category's pages have them.
    namespace category = site::category;
    const QString titleBG = site::checkout::titleBackground(settings);
    const QString shortLineEnd = QStringLiteral("\r");
    QList<site::buttons::ImageCopy> images;

    // The shipping-options page "checkout", then the cart view page.
    const site::cartpages::CartPageSettings pageSettings =
        site::cartpages::readCartPageSettings(settings);
    // Built once for both cart pages; it depends on their column count, so the page settings have
    // to be read first.
    const QString discounts =
        site::checkout::CreateDiscounts(settings, site::cartpages::columnCount(pageSettings));
    for (const bool shippingStep : {true, false}) {
        const QString topics = category::cartTableHeads(
            settings,
            shippingStep ? category::CheckoutTable::Checkout : category::CheckoutTable::ViewCart,
            titleBG, shortLineEnd);
        const site::cartpages::CartPage page = site::cartpages::CreateShoppingCartPage(
            shippingStep, pageSettings, frame, buttons, {topics, discounts});
        problems += page.messages;
        note(problems, output.write(prefix + page.fileName, page.text));
        // The same picture may be returned more than once, since nothing is filtered here; the
        // callers drop repeats by file name.
        images += page.images;
    }

    site::checkout::CheckoutInputs inputs;
    // The order form gets the bare folder name and returns its own path, so no prefix is put
    // before checkout.path below.
    inputs.categoryFolder = categoryFolder;
    inputs.topicsLine = category::cartTableHeads(settings, category::CheckoutTable::OrderForm,
                                                 titleBG, shortLineEnd);
    inputs.buttons = buttons;
    // Has to come before CreateCheckoutPage, which works from the inputs as they stand when it is
    // called.
    readCouponFiles(inputs);
    const site::checkout::CheckoutPage checkout =
        site::checkout::CreateCheckoutPage(settings, frame, inputs);
    problems += checkout.problems;
    note(problems, output.write(checkout.path, checkout.text));
    for (const site::checkout::CheckoutFile& file : checkout.files)
        note(problems, putCheckoutFile(output, file));

    images += checkout.buttonImages;
    return images;
}

QList<int> publishedCategories(const model::Project& project) {
    // The site root the project window shows: prefs.outfield names a
    // category folder only while a run writes it, so it cannot tell where
    // the site lies.
    const QString root = project.settings.get(keys::Main2::outputfolderText);
    QList<int> published;
    // An empty or relative root would be resolved against the working directory and could match
    // unrelated folders, so it yields no categories.
    if (!root.isEmpty() && QDir::isAbsolutePath(root)) {
        const QDir site(root);
        // The number in the folder name is the position in the whole list, locked entries
        // included. With entry 0 locked and folders cat0, cat1 and cat2 on disk, the result is 1
        // and 2.
        for (int index = 0; index < project.RollList.size(); ++index)
            if (!project.RollList.at(index)->isLocked() &&
                QFileInfo(site.filePath(QStringLiteral("cat") + QString::number(index))).isDir())
                published.append(index);
    }
    return published;
}

QStringList rewriteCartPages(model::Project& project) {
    Settings& settings = project.settings;
    // Every file stays inside the site root.
    const QString root = settings.get(keys::Main2::outputfolderText);
    const QList<int> published = publishedCategories(project);
    // Also guards the root: the list is empty whenever the root is empty or relative, so the
    // output further down is opened only on an absolute path.
    if (published.isEmpty())
        return {QStringLiteral("Publish the site first: there is no category folder to write the "
                               "cart pages into.")};
    QStringList problems;
    const SiteTemplate cut = loadCustom(settings);
    if (!cut.problem.isEmpty())
        problems.append(cut.problem);
    // The template is cut and the site frame built once; the loop derives each category's frame
    // from it with that category's template and password.
    const site::pages::FrameBuild site = site::pages::buildPageFrame(settings, cut.pieces);
    problems += site.problems;
    const Settings prepared = site::category::preparedSettings(settings);
    // Rooted at the site, so the coupon list lands where each category's
    // look-up script reads it ("../coupon.txt").
    site::FolderOutput output(root);
    for (const int index : published) {
        const model::Roll& roll = *project.RollList.at(index);
        const site::pages::PageFrame frame =
            site::pages::categoryFrame(site.frame, roll.RollTemplate, roll.RollPassword);
        const QString category = QStringLiteral("cat") + QString::number(index);
        // Starts afresh for each category, because every folder needs its own copy of a picture
        // that several categories share.
        QStringList copied;
        QStringList found;
        for (const site::buttons::ImageCopy& image :
             writeCartAndOrderFormPages(prepared, frame, output, category, found)) {
            // A picture whose source file does not exist is passed over without a report; the
            // sample below reports it instead.
            if (copied.contains(image.fileName) || !QFileInfo(image.source).isFile())
                continue;
            copied.append(image.fileName);
            note(found, output.copy(image.source, category + u'/' + image.fileName));
        }
        // The same fault tends to turn up in each category, so a text already listed is not added
        // again: one message met in five categories is told once.
        for (const QString& problem : found)
            if (!problems.contains(problem))
                problems.append(problem);
    }
    return problems;
}

AdHocSampleResult writeAdHocSample(Settings& settings, const QString& folder,
                                   const QString& pageText,
                                   const std::optional<site::buttons::ImageCopy>& addToCartImage) {
    AdHocSampleResult result;
    // mkpath also succeeds when the folder is already there, so a sample can be written again over
    // an earlier one.
    if (!QDir().mkpath(folder)) {
        result.problems.append(QStringLiteral("The folder ") + folder +
                               QStringLiteral(" could not be made."));
        return result;
    }
    site::FolderOutput output(folder);
    // The sample page goes first, since the remaining files only serve it; if it cannot be
    // written, nothing else is tried.
    if (const site::MaybeProblem problem =
            output.write(QStringLiteral("Sample.html"), pageText.toUtf8())) {
        result.problems.append(problem->text);
        return result;
    }
    // Set as soon as the page exists. Later failures only add to the problems, so a result can be
    // written and still carry problems.
    result.written = true;
    result.page = QDir(folder).filePath(QStringLiteral("Sample.html"));
    QStringList& problems = result.problems;

    // The preparation of a publish run, in its order.
    const SiteTemplate cut = loadCustom(settings);
    if (!cut.problem.isEmpty())
        problems.append(cut.problem);
    const site::pages::FrameBuild site = site::pages::buildPageFrame(settings, cut.pieces);
    problems += site.problems;
    note(problems,
         output.write(site::cart::kDefaultStyleSheetName, site::cart::defaultStyleSheet()));
    const Settings prepared = site::category::preparedSettings(settings);

    // The sample belongs to no category, so the site's own frame is used as it is, and the empty
    // folder name puts the pages beside Sample.html.
    QList<site::buttons::ImageCopy> images =
        writeCartAndOrderFormPages(prepared, site.frame, output, QString(), problems);
    // The order scripts take no order without a price book; the sample's
    // holds no product, only the money rules and the key its button is
    // signed with.
    problems += site::scripts::writePriceBook(settings, {}, output);
    // Appended last, so if a cart page's picture has the same file name, that one is copied and
    // this one is skipped.
    if (addToCartImage)
        images.append(*addToCartImage);
    QStringList copied;
    for (const site::buttons::ImageCopy& image : images) {
        if (copied.contains(image.fileName))
            continue;
        // Noted before the source is looked for, so a missing picture used by several pages is
        // reported once.
        copied.append(image.fileName);
        if (QFileInfo(image.source).isFile())
            note(problems, output.copy(image.source, image.fileName));
        else
            problems.append(QStringLiteral("The button picture ") + image.source +
                            QStringLiteral(" could not be found."));
    }

    // An empty text means that no problem was reported for the logo.
    if (const QString problem = writeLogoFile(settings, output); !problem.isEmpty())
        problems.append(problem);
    return result;
}

} // namespace merxly::project
