#include "project/category_writer.h"

#include "imaging/description_tags.h"
#include "imaging/watermark_hook.h"
#include "platform/app_paths.h"
#include "site/buttons/button_copies.h"
#include "site/cart/image_protection.h"
#include "site/cartpages/cart_pages.h"
#include "site/category/album_pages.h"
#include "site/category/order_page.h"
#include "site/category/order_rows.h"
#include "site/category/page_options.h"
#include "site/category/picture_frame.h"
#include "site/category/product_page.h"
#include "site/category/table_heads.h"
#include "site/checkout/checkout_page.h"
#include "site/checkout/discount_script.h"
#include "site/pages/email_friend.h"
#include "site/pages/include_files.h"
#include "site/pages/logo.h"
#include "site/pages/publish_preparation.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

using merxly::model::Project;
using merxly::settings::Settings;

namespace merxly::project {

bool publishCancelled(Settings& settings, const platform::Progress& progress) {
    constexpr auto flag = keys::shoppingcart::CancelEverything;
    if (progress.cancelRequested())
        settings.set(flag, true);
    return settings.get(flag);
}

QString categoryFolder(const Settings& settings, const QString& currentRoll) {
    return QDir(settings.get(keys::Main2::outputfolderText))
        .filePath(QStringLiteral("cat") + currentRoll);
}

CategoryOutcome FolderOnlyCategoryWriter::CreateRoll(Project& project, PublishState& state,
                                                     const site::pages::PageFrame&,
                                                     site::SiteOutput& output,
                                                     platform::Progress& progress) {
    Settings& settings = project.settings;
    if (publishCancelled(settings, progress))
        return CategoryOutcome::cancelled();
    settings.set(keys::prefs::TypePop, settings.get(keys::Main2::fTypePopListIndex));
    progress.setStep(QStringLiteral("Creating html files for Roll ") +
                     settings.get(keys::prefs::NewRollName));
    if (const site::MaybeProblem problem =
            output.makeFolder(QStringLiteral("cat") + state.CurrentRoll))
        return CategoryOutcome::failed(problem->text);
    settings.set(keys::prefs::outfield, categoryFolder(settings, state.CurrentRoll));
    project.arrays.ArrayReDim();
    return CategoryOutcome::written();
}

namespace {

namespace category = site::category;
using site::Problems;

void addMessages(Problems& problems, const QStringList& messages) {
    for (const QString& message : messages)
        if (!problems.texts().contains(message))
            problems.add(message);
}

// The folders, the logo, the background picture, the frame pieces and the
// include files of a category folder.
void writeFurniture(const Settings& s, site::SiteOutput& output, category::CategoryState& cat,
                    Problems& problems) {
    for (const char* sub : {"images", "thumbnails", "pages", "scripts", "includes"})
        problems.add(output.makeFolder(cat.folder + u'/' + QLatin1String(sub)));
    const site::pages::LogoFile logo = site::pages::LogoCreate(s);
    if (!logo.problem.isEmpty())
        problems.add(logo.problem);
    else if (logo.copyFrom.isEmpty())
        problems.add(output.write(cat.folder + u'/' + logo.fileName, logo.bytes));
    else if (QFileInfo(logo.copyFrom).isFile())
        problems.add(output.copy(logo.copyFrom, cat.folder + u'/' + logo.fileName));
    const QString background = s.get(keys::prefs::BGIMagePath);
    if (!background.isEmpty() && QFileInfo(background).isFile())
        problems.add(output.copy(background, cat.folder + u'/' + QFileInfo(background).fileName()));
    if (s.get(keys::shoppingcart::FrameImage)) {
        // The set chosen in the options, "Frame 1" to "Frame 5".
        const int set = std::clamp(s.get(keys::shoppingcart::FrameImageType), 1, 5);
        const QDir frames(platform::AppPaths::resourceFolder(QStringLiteral("frames")));
        cat.frameThickness = 20;
        for (const QString& piece : category::framePieces()) {
            const QString source = frames.filePath(category::frameSourceName(set, piece));
            if (const site::MaybeProblem problem =
                    output.copy(source, cat.folder + QStringLiteral("/images/") +
                                            category::frameCopyName(piece)))
                problems.add(QStringLiteral("Error in CreatePictureFrameparts: ") + problem->text);
            if (piece == QStringLiteral("t")) {
                const QSize size = QImageReader(source).size();
                if (size.isValid())
                    cat.frameThickness = size.height();
            }
        }
    }
    problems.add(output.write(cat.folder + u'/' + site::pages::aboveFilePath(),
                              site::pages::CreateAboveFile(s)));
    problems.add(output.write(cat.folder + u'/' + site::pages::belowFilePath(),
                              site::pages::CreateBelowFile(s)));
}

} // namespace

// The shipping-options page "checkout", then the cart view page "viewcart".
void writeCartPages(const category::Context& c, const category::CategoryState& cat,
                    site::SiteOutput& output, site::buttons::ButtonsCopied& copied,
                    Problems& problems) {
    namespace cartpages = site::cartpages;
    const cartpages::CartPageSettings pageSettings = cartpages::readCartPageSettings(c.s);
    const QString discounts =
        site::checkout::CreateDiscounts(c.s, cartpages::columnCount(pageSettings));
    for (const bool shippingStep : {true, false}) {
        const QString topics = category::CreateTopicsLineCheckout(
            c.s,
            shippingStep ? category::CheckoutTable::Checkout : category::CheckoutTable::ViewCart,
            cat.titleBGText, cat.kcr1);
        const cartpages::CartPage page = cartpages::CreateShoppingCartPage(
            shippingStep, pageSettings, c.frame, c.buttons, {topics, discounts});
        addMessages(problems, page.messages);
        problems.add(output.write(cat.folder + u'/' + page.fileName, page.text));
        site::buttons::copyButtonImages(page.images, output, cat.folder, copied, problems);
    }
}

// The order form page with what it brings: the order scripts, the search
// page and, with coupons on, the coupon files.
void writeOrderFormPage(const category::Context& c, const category::CategoryState& cat,
                        site::SiteOutput& output, site::buttons::ButtonsCopied& copied,
                        Problems& problems) {
    site::checkout::CheckoutInputs inputs;
    inputs.categoryFolder = cat.folder;
    inputs.topicsLine = category::CreateTopicsLineCheckout(c.s, category::CheckoutTable::OrderForm,
                                                           cat.titleBGText, cat.kcr1);
    inputs.buttons = c.buttons;
    inputs.couponFolder = platform::AppPaths::configFolder();
    const site::checkout::CheckoutPage page =
        site::checkout::CreateCheckoutPage(c.s, c.frame, inputs);
    addMessages(problems, page.problems);
    problems.add(output.write(page.path, page.text));
    for (const site::checkout::CheckoutFile& file : page.files) {
        if (file.sourceFile.isEmpty())
            problems.add(output.write(file.path, file.bytes));
        else if (QFileInfo(file.sourceFile).isFile())
            problems.add(output.copy(file.sourceFile, file.path));
    }
    site::buttons::copyButtonImages(page.buttonImages, output, cat.folder, copied, problems);
}

CategoryOutcome PageCategoryWriter::CreateRoll(Project& project, PublishState& state,
                                               const site::pages::PageFrame& frame,
                                               site::SiteOutput& output,
                                               platform::Progress& progress) {
    Settings& s = project.settings;
    Problems problems;
    const QList<model::Product> products = [&] {
        QList<model::Product> list;
        for (int i = 0; i < project.arrays.size(); ++i)
            list.append(project.arrays.at(i));
        return list;
    }();
    const int n = int(products.size());

    // Preparing the category.
    const bool payPalAlternative =
        s.get(keys::prefs::BevelPayPal) && s.get(keys::shoppingcart::PayPalAlt2);
    if (payPalAlternative) {
        s.set(keys::prefs::BevelPayPal, false);
        s.set(keys::shoppingcart::PayPal2, true);
    }
    if (s.get(keys::prefs::DefaultShippingCost).toDouble() < 0)
        s.set(keys::prefs::DefaultShippingCost, QStringLiteral("0"));
    category::CategoryState cat;
    cat.currentRoll = state.CurrentRoll;
    cat.folder = QStringLiteral("cat") + state.CurrentRoll;
    cat.rollName = s.get(keys::prefs::NewRollName);
    progress.setStep(QStringLiteral("Creating html files for Roll ") + cat.rollName);
    if (const site::MaybeProblem problem = output.makeFolder(cat.folder))
        return CategoryOutcome::failed(QStringLiteral("Error on Creation: ") + problem->text);
    s.set(keys::prefs::outfield, categoryFolder(s, state.CurrentRoll));
    cat.kcr1 = n <= 10 ? category::kCr : QString();
    if (s.get(keys::prefs::TitleBGBox))
        cat.titleBGText =
            QStringLiteral("bgcolor=\"#") + s.get(keys::prefs::TitleBG) + QStringLiteral("\" ");
    if (s.get(keys::shoppingcart::ThemeTotalBG))
        cat.ThemeTotalBGString = QStringLiteral(" bgcolor=\"#") +
                                 s.get(keys::shoppingcart::ThemeTotalBGColor) +
                                 QStringLiteral("\" ");
    if (!s.get(keys::shoppingcart::ProductTableBorder) ||
        s.get(keys::prefs::TbBdrPop).toDouble() < 1)
        s.set(keys::prefs::TbBdrPop, QStringLiteral("0"));
    if (s.get(keys::prefs::dollarfieldenabled))
        s.set(keys::prefs::dollars, s.get(keys::prefs::dollarfieldText));
    for (int k = 0; k < keys::shoppingcart::fCostField.count(); ++k)
        if (s.get(keys::shoppingcart::fCostField[k]).trimmed().isEmpty())
            s.set(keys::shoppingcart::fCostField[k], QStringLiteral("0"));
    s.set(keys::prefs::TypePop, s.get(keys::Main2::fTypePopListIndex));
    cat.typePop = s.get(keys::prefs::TypePop);
    if (s.get(keys::prefs::AfileIndexName).isEmpty())
        s.set(keys::prefs::AfileIndexName, QStringLiteral("albums"));
    writeFurniture(s, output, cat, problems);

    // The whole category, its descriptions' tags filled in from its pictures.
    for (model::Product product : products) {
        const std::optional<QFileInfo> file =
            product.paths.isEmpty() ? std::nullopt
                                    : std::optional<QFileInfo>(QFileInfo(product.paths));
        for (QString* text : {&product.sdesc, &product.desc, &product.individualText}) {
            const imaging::DescriptionResult filled = imaging::CreateNewDesc(file, *text);
            *text = filled.text;
            addMessages(problems, filled.messages);
        }
        cat.whole.append(product);
    }
    project.arrays.ArrayReDim();
    site::buttons::ButtonsCopied copied;
    const site::buttons::ButtonSettings buttonSettings = site::buttons::readButtonSettings(
        s, platform::AppPaths::resourceFolder(QStringLiteral("buttons")));

    // Every product's pictures, in the order the pages ask for them.
    QList<site::images::ImageProduct> pictures;
    for (const model::Product& product : cat.whole)
        pictures.append({product.contents, product.paths, product.rotation});
    site::images::ProductImageWriter images(output, cat.folder, site::images::imageOptions(s),
                                            cat.rollName, imaging::watermarkHook(s));
    images.prepare(pictures);

    category::RunState run;
    run.numbering = {state.TempStartNumber, state.CurrentOptionNum};
    run.ColorCurrentRow = stripePhase_;
    run.images = images_;
    const auto keepRunState = [&] {
        state.TempStartNumber = run.numbering.TempStartNumber;
        state.CurrentOptionNum = run.numbering.CurrentOptionNum;
        stripePhase_ = run.ColorCurrentRow;
        images_ = run.images;
    };

    // A project whose page size was never chosen gets what the product
    // editor shows for it, 30, rather than no order page at all: the main
    // index page links every category's first order page.
    int perPage = s.get(keys::prefs::spanpop).trimmed().toInt();
    if (perPage <= 0)
        perPage = 30;
    cat.productsPerPage = perPage;
    const int pageCount = perPage > 0 ? (n + perPage - 1) / perPage : 0;
    QString lastScript;
    const QString dollarfieldText = s.get(keys::prefs::dollarfieldText);
    for (int start = 0; perPage > 0 && start < n; start += perPage) {
        category::PageState page;
        page.pageIndex = start / perPage;
        page.slice = cat.whole.mid(start, perPage);
        for (const model::Product& product : page.slice)
            project.arrays.append(product);
        if (publishCancelled(s, progress)) {
            keepRunState();
            return CategoryOutcome::cancelled();
        }
        progress.setDetail(QStringLiteral("Creating Thumbnail file in Thumbnail Folder for Roll ") +
                           cat.rollName);

        // The page's script is built from the numbers its rows start from.
        s.set(keys::prefs::dollars, site::pages::CheckDollar(s.get(keys::prefs::dollars)));
        category::PageScript script = category::CreateJavaScript(s, page.slice, run.numbering);
        s.set(keys::prefs::dollars, dollarfieldText);
        page.options = script.options;
        lastScript = script.JStext;

        const category::Context c{s, frame, buttonSettings};
        category::Furniture furniture;
        QString rows;
        for (int i = 0; i < page.slice.size(); ++i) {
            progress.setDetail(QStringLiteral("Creating html file for Image ") +
                               QString::number(start + i + 1) + QStringLiteral(" for Roll ") +
                               cat.rollName);
            // Counted over the whole category, not the page.
            const site::images::ImgCreateResult made = images.imgCreate(
                start + i, start + i, n, cat.images, run.images, progress, problems);
            if (made == site::images::ImgCreateResult::Cancelled) {
                keepRunState();
                return CategoryOutcome::cancelled();
            }
            // An unreadable picture keeps its place in the size list, so the
            // later thumbnails keep their own sizes.
            while (cat.images.ThumbString.size() < start + i + 1)
                cat.images.ThumbString.append(QStringLiteral(" "));
            const model::Product& product = page.slice.at(i);
            const QSize full = made == site::images::ImgCreateResult::PageDue
                                   ? QSize(cat.images.fullWidth, cat.images.fullHeight)
                                   : QSize();
            const QString pageText =
                category::imgCreateHTMLpage(c, cat, page, run, furniture, i, full);
            problems.add(output.write(cat.folder + QStringLiteral("/pages/") +
                                          category::productPageName(c, cat, product.contents, i),
                                      pageText));
            const QString cell = category::CreateName(
                c, cat, page, i, QSize(cat.images.tmbwidth, cat.images.tmbheight));
            rows += category::CreateFormLine(c, cat, page, run, furniture, i, cell);
            ++run.numbering.CurrentOptionNum;
        }
        const QString text =
            category::orderPage(c, cat, page, furniture, script.JStext, rows, pageCount, n - 1);
        site::buttons::copyButtonImages(furniture.images, output, cat.folder, copied, problems);
        addMessages(problems, furniture.messages);
        if (cat.typePop != 2)
            problems.add(output.write(cat.folder + u'/' +
                                          category::orderPageName(s, frame.suffix, page.pageIndex),
                                      text));
        ++cat.RollNumber;
        cat.done += page.slice;
        project.arrays.ArrayReDim();
    }
    state.RollNumber = cat.RollNumber;
    state.CookieCurNum = 0;
    state.lastselectedoption = 0;
    keepRunState();
    project.arrays.ArrayReDim();
    copied.clear();

    // The pages after the order pages.
    const category::Context c{s, frame, buttonSettings};
    category::Furniture furniture;
    if (s.get(keys::shoppingcart::EAF)) {
        const QString head =
            site::cart::JSProtectImages(site::cart::readImageProtectionSettings(s)) +
            lastScript.trimmed();
        problems.add(output.write(cat.folder + QStringLiteral("/pages/EmailMe.php"),
                                  site::pages::emailMePage(s, frame, head)));
        problems.add(output.write(cat.folder + QStringLiteral("/pages/SentMe.php"),
                                  site::pages::sentMePage(s, frame)));
    }
    if (cat.typePop != 1) {
        for (const category::AlbumPage& album :
             category::CreatePageRegular(c, cat, images_.THumbWidth, furniture))
            problems.add(output.write(cat.folder + u'/' + album.fileName, album.text));
    }
    site::buttons::copyButtonImages(furniture.images, output, cat.folder, copied, problems);
    addMessages(problems, furniture.messages);
    writeCartPages(c, cat, output, copied, problems);
    writeOrderFormPage(c, cat, output, copied, problems);
    if (s.get(keys::shoppingcart::PayPalAlt2)) {
        s.set(keys::prefs::BevelPayPal, true);
        s.set(keys::shoppingcart::PayPal2, true);
    }
    if (problems.isEmpty())
        return CategoryOutcome::written();
    return {CategoryOutcome::Result::Written, problems.texts()};
}

} // namespace merxly::project
