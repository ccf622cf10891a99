/*
 * Writes one category's folder of the published site, from its shared files and cart pages to its
 * order, product and album pages. PageCategoryWriter::CreateRoll hands the pictures to the workers
 * first, writes what does not need them, then goes through the order pages, taking over each
 * product's picture before writing its page and row. CategoryState lasts for that one call; the
 * running numbers, stripe phase and widest thumbnail are copied from PublishState and put back,
 * also after a cancel. Most problems are gathered and judged at the end.
 */
#include "project/category_writer.h"

#include "imaging/description_tags.h"
#include "imaging/watermark_hook.h"
#include "platform/app_paths.h"
#include "project/site_files.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/watermark.h"
#include "site/buttons/button_copies.h"
#include "site/cart/image_protection.h"
#include "site/cartpages/cart_pages.h"
#include "site/category/album_pages.h"
#include "site/category/category_settings.h"
#include "site/category/order_page.h"
#include "site/category/order_rows.h"
#include "site/category/page_options.h"
#include "site/category/picture_frame.h"
#include "site/category/product_page.h"
#include "site/category/table_heads.h"
#include "site/checkout/checkout_page.h"
#include "site/checkout/discount_script.h"
#include "site/escape/escape.h"
#include "site/pages/email_friend.h"
#include "site/pages/include_files.h"
#include "site/pages/logo.h"
#include "site/pages/publish_preparation.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>

using merxly::settings::Settings;

namespace merxly::project {

CategoryOutcome FolderOnlyCategoryWriter::CreateRoll(const CategoryInput& category,
                                                     PublishState& state,
                                                     const site::pages::PageFrame&,
                                                     site::SiteOutput& output,
                                                     platform::Progress& progress) {
    // Cancelling is looked at first, so a cancelled run does not make this category's folder.
    if (progress.cancelRequested())
        return CategoryOutcome::cancelled();
    progress.setStep(QStringLiteral("Creating html files for Roll ") + category.name);
    if (const site::MaybeProblem problem =
            output.makeFolder(QStringLiteral("cat") + state.CurrentRoll))
        return CategoryOutcome::failed(problem->text);
    return CategoryOutcome::written();
}

// Works out, without writing anything, what writeProductPages does to the run's numbers: one
// option number for each product and one turn of the stripe for each option row. A change to the
// counting there has to be made here as well.
CategoryStart nextCategoryStart(const Settings& s, const QList<model::Product>& products,
                                CategoryStart start) {
    // Each product takes a number, and each option row of a product with
    // options turns the stripe (the pull-down's one row once).
    start.optionNumber += qint32(products.size());
    // Without stripes the phase stays as it came in, and no options need decoding.
    if (!site::pages::readCartTable(s).stripes)
        return start;
    const bool pulldown = s.get(keys::shoppingcart::SingleOptionPulldown);
    const int perPage = site::category::productsPerPage(s);
    qint64 rows = 0;
    // Cuts the same slices as writeOrderPages: 25 products at 10 a page give 10, 10 and 5, since
    // mid() stops at the end of the list. A page size of 0 has to skip the loop, because it would
    // never move on.
    for (qsizetype first = 0; perPage > 0 && first < products.size(); first += perPage) {
        const site::category::PageOptions options =
            site::category::decodeOptions(s, products.mid(first, perPage));
        for (const int count : options.tempcount)
            rows += count <= 0 ? 0 : pulldown ? 1 : count;
    }
    // Only an odd number of rows changes the phase. Option counts of 2, 0 and 3 make 5 rows and
    // flip it; with the single pull-down they make 2 rows and leave it alone.
    start.stripePhase = start.stripePhase != (rows % 2 == 1);
    return start;
}

// Works on its own copy, so the caller's product keeps its tags unfilled. A product without a
// picture path passes on no file at all, rather than a QFileInfo made from an empty path.
model::Product describedProduct(model::Product product, QStringList& messages) {
    const std::optional<QFileInfo> file =
        product.paths.isEmpty() ? std::nullopt : std::optional<QFileInfo>(QFileInfo(product.paths));
    for (QString* text : {&product.sdesc, &product.desc, &product.individualText}) {
        const imaging::DescriptionResult filled = imaging::CreateNewDesc(file, *text);
        *text = filled.text;
        messages += filled.messages;
    }
    return product;
}

namespace {

namespace category = site::category;
using site::Problems;

// Keeps each text once, so a message that comes back from several products or pages is listed a
// single time.
void addMessages(Problems& problems, const QStringList& messages) {
    for (const QString& message : messages)
        if (!problems.texts().contains(message))
            problems.add(message);
}

// The folders, the logo, the background picture, the frame pieces and the
// include files of a category folder.
void writeFurniture(const Settings& s, const RunLogo* runLogo, site::SiteOutput& output,
                    category::CategoryState& cat, Problems& problems) {
    // A folder that cannot be made is noted and the rest of the work goes on. The frame pieces go
    // to "images" below, the product pages later to "pages".
    for (const char* sub : {"images", "thumbnails", "pages", "scripts", "includes"})
        problems.add(output.makeFolder(cat.folder + u'/' + QLatin1String(sub)));
    // The logo is taken in a fixed order: its problem is noted, or its bytes are written when
    // there is no file to copy, or the file is copied if it exists. Asking for file() is what
    // draws the logo the first time in a run.
    if (runLogo) {
        const site::pages::LogoFile& logo = runLogo->file();
        if (!logo.problem.isEmpty())
            problems.add(logo.problem);
        else if (logo.copyFrom.isEmpty())
            problems.add(output.write(cat.folder + u'/' + logo.fileName, logo.bytes));
        else if (QFileInfo(logo.copyFrom).isFile())
            problems.add(output.copy(logo.copyFrom, cat.folder + u'/' + logo.fileName));
    }
    const QString background = s.get(keys::prefs::BGIMagePath);
    if (!background.isEmpty() && QFileInfo(background).isFile())
        problems.add(output.copy(background, cat.folder + u'/' + QFileInfo(background).fileName()));
    if (s.get(keys::shoppingcart::FrameImage)) {
        // The set chosen in the options, "Frame 1" to "Frame 5".
        const int set = std::clamp(s.get(keys::shoppingcart::FrameImageType), 1, 5);
        const QDir frames(platform::AppPaths::resourceFolder(QStringLiteral("frames")));
        // 20 stands unless the size of piece "t" can be read, in which case its height takes over.
        // The value is left in cat for the pages, so the frame has to be dealt with before they
        // are made.
        cat.frameThickness = 20;
        for (const QString& piece : category::framePieces()) {
            const QString source = frames.filePath(category::frameSourceName(set, piece));
            problems.add(output.copy(source, cat.folder + QStringLiteral("/images/") +
                                                 category::frameCopyName(piece)),
                         QStringLiteral("Error in CreatePictureFrameparts: "));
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

// The shipping-options page "checkout", then the cart view page "viewcart".
void writeCartPages(const category::Context& c, const category::CategoryState& cat,
                    site::SiteOutput& output, site::buttons::ButtonsCopied& copied,
                    Problems& problems) {
    namespace cartpages = site::cartpages;
    const cartpages::CartPageSettings pageSettings = cartpages::readCartPageSettings(c.s);
    // Worked out once, as both pages below use the same discount text; only the step flag and the
    // table heads differ between them.
    const QString discounts =
        site::checkout::CreateDiscounts(c.s, cartpages::columnCount(pageSettings));
    for (const bool shippingStep : {true, false}) {
        const QString topics = category::cartTableHeads(
            c.s,
            shippingStep ? category::CheckoutTable::Checkout : category::CheckoutTable::ViewCart,
            cat.titleBGText, cat.shortLineEnd);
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
    inputs.topicsLine = category::cartTableHeads(c.s, category::CheckoutTable::OrderForm,
                                                 cat.titleBGText, cat.shortLineEnd);
    inputs.buttons = c.buttons;
    // Has to come before CreateCheckoutPage, which is handed what is read here as part of inputs.
    readCouponFiles(inputs);
    const site::checkout::CheckoutPage page =
        site::checkout::CreateCheckoutPage(c.s, c.frame, inputs);
    addMessages(problems, page.problems);
    // The path is used as it stands, with no folder put in front as for the cart pages: the
    // category's folder went in through inputs.categoryFolder.
    problems.add(output.write(page.path, page.text));
    for (const site::checkout::CheckoutFile& file : page.files)
        problems.add(putCheckoutFile(output, file));
    site::buttons::copyButtonImages(page.buttonImages, output, cat.folder, copied, problems);
}

// The category's own state, before its first page: its folder, its line
// end and its colour attributes.
category::CategoryState categoryState(const CategoryInput& input,
                                      const site::pages::CartTable& cart,
                                      const PublishState& state) {
    const Settings& s = input.settings;
    category::CategoryState cat;
    cat.currentRoll = state.CurrentRoll;
    cat.folder = QStringLiteral("cat") + state.CurrentRoll;
    cat.rollName = input.name;
    // A category of 10 products still gets the line end, one of 11 an empty string. The table
    // heads of the cart pages and the order form page are built with it.
    cat.shortLineEnd = input.products.size() <= 10 ? category::kCr : QString();
    // The two colour attributes carry their space on opposite sides: titleBGText ends with one and
    // totalBGText begins with one. Keep this in mind when joining either into a tag. Each is set
    // only when its option is on.
    if (s.get(keys::prefs::TitleBGBox))
        cat.titleBGText = QStringLiteral("bgcolor=\"#") +
                          site::escape::attribute(s.get(keys::prefs::TitleBG)) +
                          QStringLiteral("\" ");
    if (cart.totalBackground)
        cat.totalBGText = QStringLiteral(" bgcolor=\"#") +
                          site::escape::attribute(cart.totalColour) + QStringLiteral("\" ");
    cat.typePop = s.get(keys::prefs::TypePop);
    return cat;
}

// The whole category, its descriptions' tags filled in from its pictures.
void takeProducts(const QList<model::Product>& products, category::CategoryState& cat,
                  Problems& problems) {
    // Appends in the category's order, so a product's place in cat.whole is also its place in the
    // picture list given to prepare(). The order pages take their slices and their product count
    // from cat.whole, so this has to be finished before they start.
    for (const model::Product& product : products) {
        QStringList messages;
        cat.whole.append(describedProduct(product, messages));
        addMessages(problems, messages);
    }
}

// What the order pages of one category are written with.
struct OrderPagesRun {
    // The references point at locals and parameters of PageCategoryWriter::CreateRoll, so this
    // must not outlive that call. What the page functions change through them, such as cat, run
    // and problems, is what CreateRoll goes on to use.
    const CategoryInput& input;
    const site::pages::PageFrame& frame;
    const site::buttons::ButtonSettings& buttonSettings;
    const site::pages::CartTable& cart;
    site::SiteOutput& output;
    platform::Progress& progress;
    category::CategoryState& cat;
    category::RunState& run;
    site::images::ProductImageWriter& images;
    site::buttons::ButtonsCopied& copied;
    Problems& problems;
    // When the workers last handed over a picture.
    std::chrono::steady_clock::time_point& lastTaken;
    // A picture met a problem.
    bool picturesDue = false;
};

// The product pages, images and thumbnails of one order page's products,
// and the page's rows; false when the run was cancelled.
bool writeProductPages(OrderPagesRun& w, category::PageState& page, int start,
                       category::Furniture& furniture, site::Fragment& rows) {
    // The order of steps for each product matters. imgCreate comes first, because the sizes read
    // from cat.images afterwards go into the product page and the thumbnail cell; the row follows,
    // and the option number moves on last. Here i counts within the order page, while start + i
    // counts within the category.
    const category::Context c{w.input.settings, w.frame, w.buttonSettings, w.cart};
    category::CategoryState& cat = w.cat;
    const int n = int(cat.whole.size());
    for (int i = 0; i < page.slice.size(); ++i) {
        w.progress.setDetail(QStringLiteral("Creating html file for Image ") +
                             QString::number(start + i + 1) + QStringLiteral(" for Roll ") +
                             cat.rollName);
        // Counted over the whole category, not the page.
        const qsizetype told = w.problems.texts().size();
        const site::images::ImgCreateResult made = w.images.imgCreate(
            start + i, start + i, n, cat.images, w.run.images, w.progress, w.problems);
        // A text added during the call marks the picture as due even when the result is not
        // Failed, so a picture that was made with a complaint is tried again as well.
        if (made == site::images::ImgCreateResult::Failed || w.problems.texts().size() > told)
            w.picturesDue = true;
        // Only products with a picture path move the time on, so products without pictures at the
        // end of a category do not count as the workers' time. It is set ahead of the cancel test,
        // so the time up to a cancelled picture is counted too.
        if (!page.slice.at(i).paths.trimmed().isEmpty())
            w.lastTaken = std::chrono::steady_clock::now();
        if (made == site::images::ImgCreateResult::Cancelled)
            return false;
        // An unreadable picture keeps its place in the size list, so the
        // later thumbnails keep their own sizes.
        while (cat.images.ThumbString.size() < start + i + 1)
            cat.images.ThumbString.append(QStringLiteral(" "));
        const model::Product& product = page.slice.at(i);
        // The full size is passed on only for PageDue. Otherwise the page gets a default QSize,
        // which is invalid, and not the numbers an earlier picture may have left in cat.images.
        const QSize full = made == site::images::ImgCreateResult::PageDue
                               ? QSize(cat.images.fullWidth, cat.images.fullHeight)
                               : QSize();
        const QString pageText =
            category::imgCreateHTMLpage(c, cat, page, w.run, furniture, i, full);
        w.problems.add(w.output.write(cat.folder + QStringLiteral("/pages/") +
                                          category::productPageName(c, cat, product.contents, i),
                                      pageText));
        const site::Fragment cell = site::Fragment::generated(category::pictureCell(
            c, cat, page, i, QSize(cat.images.tmbwidth, cat.images.tmbheight)));
        rows += category::CreateFormLine(c, cat, page, w.run, furniture, i, cell);
        // Goes up once for each product, however many options it has, and only after its row is
        // made. nextCategoryStart relies on this when it adds the number of products.
        ++w.run.numbering.CurrentOptionNum;
    }
    return true;
}

// Every order page with the pages of its products; false when the run was
// cancelled. `lastScript` is left with the last page's cart script.
bool writeOrderPages(OrderPagesRun& w, QString& lastScript) {
    const Settings& s = w.input.settings;
    category::CategoryState& cat = w.cat;
    const int n = int(cat.whole.size());
    // A project whose page size was never chosen gets what the product
    // editor shows for it, 30, rather than no order page at all: the main
    // index page links every category's first order page.
    const int perPage = category::productsPerPage(s);
    cat.productsPerPage = perPage;
    // Rounds up: 61 products at 30 a page give (61 + 29) / 30 = 3 pages. The test for 0 keeps the
    // division from failing.
    const int pageCount = perPage > 0 ? (n + perPage - 1) / perPage : 0;
    // The cart scripts' currency sign: the first page's may still be the
    // one carried in from before the category.
    const Settings firstScriptSettings =
        site::category::withCurrencySign(s, w.input.firstScriptDollars);
    const Settings scriptSettings = site::category::withCurrencySign(s, w.input.scriptDollars);
    // Moves from one page's first product to the next: 61 products at 30 a page start at 0, 30 and
    // 60, the last slice holding one. A category without products makes no order page and leaves
    // lastScript as it was.
    for (int start = 0; perPage > 0 && start < n; start += perPage) {
        category::PageState page;
        page.pageIndex = start / perPage;
        page.slice = cat.whole.mid(start, perPage);
        // This stops the run between two order pages. A cancel can also come out of
        // writeProductPages in the middle of one; that order page is then not written, though
        // product pages already written stay in the folder.
        if (w.progress.cancelRequested())
            return false;
        w.progress.setDetail(
            QStringLiteral("Creating Thumbnail file in Thumbnail Folder for Roll ") + cat.rollName);

        // The page's script is built from the numbers its rows start from.
        category::PageScript script = category::CreateJavaScript(
            start == 0 ? firstScriptSettings : scriptSettings, page.slice, w.run.numbering);
        page.options = script.options;
        lastScript = script.JStext;

        // Shared by all products of this page and by the order page itself, so the button images
        // and messages are dealt with only after orderPage has run.
        category::Furniture furniture;
        site::Fragment rows;
        if (!writeProductPages(w, page, start, furniture, rows))
            return false;
        const category::Context c{s, w.frame, w.buttonSettings, w.cart};
        const QString text =
            category::orderPage(c, cat, page, furniture, script.JStext, rows, pageCount, n - 1);
        site::buttons::copyButtonImages(furniture.images, w.output, cat.folder, w.copied,
                                        w.problems);
        addMessages(w.problems, furniture.messages);
        // typePop picks the listings: 2 leaves out the order pages, 1 leaves out the album in
        // writeClosingPages, and other values write both. The product pages, the script and the
        // numbering are worked through in each case, since later pages build on them.
        if (cat.typePop != 2)
            w.problems.add(w.output.write(
                cat.folder + u'/' + category::orderPageName(s, w.frame.suffix, page.pageIndex),
                text));
        // Both change only once the page is finished. While a page is being made, cat.done
        // therefore holds just the products of the pages before it: none for the first page, 30
        // for the second at 30 a page.
        ++cat.RollNumber;
        cat.done += page.slice;
    }
    return true;
}

// The pages after the order pages: the e-mail-a-friend pages and the album.
void writeClosingPages(const category::Context& c, const category::CategoryState& cat,
                       const QString& lastScript, const QString& widestThumbnail,
                       site::SiteOutput& output, site::buttons::ButtonsCopied& copied,
                       Problems& problems) {
    const Settings& s = c.s;
    category::Furniture furniture;
    if (s.get(keys::shoppingcart::EAF)) {
        // The page gets the image protection script followed by the cart script of the last order
        // page. For a category without products that second part is empty.
        const QString head =
            site::cart::JSProtectImages(site::cart::readImageProtectionSettings(s)) +
            lastScript.trimmed();
        problems.add(output.write(cat.folder + QStringLiteral("/pages/EmailMe.php"),
                                  site::pages::emailMePage(s, c.frame, head)));
        problems.add(output.write(cat.folder + QStringLiteral("/pages/SentMe.php"),
                                  site::pages::sentMePage(s, c.frame)));
    }
    if (cat.typePop != 1) {
        for (const category::AlbumPage& album :
             category::albumPages(c, cat, widestThumbnail, furniture))
            problems.add(output.write(cat.folder + u'/' + album.fileName, album.text));
    }
    // Has to follow the album pages, since they are what adds to furniture here.
    site::buttons::copyButtonImages(furniture.images, output, cat.folder, copied, problems);
    addMessages(problems, furniture.messages);
}

} // namespace

CategoryOutcome PageCategoryWriter::CreateRoll(const CategoryInput& input, PublishState& state,
                                               const site::pages::PageFrame& frame,
                                               site::SiteOutput& output,
                                               platform::Progress& progress) {
    const Settings& s = input.settings;
    Problems problems;
    const site::pages::CartTable cart = site::pages::readCartTable(s);
    category::CategoryState cat = categoryState(input, cart, state);
    progress.setStep(QStringLiteral("Creating html files for Roll ") + cat.rollName);
    // The one problem that ends the category at once, as the files that follow go under this
    // folder. Later problems are collected, so a single file that fails does not cost the rest of
    // the category.
    if (const site::MaybeProblem problem = output.makeFolder(cat.folder))
        return CategoryOutcome::failed(QStringLiteral("Error on Creation: ") + problem->text);

    // The workers start on the pictures at once: every page that does not
    // need their sizes is written while they work.
    QList<site::images::ImageProduct> pictures;
    for (const model::Product& product : input.products)
        pictures.append({product.contents, product.paths, product.rotation});
    site::images::ProductImageWriter images(output, cat.folder, site::images::imageOptions(s),
                                            cat.rollName, imaging::watermarkHook(s));
    // The record is set before prepare() starts the work, so that it is in place for the first
    // picture.
    if (input.pictureRecord)
        images.useRecord(input.pictureRecord, site::images::pictureSettingsDigest(s),
                         input.keepPictures);
    const auto handedOver = std::chrono::steady_clock::now();
    auto lastTaken = handedOver;
    images.prepare(pictures);
    // Adds the time on each way out below, cancelled or finished. Both times begin equal, so a
    // category from which no picture is taken adds zero, and the sum runs on over the categories
    // of the run.
    const auto countPictureTime =
        qScopeGuard([&] { state.picturesInWork += lastTaken - handedOver; });

    writeFurniture(s, input.logo.get(), output, cat, problems);
    takeProducts(input.products, cat, problems);
    site::buttons::ButtonsCopied copied;
    const site::buttons::ButtonSettings buttonSettings = site::buttons::readButtonSettings(
        s, platform::AppPaths::resourceFolder(QStringLiteral("buttons")));
    // The cart pages and the order form page know nothing of the pictures.
    const category::Context c{s, frame, buttonSettings, cart};
    writeCartPages(c, cat, output, copied, problems);
    writeOrderFormPage(c, cat, output, copied, problems);

    category::RunState run;
    run.numbering = {state.TempStartNumber, state.CurrentOptionNum};
    run.ColorCurrentRow = state.stripePhase;
    run.images = state.images;
    // Called after a cancel as well as after a full pass, so state then shows how far the
    // numbering got. The pages work on the copy in run; without this call the next category would
    // not see the widest thumbnail or the cart item number reached here.
    const auto keepRunState = [&] {
        state.TempStartNumber = run.numbering.TempStartNumber;
        state.CurrentOptionNum = run.numbering.CurrentOptionNum;
        state.stripePhase = run.ColorCurrentRow;
        state.images = run.images;
    };

    QString lastScript;
    // The values go in by position, so their order has to match the fields of OrderPagesRun. The
    // closing false is picturesDue, which is read again at the end.
    OrderPagesRun orderPages{input, frame,  buttonSettings, cart,     output,    progress, cat,
                             run,   images, copied,         problems, lastTaken, false};
    if (!writeOrderPages(orderPages, lastScript)) {
        keepRunState();
        return CategoryOutcome::cancelled();
    }
    // Reached only when all order pages were gone through. After a cancel, RollNumber and the two
    // counters below keep the values they had before this category.
    state.RollNumber = cat.RollNumber;
    state.CookieCurNum = 0;
    state.lastselectedoption = 0;
    // Has to come before writeClosingPages, which takes the widest thumbnail from state.images;
    // otherwise the album would be laid out with the width from before this category.
    keepRunState();
    copied.clear();

    writeClosingPages(c, cat, lastScript, state.images.THumbWidth, output, copied, problems);
    // picturesDue is tested by itself because a picture can fail without adding a text. Of the
    // rest, a category with only messages, say from a description's tags, ends as Written with
    // those texts, and one with missing files ends as Failed.
    if (problems.isEmpty() && !problems.filesMissing() && !orderPages.picturesDue)
        return CategoryOutcome::written();
    // A category some of whose files are missing or old is not published:
    // "Publish New" writes it again.
    return {problems.filesMissing() ? CategoryOutcome::Result::Failed
                                    : CategoryOutcome::Result::Written,
            problems.texts(), orderPages.picturesDue};
}

} // namespace merxly::project
