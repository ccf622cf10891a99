/*
 * Runs whole publishes of a shop through PublishSite inside a temporary home folder, then checks
 * the files on disk, the project's marks and settings, the user's messages and the progress
 * counts. A fixture supplies a project whose settings pass the first checks, and a category writer
 * that notes what it is handed before it lets a folder-only writer make the category. Hooks in
 * that writer and in the publish options let a test look at the disk in the middle of a run, or
 * make one category fail or cancel. The project, the writer and the progress stub live through a
 * whole test, so a second publish in the same test starts from the marks, files, recorded calls
 * and raised flags of the first unless the test resets them.
 */
#include "platform/app_paths.h"
#include "project/publish_run.h"
#include "site/cart/default_style_sheet.h"

#include "site/pages/login_page.h"
#include "site/templates/template_renderer.h"

#include "settings/keys/application/album.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/desktop.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/echo.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/search.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "settings/keys/page/title_colour.h"
#include "settings/order_methods.h"
#include "support/publish_test_support.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

using merxly::model::Project;
using merxly::model::Roll;
using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::project {
namespace {

using test::makeRoll;

// The settings a category's own template and password once were swapped
// into; the run now leaves them alone, apart from the site-wide suffix.
const QString kSwapped[] = {
    keys::prefs::CustomBox.name(),           keys::prefs::CustomPathField.name(),
    keys::prefs::filesuffix.name(),          keys::shoppingcart::PHPlogin.name(),
    keys::shoppingcart::PHPloginPass.name(), keys::shoppingcart::PreprocessingText.name()};

// What the writer saw when it was called for one category.
struct Call {
    // The category's zero-based position in RollList as text, the same number that ends its
    // folder's name: "1" goes with cat1.
    QString currentRoll;
    QStringList products;
    // The number the category's items start from, which the tests expect to be the category's own
    // start plus the site's start less one: 5 and 100 give 104.
    qint32 tempStartNumber = 0;
    // The settings while the category was written.
    QHash<QString, QString> swapped;
    // The category's frame.
    bool customTemplate = false;
    // Both come from the frame, not from the settings in swapped, so a test can tell a category's
    // own login page apart from a change to the site's settings.
    QString suffix, preprocessing;
    QString newRollName;
    // What the category's pages read of the cart's shipping and currency.
    QString defaultShipping, firstScriptDollars;
};

// Progress that keeps what it is shown and answers with a flag. Nothing here lowers the flag or
// empties the counts, so a test that publishes again after a cancel has to lower it first, and one
// that judges the counts of a single run has to clear them before it.
class ProgressStub : public platform::Progress {
public:
    bool cancel = false;
    // Every count shown, as value and maximum.
    QList<std::pair<int, int>> counts;
    bool cancelRequested() const override { return cancel; }
    void setCount(int value, int maximum) override { counts.append({value, maximum}); }
};

// Makes the category folders like the real writer and records every call;
// can fail or cancel at a chosen position.
class RecordingWriter : public CategoryWriter {
public:
    // Positions start at 0, so -1 matches no category and switches the failure off; cancelAt works
    // the same way.
    int failAt = -1;
    // The flag goes up after this category's folders are made and its outcome is still that of the
    // folder writer, so the run has to notice the cancel by itself.
    int cancelAt = -1;
    // Fills a built-in text without the value it needs on each of its
    // pages, as a faulty page generator would.
    bool brokenFill = false;
    // Counts the writer reports while it writes a category.
    QList<std::pair<int, int>> ownCounts;
    // Not owned. It has to point at the progress the run is given, which the fixture arranges;
    // while it is null, cancelAt has no effect.
    ProgressStub* progress = nullptr;
    // Called with a category's position as it is handed over.
    std::function<void(int)> onCreate;
    // Goes up in prepareSite and is not lowered by the writer, so it tells whether a preparation
    // has happened since the writer was made.
    bool preparedSite = false;
    // The template's first piece and the logo bar when the site was prepared.
    QString body1AtPreparation, logoBarAtPreparation;
    // In the order the categories were handed over, which differs from list positions once some
    // are skipped: calls[0] can be the category at position 1. Calls pile up over several
    // publishes, so tests clear the list before they index into a later run.
    QList<Call> calls;

    // Runs once the site's frame is built and before the order mail settings are judged, so it is
    // reached even in a run that then stops for them. It copies the two pieces of the frame as
    // text, because the frame may hold other pieces by the time the test looks.
    QStringList prepareSite(const Settings&, PublishState&, site::pages::PageFrame& frame,
                            site::SiteOutput&, platform::Progress&) override {
        preparedSite = true;
        body1AtPreparation = frame.pieces.body1;
        logoBarAtPreparation = frame.logoBar(0);
        return {};
    }

    // The order of the steps matters. The callback comes first, so it sees the disk as it was
    // before this category; the call is recorded next, so it holds what the run handed over and
    // not what the folder writer made of it; the cancel and the failure come last, after the
    // folders were made.
    CategoryOutcome CreateRoll(const CategoryInput& input, PublishState& state,
                               const site::pages::PageFrame& frame, site::SiteOutput& output,
                               platform::Progress& p) override {
        if (onCreate)
            onCreate(state.CurrentRoll.toInt());
        Call call;
        call.currentRoll = state.CurrentRoll;
        for (const model::Product& product : input.products)
            call.products.append(product.contents);
        call.tempStartNumber = state.TempStartNumber;
        call.newRollName = input.name;
        // Encoded values are compared under the keys' names, so settings of different types can
        // sit in one hash and be compared with swappedSettings() at once.
        for (const QString& key : kSwapped)
            call.swapped.insert(key, input.settings.encoded(key));
        call.defaultShipping = input.settings.get(keys::prefs::DefaultShippingCost);
        call.firstScriptDollars = input.firstScriptDollars;
        call.customTemplate = frame.customTemplate;
        call.suffix = frame.suffix;
        call.preprocessing = frame.preprocessing;
        calls.append(call);
        for (const auto& [value, maximum] : ownCounts)
            p.setCount(value, maximum);
        // Two fills for each category raise the same fault repeatedly: with two categories it
        // occurs four times, and the run is expected to tell it once.
        for (int page = 0; brokenFill && page < 2; ++page)
            site::fill(QStringLiteral("pages/row.html"));
        // Read before the folder writer receives the state by non-const reference, so that the two
        // comparisons below do not depend on what that call leaves in it.
        const int position = state.CurrentRoll.toInt();
        CategoryOutcome outcome = folders_.CreateRoll(input, state, frame, output, p);
        if (position == cancelAt && progress)
            progress->cancel = true;
        // The failure is returned after the folder writer has done its work, so a failed category
        // has already produced output, and the run must still treat it as not published.
        if (position == failAt)
            return CategoryOutcome::failed(QStringLiteral("Unable to create thumbnail"));
        return outcome;
    }

private:
    FolderOnlyCategoryWriter folders_;
};

// The ASP e-mail order method chosen, its mail set up.
void takeOrdersByAspMail(settings::Settings& s) {
    // The row is looked up by its form and not by a fixed number, so the tests do not depend on
    // the order of the table. The begin and end iterators come from separate calls, so
    // orderMethodRows() has to give the same container each time.
    const auto row =
        std::find_if(settings::orderMethodRows().cbegin(), settings::orderMethodRows().cend(),
                     [](const auto& r) { return r.target == settings::FormTarget::AspEmail; });
    // A failed ASSERT leaves this function only and not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with no order method chosen.
    ASSERT_NE(row, settings::orderMethodRows().cend());
    // Both the chosen number and the row's own flag are set, and then the three mail fields, since
    // an empty one would stop the run at the check of the order mail settings before any category
    // is written.
    s.set(keys::prefs::SelectedProcessType, row->number);
    s.set(row->flag, true);
    s.set(keys::prefs::aspTo, QStringLiteral("shop@example.com"));
    s.set(keys::prefs::aspFrom, QStringLiteral("shop@example.com"));
    s.set(keys::prefs::aspSubject, QStringLiteral("Order"));
}

// The base class gives the temporary home, path() and the ui that collects questions and messages.
// Google Test builds a new fixture for each test, so nothing set on these members passes from one
// test to the next, though it does pass between the cases of a loop within one test.
class PublishRunTest : public test::TempHomeTest {
protected:
    // The output folder and the site's name are the two settings a run demands before it does
    // anything, so both are filled here and the tests that want them missing take them away. A
    // site start of 1 leaves a category's own start number unchanged: 5 + 1 - 1 is 5.
    PublishRunTest() {
        Settings& s = project.settings;
        s.set(keys::Main2::outputfolderText, out());
        s.set(keys::Main2::EventNameField, QStringLiteral("My Shop"));
        s.set(keys::prefs::filesuffix, QStringLiteral(".html"));
        s.set(keys::prefs::FileIndexName, QStringLiteral("index"));
        s.set(keys::prefs::AfileIndexName, QStringLiteral("album"));
        s.set(keys::prefs::StartNUmber, 1);
        s.set(keys::shoppingcart::PreprocessingText, QStringLiteral("<!-- site -->"));
        s.set(keys::prefs::CustomPathField, QStringLiteral("/site/template.html"));
        // A site template path that the built-in template leaves alone.
        s.set(keys::prefs::BasicBox, true);
        // A value of its own here lets swappedSettings() show whether a run put a category's
        // password in its place.
        s.set(keys::shoppingcart::PHPloginPass, QStringLiteral("sitewide"));
        writer.progress = &progress;
    }

    // Only names the folder; it does not exist until a run or a test makes it, which lets a test
    // check that a stopped run left nothing at all.
    QString out() const { return path(QStringLiteral("out")); }
    QString outFile(const QString& name) const { return QDir(out()).filePath(name); }

    // The hooks are copied into the options at the call, so a test has to set refresh and atSwap
    // before it publishes; left empty, they stay empty in the options. onlyChanged is what the
    // tests call Publish New, and false writes every category that is not locked.
    PublishResult publish(bool onlyChanged = false) {
        PublishOptions options;
        options.onlyChanged = onlyChanged;
        options.writer = &writer;
        options.refreshDederXml = refresh;
        options.atSwap = atSwap;
        return PublishSite(project, options, progress);
    }

    // Taken before and after a run and compared whole, so a change to any of the listed settings
    // shows, along with which one it was.
    QHash<QString, QString> swappedSettings() const {
        QHash<QString, QString> values;
        for (const QString& key : kSwapped)
            values.insert(key, project.settings.encoded(key));
        return values;
    }

    // Reads the disk, so folders of earlier runs are listed too. The names are sorted as text,
    // where cat10 comes before cat2; the expected lists hold for fewer than eleven categories.
    QStringList writtenFolders() const {
        return QDir(out()).entryList({QStringLiteral("cat*")}, QDir::Dirs, QDir::Name);
    }

    Project project;
    RecordingWriter writer;
    ProgressStub progress;
    std::function<bool(const QString&)> refresh;
    // Called with a category's position and with false just before its new folder takes the old
    // one's place, then true just after.
    std::function<void(int, bool)> atSwap;
};

// Everything missing is told at once, in the words of the window's labels;
// a missing folder is asked about, with the folder chooser on offer.
TEST_F(PublishRunTest, MissingOutputFolderOrSiteNameStopsBeforeWritingAnything) {
    const QString folder = "Please select an output folder: press \"Select\" beside \"Output "
                           "Folder:\" and choose where the site is written.";
    const QString name =
        "Please enter the home name for this site in the field \"Name For Overall Site\".";
    // An empty folder or site text means that setting is missing. For the folder only emptiness
    // counts: any other text stands for out().
    struct Case {
        const char* folder;
        const char* site;
        QStringList questions;
        QStringList messages;
        PublishStop stop;
    };
    // A missing folder makes a question, a missing name alone a plain message. With both missing
    // there is one question that holds both sentences, no message, and the stop names the folder.
    const Case cases[] = {
        {"", "My Shop", {folder}, {}, PublishStop::NoOutputFolder},
        {"",
         "",
         {"Publishing needs two things first:\n\n" + folder + "\n\n" + name},
         {},
         PublishStop::NoOutputFolder},
        {"out", "", {}, {name}, PublishStop::NoSiteName},
    };
    project.RollList.append(makeRoll("Shirts", {"a.jpg"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folder << "|" << c.site);
        ui.clear();
        // Yes accepts the offered folder chooser, and the result must pass that on in
        // chooseOutputFolder. The case that lacks only the name asks nothing, so there
        // chooseOutputFolder stays false although an answer is waiting.
        ui.queueAnswer(platform::UserInteraction::Answer::Yes);
        project.settings.set(keys::Main2::outputfolderText, *c.folder ? out() : QString());
        project.settings.set(keys::Main2::EventNameField, QString::fromLatin1(c.site));
        const PublishResult result = publish();
        EXPECT_EQ(result.stop, c.stop);
        EXPECT_EQ(ui.questions(), c.questions);
        EXPECT_EQ(ui.messages(), c.messages);
        EXPECT_EQ(result.chooseOutputFolder, !c.questions.isEmpty());
        // Not even an empty output folder may be left behind, so these checks have to come before
        // the run makes the folder.
        EXPECT_FALSE(QFileInfo::exists(out()));
        EXPECT_TRUE(writer.calls.isEmpty());
    }
}

// For each order method the run has to name the missing mail fields in a fixed order and say which
// settings window can supply them. W::None as the window means that nothing is missing and the run
// goes through to the end.
TEST_F(PublishRunTest, IncompleteOrderMailSettingsStopAfterTheSitePreparation) {
    // Flags are switched on and each key in filled gets the text "x"; whatever is not listed keeps
    // the fixture's value. The check is thus shown to ask only whether a field is filled, not
    // whether it holds a real address.
    struct Case {
        const char* name;
        std::vector<Key<bool>> flags;
        std::vector<Key<QString>> filled;
        QStringList messages;
        site::pages::OrderMailWindow window;
    };
    const QString to = "Please enter a to address for the email";
    const QString from = "Please enter a From address for the email";
    const QString subject = "Please enter a subject for the email";
    const QString payflowLink = "Payflow Link has no address to send orders to: the shop cannot "
                                "take card orders until it is set.";
    namespace W = settings::methods;
    // Some rows show one setting overruling another. FromClient drops the demand for a From
    // address; BevelNone wins although BevelPHPEmail is on as well; VerPro drops the demand for
    // the Payflow Link address. Where mail fields and that address are both missing, the mail
    // messages come first and the address last.
    const Case cases[] = {
        {"asp nothing", {keys::prefs::BevelASPEmail}, {}, {to, from, subject}, W::ASPEmail},
        {"asp subject only",
         {keys::prefs::BevelASPEmail},
         {keys::prefs::aspTo, keys::prefs::aspFrom},
         {subject},
         W::ASPEmail},
        {"php from",
         {keys::prefs::BevelPHPEmail},
         {keys::prefs::phpto, keys::prefs::phpsubject},
         {from},
         W::PHPEmail},
        {"php customer as sender",
         {keys::prefs::BevelPHPEmail, keys::shoppingcart::FromClient},
         {},
         {to, subject},
         W::PHPEmail},
        {"php complete",
         {keys::prefs::BevelPHPEmail},
         {keys::prefs::phpto, keys::prefs::phpfrom, keys::prefs::phpsubject},
         {},
         W::None},
        {"no order method", {keys::prefs::BevelNone, keys::prefs::BevelPHPEmail}, {}, {}, W::None},
        // Gateways whose order scripts mail the paid order through the PHP
        // e-mail settings.
        {"authorize.net",
         {keys::shoppingcart::BevelAuthorizenet},
         {},
         {to, from, subject},
         W::AuthorizeNet},
        {"payflow from",
         {keys::shoppingcart::BevelVeriSign},
         {keys::prefs::phpto, keys::prefs::phpsubject, keys::shoppingcart::VeriAddress},
         {from},
         W::PayflowLink},
        // Payflow Link posts every order to its address: without it the shop
        // could take none.
        {"payflow link without its address",
         {keys::shoppingcart::BevelVeriSign},
         {keys::prefs::phpto, keys::prefs::phpfrom, keys::prefs::phpsubject},
         {payflowLink},
         W::PayflowLink},
        {"payflow link, nothing",
         {keys::shoppingcart::BevelVeriSign},
         {},
         {to, from, subject, payflowLink},
         W::PayflowLink},
        {"payflow link complete",
         {keys::shoppingcart::BevelVeriSign},
         {keys::prefs::phpto, keys::prefs::phpfrom, keys::prefs::phpsubject,
          keys::shoppingcart::VeriAddress},
         {},
         W::None},
        {"payflow pro needs no link address",
         {keys::shoppingcart::BevelVeriSign, keys::shoppingcart::VerPro},
         {keys::prefs::phpto, keys::prefs::phpfrom, keys::prefs::phpsubject},
         {},
         W::None},
        {"2checkout customer as sender",
         {keys::shoppingcart::Bevel2Checkout, keys::shoppingcart::FromClient},
         {},
         {to, subject},
         W::TwoCheckout},
        {"echo complete",
         {keys::shoppingcart::BevelECHO},
         {keys::prefs::phpto, keys::prefs::phpfrom, keys::prefs::phpsubject},
         {},
         W::None},
        {"asp e-mail ignores the php settings",
         {keys::prefs::BevelASPEmail},
         {keys::prefs::phpto, keys::prefs::phpfrom, keys::prefs::phpsubject},
         {to, from, subject},
         W::ASPEmail},
    };
    project.RollList.append(makeRoll("Shirts", {"a.jpg"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        writer.calls.clear();
        // A finished case leaves a style sheet and an index page behind, which would make the file
        // checks of the next case pass or fail for the wrong reason.
        QDir(out()).removeRecursively();
        // A project of its own for each case, because flags set for one order method would
        // otherwise stay on and join those of the next.
        Project fresh;
        fresh.settings = project.settings;
        for (const Key<bool>& flag : c.flags)
            fresh.settings.set(flag, true);
        for (const Key<QString>& key : c.filled)
            fresh.settings.set(key, QStringLiteral("x"));
        // The list holds shared pointers, so the copy refers to the same categories, and the mark
        // a finished case sets on one is still there in the next. That does no harm here, since
        // these runs are not limited to changed categories.
        fresh.RollList = project.RollList;
        PublishOptions options;
        options.writer = &writer;
        const PublishResult result = PublishSite(fresh, options, progress);
        EXPECT_EQ(ui.messages(), c.messages);
        EXPECT_EQ(result.mailWindow, c.window);
        EXPECT_TRUE(writer.preparedSite);
        // Two outcomes are possible: a complete method writes the one category, while an
        // incomplete one stops before any category is handed over and before the index page.
        if (c.window == W::None) {
            EXPECT_TRUE(result.finished());
            EXPECT_EQ(writer.calls.size(), 1);
        } else {
            EXPECT_EQ(result.stop, PublishStop::OrderMailSettings);
            EXPECT_TRUE(writer.calls.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(outFile("index.html")));
        }
        // The style sheet is written before the check, and stays.
        EXPECT_TRUE(QFileInfo::exists(outFile("MXPDefault.css")));
    }
}

TEST_F(PublishRunTest, PreparationWritesTheStyleSheetAndSetsTheCartsShippingAndSign) {
    Settings& s = project.settings;
    s.set(keys::prefs::zeroshipbox, true);
    s.set(keys::prefs::NoShip, false);
    s.set(keys::prefs::dollars, "\u20AC ");
    project.RollList = {makeRoll("Shirts", {"s.jpg"})};
    const PublishResult result = publish();
    EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join("\n").toStdString();
    // The style sheet is compared byte for byte in UTF-8, so any change of encoding or line ends
    // on the way to the disk shows.
    EXPECT_EQ(test::readBytes(outFile("MXPDefault.css")), site::cart::defaultStyleSheet().toUtf8());
    // The category's pages read them; the user's settings stay as they were.
    ASSERT_EQ(writer.calls.size(), 1);
    EXPECT_EQ(writer.calls[0].defaultShipping, "999");
    EXPECT_EQ(writer.calls[0].firstScriptDollars, " ");
    EXPECT_EQ(s.get(keys::prefs::DefaultShippingCost), QString());
    EXPECT_EQ(s.get(keys::prefs::dollars), "\u20AC ");
}

// A page suffix holding a line break names the pages without it, and the
// run says so once; the project keeps what it holds.
TEST_F(PublishRunTest, ASuffixWithALineBreakIsNamedAndThePagesAreNamedWithoutIt) {
    // The line break at the end is two characters. Both are dropped for file names, so the index
    // page is index.html, while the setting keeps the full text.
    project.settings.set(keys::prefs::filesuffix, QStringLiteral(".html\r\n"));
    project.RollList = {makeRoll("Shirts", {"s.jpg"})};
    const PublishResult result = publish();
    ASSERT_EQ(result.problems.size(), 1) << result.problems.join("\n").toStdString();
    EXPECT_EQ(result.problems[0],
              "The pages' suffix, File_Suffix in the project, holds a line break or another "
              "control character, which no file name or address may hold: the pages are named "
              "with \".html\".");
    EXPECT_EQ(result.indexPage, outFile("index.html"));
    EXPECT_TRUE(QFileInfo::exists(outFile("index.html")));
    EXPECT_EQ(project.settings.get(keys::prefs::filesuffix), ".html\r\n");
}

// The first run writes Shirts, Shoes and Socks at positions 1, 2 and 3 and skips the locked Hats
// at 0. The second is limited to changed categories and writes 1 and 3. Folder numbers must not
// close up over skipped categories, because links into cat1 or cat3 would then lead to another
// category's pages.
TEST_F(PublishRunTest, FolderNumbersFollowListPositionsWithLockedAndSkippedCounted) {
    project.RollList = {makeRoll("Hats", {"h.jpg"}), makeRoll("Shirts", {"s1.jpg", "s2.jpg"}),
                        makeRoll("Shoes", {"x.jpg"}), makeRoll("Socks", {"k.jpg"})};
    // Written in lower case here and as "Yes" in other tests; both have to lock the category.
    project.RollList[0]->RollLock = "yes";
    // Shoes was published before and not changed since; the others were
    // edited, which clears their marks.
    ASSERT_TRUE(publish().finished());
    // The mark says that the pages on disk match the category. A finished write sets it, a change
    // to the category clears it, and a run limited to changed categories passes over whatever
    // still carries it.
    project.RollList[1]->RollCreatedSinceChanges = false;
    project.RollList[3]->RollCreatedSinceChanges = false;
    // The folders of the edited ones go; that of Shoes, with the lines its
    // pages offer, stays.
    for (const char* folder : {"cat1", "cat3"})
        QDir(outFile(folder)).removeRecursively();
    writer.calls.clear();

    const PublishResult result = publish(true);
    EXPECT_TRUE(result.finished());
    EXPECT_EQ(result.written, (QList<int>{1, 3}));
    EXPECT_EQ(result.skippedLocked, QList<int>{0});
    EXPECT_EQ(result.skippedUnchanged, QList<int>{2});
    // There is no cat0, since the locked category has not been written by either run, and cat2 is
    // still the folder of the first run.
    EXPECT_EQ(writtenFolders(), (QStringList{"cat1", "cat2", "cat3"}));
    ASSERT_EQ(writer.calls.size(), 2);
    EXPECT_EQ(writer.calls[0].currentRoll, "1");
    EXPECT_EQ(writer.calls[0].products, (QStringList{"s1.jpg", "s2.jpg"}));
    EXPECT_EQ(writer.calls[0].newRollName, "Shirts");
    EXPECT_EQ(writer.calls[1].currentRoll, "3");
    EXPECT_EQ(writer.calls[1].products, QStringList{"k.jpg"});
    // Written categories are marked; the locked one is not.
    EXPECT_FALSE(project.RollList[0]->RollCreatedSinceChanges);
    EXPECT_TRUE(project.RollList[1]->RollCreatedSinceChanges);
    EXPECT_TRUE(project.RollList[3]->RollCreatedSinceChanges);
    // A finished run also leaves the folder it wrote into in this setting, next to
    // outputfolderText, which the user fills.
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), out());
}

// The product editor's working arrays hold the category in hand; a run
// reads the categories themselves and leaves them alone.
TEST_F(PublishRunTest, TheWorkingArraysOfTheCategoryInHandStay) {
    project.RollList = {makeRoll("Hats", {"h.jpg"}), makeRoll("Shirts", {"s1.jpg", "s2.jpg"})};
    // The arrays are filled from a category that is not in RollList and has three products,
    // against one and two in the list, so products leaking either way would show in the counts as
    // well as in the names.
    project.arrays.fillFrom(*makeRoll("Editing", {"e1.jpg", "e2.jpg", "e3.jpg"}));
    project.settings.set(keys::prefs::NewRollName, QStringLiteral("Editing"));
    const model::ProductArrays before = project.arrays;

    EXPECT_TRUE(publish().finished());
    ASSERT_EQ(writer.calls.size(), 2);
    EXPECT_EQ(writer.calls[1].products, (QStringList{"s1.jpg", "s2.jpg"}));
    EXPECT_EQ(project.arrays.contents(), before.contents());
    EXPECT_EQ(project.arrays.paths(), before.paths());
    EXPECT_EQ(project.settings.get(keys::prefs::NewRollName), "Editing");
}

// A first run marks both categories, a second limited to changed ones finds none, and clearing one
// mark makes just that category due. The skipped ones are reported by position, so the caller can
// tell a run with nothing to do from one that went wrong.
TEST_F(PublishRunTest, PublishNewSkipsWhatWasPublishedSinceItsLastChange) {
    project.RollList = {makeRoll("Shirts", {"s.jpg"}), makeRoll("Shoes", {"x.jpg"})};
    EXPECT_EQ(publish().written, (QList<int>{0, 1}));

    writer.calls.clear();
    const PublishResult nothingNew = publish(true);
    EXPECT_TRUE(nothingNew.written.isEmpty());
    EXPECT_EQ(nothingNew.skippedUnchanged, (QList<int>{0, 1}));
    EXPECT_TRUE(writer.calls.isEmpty());
    // The index page is made even when no category was due, so the result still has a page to
    // name.
    EXPECT_FALSE(nothingNew.indexPage.isEmpty());

    // The product editor clears the mark when it saves a category.
    project.RollList[1]->RollCreatedSinceChanges = false;
    EXPECT_EQ(publish(true).written, QList<int>{1});
}

// A category not written whole loses its mark, though it was published
// before: "Publish New" writes it again.
TEST_F(PublishRunTest, ACategoryThatFailedIsWrittenAgainByPublishNew) {
    project.RollList = {makeRoll("Shirts", {"s.jpg"}), makeRoll("Shoes", {"x.jpg"}),
                        makeRoll("Socks", {"k.jpg"})};
    ASSERT_EQ(publish().written, (QList<int>{0, 1, 2}));
    // Shoes was published by the first run and carries its mark. The full run that follows fails
    // on it and has to take the mark away, or the next limited run would pass over a category
    // whose last write did not succeed.
    writer.failAt = 1;
    const PublishResult failed = publish();
    EXPECT_EQ(failed.failed, QList<int>{1});
    EXPECT_FALSE(project.RollList[1]->RollCreatedSinceChanges);

    writer.failAt = -1;
    writer.calls.clear();
    const PublishResult again = publish(true);
    EXPECT_EQ(again.written, QList<int>{1});
    EXPECT_EQ(again.skippedUnchanged, (QList<int>{0, 2}));
}

// The price books hold every category of the site whichever the run wrote:
// Publish New with nothing to write, a run where a category failed, the
// Publish New after it and a run with a category locked all write the book
// Publish All wrote, each category numbered from its own start. The ASP
// order script's book, written when ASP e-mail takes the orders, too.
TEST_F(PublishRunTest, ThePriceBookHoldsEveryCategoryWhicheverTheRunWrote) {
    struct Book {
        const char* name;
        bool asp;
        std::vector<const char*> held; // how the book names items 1, 4, 100, 101 and 201
        const char* beyond;            // and item 5, which no category has
    };
    // The PHP row has to stay first: choosing ASP e-mail for the second row changes the project's
    // settings, and nothing in this test turns them back.
    const Book books[] = {
        {"price-book.php",
         false,
         {"'1' =>", "'4' =>", "'100' =>", "'101' =>", "'201' =>"},
         "'5' =>"},
        {"price-book.asp",
         true,
         {"items(\"1\")", "items(\"4\")", "items(\"100\")", "items(\"101\")", "items(\"201\")"},
         "items(\"5\")"},
    };
    for (const Book& b : books) {
        SCOPED_TRACE(b.name);
        QDir(out()).removeRecursively();
        writer.failAt = -1;
        project.RollList = {makeRoll("Shirts", {"s.jpg", "t.jpg"}), makeRoll("Shoes", {"x.jpg"}),
                            makeRoll("Socks", {"k.jpg"})};
        // The checked items follow from these starts, with each product here taking two numbers.
        // The two products of Shirts take 1 to 4, the one of Shoes 100 and 101, and the one of
        // Socks 200 and 201. Item 5 would be the next after Shirts and belongs to no category.
        const qint32 starts[] = {1, 100, 200};
        for (int i = 0; i < project.RollList.size(); ++i) {
            project.RollList[i]->RollStartNumber = starts[i];
            project.RollList[i]->Rolloptions.fill(QStringLiteral("11"));
        }
        project.settings.set(keys::shoppingcart::fCostField[1], QStringLiteral("4.50"));
        if (b.asp)
            ASSERT_NO_FATAL_FAILURE(takeOrdersByAspMail(project.settings));
        ASSERT_TRUE(publish().finished());
        // The bytes of the book after a full run are the measure for all steps below, which write
        // only some of the categories or none.
        const QByteArray book = test::readBytes(outFile(QLatin1String(b.name)));
        for (const char* item : b.held)
            EXPECT_TRUE(book.contains(item)) << item;
        EXPECT_FALSE(book.contains(b.beyond));

        struct Step {
            const char* what;
            std::function<void()> before;
            bool onlyChanged;
        };
        // The steps build on each other and have to keep their order. The second leaves Shoes
        // without its mark, the third therefore writes only Shoes, and the last locks Socks, whose
        // items must still be in the book.
        const Step steps[] = {
            {"Publish New with nothing changed", [] {}, true},
            {"a run where a category failed", [this] { writer.failAt = 1; }, false},
            {"Publish New after it", [this] { writer.failAt = -1; }, true},
            {"a run with a category locked",
             [this] { project.RollList[2]->RollLock = QStringLiteral("Yes"); }, false},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            // With the old book gone, equal bytes afterwards prove that this run wrote a whole
            // book again and did not just leave the former one in place.
            QFile::remove(outFile(QLatin1String(b.name)));
            step.before();
            publish(step.onlyChanged);
            EXPECT_EQ(test::readBytes(outFile(QLatin1String(b.name))), book);
        }
    }
}

// The cost the price book gives an item, as its line has it.
QString bookCost(const QByteArray& book, const QString& item) {
    // The multiline option lets ^ match at the start of each line, and the item is escaped so that
    // its text is taken literally. For a line with '100' and 'c' => 2.50 the result is "2.50".
    // Without a match it is an empty string, which differs from any expected price and fails the
    // comparison.
    const QRegularExpression line(QStringLiteral("^  '") + QRegularExpression::escape(item) +
                                      QStringLiteral("' => \\[.*'c' => ([0-9.]+)"),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(book)).captured(1);
}

// Every cost a price book takes for an item: its line's and those of the
// lines a page offered before, sorted.
QStringList costsTaken(const QByteArray& book, const QString& item, bool asp) {
    // While a category is being replaced, a book can hold several lines for one item, so this
    // gathers the costs of all of them and not just the first. Equal costs are kept twice, so a
    // test that expects one price also proves that one line alone gives it.
    const QString quoted = QRegularExpression::escape(item);
    // In the ASP book a further line for an item has ChrW(1) and a number joined to its key, and
    // the cost is the last but one value of the array. The optional \r is there because $ matches
    // before the line feed only. The PHP book keeps such lines in another form that starts with
    // 'n', hence its second pattern.
    const QStringList patterns =
        asp ? QStringList{QStringLiteral("^items\\(\"") + quoted +
                          QStringLiteral("\"(?: & ChrW\\(1\\) & \"\\d+\")?\\) = "
                                         "Array\\(.*, ([0-9.]+), [0-9.]+\\)\r?$")}
            : QStringList{QStringLiteral("^  '") + quoted +
                              QStringLiteral("' => \\[.*'c' => ([0-9.]+)"),
                          QStringLiteral("^  \\['n' => '") + quoted +
                              QStringLiteral("', .*'c' => ([0-9.]+)")};
    QStringList costs;
    for (const QString& pattern : patterns) {
        const QRegularExpression line(pattern, QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& match : line.globalMatch(QString::fromUtf8(book)))
            costs.append(match.captured(1));
    }
    // Sorted as text, so the result does not depend on the order of lines in the book. For prices
    // with one digit before the point that is also their order by value: 2.50, then 2.75.
    costs.sort();
    return costs;
}

// While a publish writes a new price, each category's orders are taken at
// what its pages on disk offer and nothing else: when a category is handed
// over, those before it (swapped in place) at the new price alone, it and
// those after it at the old price alone; one that failed keeps its old
// price; the run's end leaves the new price alone. The PHP book and the
// ASP one alike.
TEST_F(PublishRunTest, TheBooksFollowThePagesOnDiskCategoryByCategory) {
    // As above, the PHP row comes first because the ASP settings stay on for the rest of the test.
    const struct {
        const char* name;
        bool asp;
    } books[] = {{"price-book.php", false}, {"price-book.asp", true}};
    // Each row of taken is a moment: one as each of the three categories is handed over and one
    // after the run, so four rows. In the failing run Shoes stays at 2.50 to the end while Shirts
    // moves to 2.75 before the second moment and Socks after the third.
    const struct {
        const char* what;
        int failAt;
        // Per category, the cost its item is taken at when each category
        // is handed over, and at the end.
        std::vector<std::vector<const char*>> taken;
    } runs[] = {
        {"every category written",
         -1,
         {{"2.50", "2.50", "2.50"},
          {"2.75", "2.50", "2.50"},
          {"2.75", "2.75", "2.50"},
          {"2.75", "2.75", "2.75"}}},
        {"the second category failed",
         1,
         {{"2.50", "2.50", "2.50"},
          {"2.75", "2.50", "2.50"},
          {"2.75", "2.50", "2.50"},
          {"2.75", "2.50", "2.75"}}},
    };
    const QStringList items = {QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("200")};
    for (const auto& b : books) {
        for (const auto& run : runs) {
            SCOPED_TRACE(testing::Message() << b.name << ": " << run.what);
            QDir(out()).removeRecursively();
            // The run before may have left a failing position and a callback. The publish that
            // lays down the old price has to succeed and must not be watched, and the old callback
            // refers to variables of an iteration that has ended.
            writer.failAt = -1;
            writer.onCreate = nullptr;
            project.RollList = {makeRoll("Shirts", {"s.jpg"}), makeRoll("Shoes", {"x.jpg"}),
                                makeRoll("Socks", {"k.jpg"})};
            for (int i = 0; i < project.RollList.size(); ++i) {
                // One option for each product means one item for each category, so the items 1,
                // 100 and 200 stand for the three categories in turn.
                project.RollList[i]->RollStartNumber = items[i].toInt();
                project.RollList[i]->Rolloptions.fill(QStringLiteral("1"));
            }
            if (b.asp)
                ASSERT_NO_FATAL_FAILURE(takeOrdersByAspMail(project.settings));
            project.settings.set(keys::shoppingcart::fCostField[0], QStringLiteral("2.50"));
            ASSERT_TRUE(publish().finished());

            // From here the disk holds pages at 2.50 while the settings say 2.75, which is the
            // situation the test watches being resolved one category at a time.
            project.settings.set(keys::shoppingcart::fCostField[0], QStringLiteral("2.75"));
            writer.failAt = run.failAt;
            std::vector<std::vector<QStringList>> seen;
            // Adds one row to seen: the costs of the three items as the book on disk takes them at
            // this moment. It runs at each handover and once more after the run, which has to
            // match the number of rows in taken.
            const auto look = [&] {
                const QByteArray book = test::readBytes(outFile(QLatin1String(b.name)));
                std::vector<QStringList> costs;
                for (const QString& item : items)
                    costs.push_back(costsTaken(book, item, b.asp));
                seen.push_back(costs);
            };
            writer.onCreate = [&](int) { look(); };
            // Just before and just after a category takes its place, the
            // books take its old price and its new one, and name the
            // category whose record tells which its pages on disk show.
            std::vector<std::pair<int, bool>> swaps;
            // Two folder states lie on either side of the swap, and an order may arrive in
            // between, so the book has to take both prices at both calls. Checking it here, inside
            // the run, is needed because the old price is gone again by the next handover.
            atSwap = [&](int category, bool inPlace) {
                swaps.emplace_back(category, inPlace);
                const QByteArray book = test::readBytes(outFile(QLatin1String(b.name)));
                EXPECT_EQ(costsTaken(book, items[category], b.asp),
                          (QStringList{QStringLiteral("2.50"), QStringLiteral("2.75")}))
                    << "category " << category << (inPlace ? " in place" : " before its swap");
                const QString folder = QStringLiteral("cat") + QString::number(category);
                EXPECT_TRUE(QString::fromUtf8(book).contains(
                    b.asp ? QStringLiteral("book(\"swapFolder\") = \"") + folder + u'"'
                          : QStringLiteral("'swap' => ['folder' => '") + folder + u'\''));
            };
            publish();
            // The hook refers to variables of this iteration and has to go before the next one
            // publishes.
            atSwap = nullptr;
            look();
            // The note about the folder being replaced belongs to the short time around a swap; a
            // finished run leaves none in the book.
            EXPECT_FALSE(test::readBytes(outFile(QLatin1String(b.name))).contains("swap"));
            ASSERT_EQ(seen.size(), run.taken.size());
            for (std::size_t moment = 0; moment < seen.size(); ++moment)
                for (std::size_t k = 0; k < items.size(); ++k)
                    EXPECT_EQ(seen[moment][k], QStringList{QLatin1String(run.taken[moment][k])})
                        << "category " << k << " at moment " << moment;
            // Each category that succeeds gives a call before and a call after its swap, and the
            // failed one gives none: with failAt at 1 the list is 0 before, 0 after, 2 before, 2
            // after.
            std::vector<std::pair<int, bool>> expected;
            for (int k = 0; k < int(items.size()); ++k)
                if (k != run.failAt)
                    expected.insert(expected.end(), {{k, false}, {k, true}});
            EXPECT_EQ(swaps, expected);
        }
    }
    // The callback holds references to variables of the loop above and would outlive them in the
    // writer.
    writer.onCreate = nullptr;
}

// A changed price makes every category due for Publish New, so pages and
// books agree on the new one; a category left locked keeps its pages, and
// the books price it by the lines those pages were written with.
TEST_F(PublishRunTest, PublishNewFollowsAChangedPriceAndTheBooksPriceLockedPagesAsWritten) {
    project.RollList = {makeRoll("Shirts", {"s.jpg"}), makeRoll("Shoes", {"x.jpg"})};
    project.RollList[1]->RollStartNumber = 100;
    for (const auto& roll : project.RollList)
        roll->Rolloptions.fill(QStringLiteral("1"));
    // Sets the cost of the first common option, which both categories use, so a single setting
    // changes what the pages of both should offer without either category being edited.
    const auto price = [&](const char* cost) {
        project.settings.set(keys::shoppingcart::fCostField[0], QLatin1String(cost));
    };
    const auto costs = [&] {
        const QByteArray book = test::readBytes(outFile(QStringLiteral("price-book.php")));
        return QStringList{bookCost(book, QStringLiteral("1")),
                           bookCost(book, QStringLiteral("100"))};
    };
    price("2.50");
    ASSERT_TRUE(publish().finished());
    EXPECT_EQ(costs(), (QStringList{"2.50", "2.50"}));

    // The steps continue from one another. With Shoes locked at 2.75 and the price raised to 3.00,
    // only Shirts is written, and the book holds 3.00 beside 2.75. Once Shoes is unlocked it alone
    // is due, because the pages of Shirts already show 3.00.
    const struct {
        const char* what;
        std::function<void()> change;
        bool onlyChanged;
        QList<int> written, locked;
        QStringList costs;
    } steps[] = {
        {"a common option's new price", [&] { price("2.75"); }, true, {0, 1}, {}, {"2.75", "2.75"}},
        {"nothing changed", [] {}, true, {}, {}, {"2.75", "2.75"}},
        {"Shoes locked and the price changed again",
         [&] {
             project.RollList[1]->RollLock = QStringLiteral("Yes");
             price("3.00");
         },
         true,
         {0},
         {1},
         {"3.00", "2.75"}},
        {"Publish All with Shoes still locked", [] {}, false, {0}, {1}, {"3.00", "2.75"}},
        {"Shoes unlocked",
         [&] { project.RollList[1]->RollLock.clear(); },
         true,
         {1},
         {},
         {"3.00", "3.00"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const PublishResult result = publish(step.onlyChanged);
        EXPECT_EQ(result.written, step.written);
        EXPECT_EQ(result.skippedLocked, step.locked);
        EXPECT_EQ(costs(), step.costs);
    }
}

// Another run, of this process or another, holds the output folder: the run
// says so and waits, and a cancel while it waits ends it before it writes
// anything.
TEST_F(PublishRunTest, ARunWaitsWhileAnotherHoldsTheFolderUntilTheUserCancels) {
    project.RollList = {makeRoll("Hats", {"h.jpg"})};
    // Raises the cancel flag as soon as the run reports a step. A waiting run would otherwise keep
    // this test from ending, and the recorded text proves that the wait was announced before the
    // cancel took effect.
    struct CancelWhileWaiting : ProgressStub {
        QStringList steps;
        void setStep(const QString& text) override {
            steps.append(text);
            cancel = true;
        }
    } waiting;
    PublishOptions options;
    options.writer = &writer;
    {
        // Holds the folder the way another run would, until the end of this block. The block has
        // to close before the second publish, which nobody cancels and which needs the folder
        // free.
        site::FolderOutput other(out());
        ASSERT_EQ(other.holdFolder(), site::FolderOutput::Hold::Held);
        const PublishResult result = PublishSite(project, options, waiting);
        EXPECT_EQ(result.stop, PublishStop::Cancelled);
        EXPECT_EQ(waiting.steps, QStringList{"Another publish is writing into this folder"});
        EXPECT_TRUE(writer.calls.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(outFile(site::cart::kDefaultStyleSheetName)));
    }
    EXPECT_TRUE(publish().finished());
    EXPECT_EQ(writer.calls.size(), 1);
}

// Something other than a plain file at the lock's name neither holds the
// run (a FIFO opened for reading waits for a writer) nor lets it write
// unlocked beside another run: the run names it and ends before it writes.
TEST_F(PublishRunTest, SomethingElseAtTheLocksNameIsNamedAndTheRunStops) {
    const QString lock = outFile(site::FolderOutput::kLockName.toString());
    // Each make puts a different thing at the lock's name in a freshly made folder. The link's
    // target does not exist, so the run has to look at the link itself: following it would find
    // nothing there.
    const struct {
        const char* what;
        std::function<bool()> make;
        const char* named;
    } cases[] = {
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(lock).constData(), 0600) == 0; },
         "a FIFO or a device"},
        {"a folder", [&] { return QDir().mkpath(lock); }, "a folder"},
        {"a link", [&] { return QFile::link(path(QStringLiteral("elsewhere")), lock); }, "a link"},
    };
    project.RollList = {makeRoll("Hats", {"h.jpg"})};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes what the previous case left at the lock's name; mkfifo and the making of a
        // link both fail when the name is taken.
        QDir(out()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out()));
        ASSERT_TRUE(c.make());
        writer.calls.clear();
        const PublishResult result = publish();
        EXPECT_EQ(result.stop, PublishStop::Failed);
        ASSERT_EQ(result.problems.size(), 1);
        // The problem has to hold the full path and the kind of thing found, so that the user
        // knows what to remove.
        EXPECT_TRUE(result.problems[0].contains(lock + " is " + c.named))
            << result.problems[0].toStdString();
        EXPECT_TRUE(writer.calls.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(outFile(site::cart::kDefaultStyleSheetName)));
    }
}

// Two starts are added and one is taken off, since both count from 1. A category start of 5 gives
// 5 + 1 - 1 = 5 with the site at 1, and 5 + 100 - 1 = 104 with the site at 100.
TEST_F(PublishRunTest, StartNumberOfTheCartItemsCountsFromTheSiteStart) {
    project.RollList = {makeRoll("Shirts", {"s.jpg"})};
    project.RollList[0]->RollStartNumber = 5;
    publish();
    ASSERT_EQ(writer.calls.size(), 1);
    EXPECT_EQ(writer.calls[0].tempStartNumber, 5);

    project.settings.set(keys::prefs::StartNUmber, 100);
    writer.calls.clear();
    publish();
    EXPECT_EQ(writer.calls[0].tempStartNumber, 104);
}

// The category with its own template and password comes first, so that anything of it left in the
// shared frame would show in the second one. The page suffix is the one thing meant to carry over:
// both categories get .php although only the first has a password.
TEST_F(PublishRunTest, OwnTemplateAndPasswordShapeTheirCategorysFrameOnly) {
    project.RollList = {makeRoll("Private", {"p.jpg"}), makeRoll("Public", {"q.jpg"})};
    project.RollList[0]->RollTemplate = "/templates/private.html";
    project.RollList[0]->RollPassword = "se'cret";
    const auto before = swappedSettings();

    const PublishResult result = publish();
    ASSERT_EQ(writer.calls.size(), 2);
    const Call& own = writer.calls[0];
    EXPECT_TRUE(own.customTemplate);
    EXPECT_EQ(own.suffix, ".php");
    // The password enters the login page as an escaped PHP literal.
    EXPECT_EQ(own.preprocessing, site::pages::joinLoginPage("se'cret"));
    EXPECT_TRUE(own.preprocessing.contains("$myPassword = 'se\\'cret';"));
    const Call& site = writer.calls[1];
    EXPECT_FALSE(site.customTemplate);
    EXPECT_EQ(site.suffix, ".php");
    EXPECT_EQ(site.preprocessing, "<!-- site -->");

    // Any password makes every page of the site a PHP page, for good; no
    // other setting changes, not even while the category is written.
    auto expected = before;
    expected[keys::prefs::filesuffix.name()] = ".php";
    EXPECT_EQ(own.swapped, expected);
    EXPECT_EQ(site.swapped, expected);
    EXPECT_EQ(swappedSettings(), expected);
    EXPECT_EQ(result.indexPage, outFile("index.php"));
    EXPECT_TRUE(QFileInfo::exists(outFile("index.php")));
    // The index page starts with the site's own text and not with the login page, so the password
    // of one category does not close the site's entrance.
    EXPECT_TRUE(test::readBytes(outFile("index.php")).startsWith("<!-- site --><!DOCTYPE"));
}

// A is written, B raises the cancel while it is in the writer's hands, and C is not handed over. B
// has a password, so the pages are written with .php, yet the project's own suffix must still be
// .htm, because that change reaches the project only when a run gets to its end.
TEST_F(PublishRunTest, CancelLeavesTheSettingsAndStopsTheRun) {
    project.RollList = {makeRoll("A", {"a.jpg"}), makeRoll("B", {"b.jpg"}),
                        makeRoll("C", {"c.jpg"})};
    project.RollList[1]->RollTemplate = "/templates/b.html";
    project.RollList[1]->RollPassword = "pw";
    writer.cancelAt = 1;
    project.settings.set(keys::prefs::filesuffix, ".htm");
    auto before = swappedSettings();

    const PublishResult result = publish();
    EXPECT_EQ(result.stop, PublishStop::Cancelled);
    // Two categories were handed over, but the message below counts one as written: B was
    // interrupted, so it has no mark and will be due again.
    EXPECT_EQ(writer.calls.size(), 2);
    // A run that stops early changes no setting, not even the suffix a
    // password would make the site's.
    EXPECT_EQ(swappedSettings(), before);
    EXPECT_TRUE(project.RollList[0]->RollCreatedSinceChanges);
    EXPECT_FALSE(project.RollList[1]->RollCreatedSinceChanges);
    EXPECT_FALSE(project.RollList[2]->RollCreatedSinceChanges);
    EXPECT_FALSE(QFileInfo::exists(outFile("index.php")));
    // The user learns that the site is only partly written.
    EXPECT_EQ(ui.messages(),
              QStringList{"Publishing was cancelled after 1 of 3 categories were written. The "
                          "main index page was not written, so the site in " +
                          out() + " is not complete until it is published again."});
    // The next run starts with the flag down.
    progress.cancel = false;
    writer.cancelAt = -1;
    EXPECT_TRUE(publish().finished());
}

// Flat and tiered costs need at least one offered method to be charged by. Pick-up alone counts as
// one, and shipping per item does not need any. The project has two categories, so a warning given
// once for each category would appear twice and fail the test.
TEST_F(PublishRunTest, ShippingChargedWithNoMethodOfferedIsSaidOncePerRun) {
    const QString warning = "Shipping is charged by a flat or tiered cost, but no shipping method "
                            "(Ground, Two Day, Overnight or pick-up) is offered: the shop takes "
                            "its orders without shipping. To charge shipping, offer at least one "
                            "of them.";
    struct Case {
        const char* name;
        std::vector<Key<bool>> on;
        bool warned;
    };
    const Case cases[] = {
        {"flat, no method", {keys::prefs::oneship}, true},
        {"tiers by count, no method", {keys::prefs::SomeShip}, true},
        {"tiers by subtotal, no method", {keys::shoppingcart::SomeShip2}, true},
        {"flat with ground", {keys::prefs::oneship, keys::prefs::GroundBox}, false},
        {"flat with pick-up alone", {keys::prefs::oneship, keys::prefs::zeroshipbox}, false},
        {"shipping per item", {keys::prefs::oneship, keys::prefs::indship}, false},
        {"no shipping", {}, false},
    };
    project.RollList = {makeRoll("A", {"a.jpg"}), makeRoll("B", {"b.jpg"})};
    // Each case starts from this copy, because the flags are only switched on and those of one
    // case would otherwise stay for the next.
    const Settings base = project.settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        project.settings = base;
        for (const Key<bool>& flag : c.on)
            project.settings.set(flag, true);
        EXPECT_TRUE(publish().finished());
        EXPECT_EQ(ui.messages(), c.warned ? QStringList{warning} : QStringList{});
    }
}

// A project file whose tiers are out of order (written by hand, or before
// the shipping window refused such tiers) is charged only up to the tier
// before: publishing says so once, and again only for other tiers.
TEST_F(PublishRunTest, ShippingTiersOutOfOrderAreWarnedOfOnceUntilTheyChange) {
    project.RollList = {makeRoll("A", {"a.jpg"}), makeRoll("B", {"b.jpg"})};
    project.settings.set(keys::prefs::SomeShip, true);
    project.settings.set(keys::prefs::GroundBox, true);
    // The first row ends at 5, so the second has to start at 6. An end of 4 or 3 for the second
    // row lies below that start and is warned of; 8 is in order.
    project.settings.set(keys::prefs::M1Text, QStringLiteral("5"));
    project.settings.set(keys::prefs::M11Text, QStringLiteral("5"));
    project.settings.set(keys::prefs::M21Text, QStringLiteral("3"));
    // Lives across the publishes and remembers what the user was already told. The run gets a
    // pointer to it, so it has to outlive each call.
    QHash<QString, QString> shown;
    // Publishes and returns the first sentence of each warning about tiers, cut at the first full
    // stop. Other messages are left out, so the comparison concerns the tiers alone.
    const auto warnings = [&] {
        ui.clear();
        PublishOptions options;
        options.writer = &writer;
        options.shownWarnings = &shown;
        EXPECT_TRUE(PublishSite(project, options, progress).finished());
        QStringList said;
        for (const QString& message : ui.messages())
            if (message.startsWith(QStringLiteral("The shipping tier in row")))
                said.append(message.section(u'.', 0, 0));
        return said;
    };
    // The order matters, since each step is judged against what was shown before. The same tiers
    // are not mentioned twice, other tiers are, and mending them makes the run forget: the 4 of
    // the last step is warned of again although it was already shown in the first.
    const struct {
        const char* step;
        const char* secondBound;
        QStringList said;
    } steps[] = {
        {"inverted", "4", {"The shipping tier in row 2 ends at 4, below its start (6)"}},
        {"published again", "4", {}},
        {"inverted otherwise", "3", {"The shipping tier in row 2 ends at 3, below its start (6)"}},
        {"mended", "8", {}},
        {"inverted once more", "4", {"The shipping tier in row 2 ends at 4, below its start (6)"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        project.settings.set(keys::prefs::M2Text, QLatin1String(step.secondBound));
        EXPECT_EQ(warnings(), step.said);
    }
}

// One failure does not end the run: C is still written after B fails, and so is the index page.
// The run counts as finished, but openIndexPage() is false, so the caller does not open the site
// as if all had gone well.
TEST_F(PublishRunTest, AFailedCategoryIsNotMarkedAndTheRunEndsWithOneSummary) {
    project.RollList = {makeRoll("A", {"a.jpg"}), makeRoll("B", {"b.jpg"}),
                        makeRoll("C", {"c.jpg"})};
    writer.failAt = 1;
    const PublishResult result = publish();
    EXPECT_TRUE(result.finished());
    EXPECT_EQ(result.written, (QList<int>{0, 2}));
    EXPECT_EQ(result.failed, QList<int>{1});
    EXPECT_FALSE(project.RollList[1]->RollCreatedSinceChanges);
    EXPECT_TRUE(QFileInfo::exists(outFile("index.html")));
    EXPECT_FALSE(result.openIndexPage());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].contains("Category \"B\": Unable to create thumbnail"));

    // "Publish New" writes the failed one again.
    writer.failAt = -1;
    ui.clear();
    const PublishResult again = publish(true);
    EXPECT_EQ(again.written, QList<int>{1});
    EXPECT_TRUE(again.openIndexPage());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A page written without a piece its template could not be filled with is
// told at the end of the run, once however many pages lack it, and naming
// the template; the run itself goes on.
TEST_F(PublishRunTest, ATemplateThatFailsToFillIsReportedOnce) {
    project.RollList = {makeRoll("A", {"a.jpg"}), makeRoll("B", {"b.jpg"})};
    // Two pages in each of two categories meet the fault, four in all, and one problem has to come
    // out of it.
    writer.brokenFill = true;
    const PublishResult result = publish();
    EXPECT_TRUE(result.finished());
    EXPECT_EQ(result.written, (QList<int>{0, 1}));
    ASSERT_EQ(result.problems.size(), 1) << result.problems.join(u'\n').toStdString();
    EXPECT_TRUE(result.problems[0].contains("Template \"pages/row.html\", line 1: no value for "
                                            "the slot"))
        << result.problems[0].toStdString();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].contains(result.problems[0]));

    // The next run has to start with an empty list of faults, or the one reported above would be
    // told again although nothing is wrong any more.
    writer.brokenFill = false;
    ui.clear();
    EXPECT_TRUE(publish().problems.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(PublishRunTest, DederXmlIsRefreshedOnlyWhenANonEmptyOneIsThere) {
    // No value in existing means that there is no file, which differs from a file with no content.
    // In both cases the refresh is not called.
    struct Case {
        const char* name;
        std::optional<QByteArray> existing;
        bool refreshSucceeds;
        bool called;
    };
    const Case cases[] = {
        {"none", std::nullopt, true, false},
        {"empty", QByteArray(), true, false},
        {"with content", QByteArray("<Roll0_name>x</Roll0_name>"), true, true},
        {"write fails", QByteArray("old"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(out()).removeRecursively();
        QDir().mkpath(out());
        if (c.existing)
            test::writeBytes(outFile("deder.xml"), *c.existing);
        // Collects the paths the refresh is called with, so the comparison shows both that it was
        // called once and that it was given the file in the output folder.
        QStringList calls;
        refresh = [&](const QString& target) {
            calls.append(target);
            return c.refreshSucceeds;
        };
        ui.clear();
        const PublishResult result = publish();
        EXPECT_EQ(calls, c.called ? QStringList{outFile("deder.xml")} : QStringList{});
        EXPECT_EQ(result.dederXmlRefreshed, c.called && c.refreshSucceeds);
        // A refresh that fails tells the user why itself; the run does not
        // say it a second time.
        EXPECT_TRUE(result.problems.isEmpty());
        // The run neither makes a deder.xml where there was none nor removes an empty one.
        EXPECT_EQ(QFileInfo::exists(outFile("deder.xml")), c.existing.has_value());
    }
}

TEST_F(PublishRunTest, CategoriesWithoutProductsStillGetTheIndexPageAndSearchList) {
    // All four product lists are emptied together so that they stay equally long. The category
    // still keeps position 0, which is why the picture of Shirts is looked for under cat1 below.
    auto empty = std::make_shared<Roll>();
    empty->RollMainName = "Coming soon";
    empty->Rollcontents.clear();
    empty->Rollpaths.clear();
    empty->RollSDesc.clear();
    empty->Rolldesc.clear();
    project.RollList = {empty, makeRoll("Shirts", {"s.jpg"})};
    project.settings.set(keys::shoppingcart::searchbox, true);

    const PublishResult result = publish();
    EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join("\n").toStdString();
    const QString page = QString::fromUtf8(test::readBytes(outFile("index.html")));
    EXPECT_TRUE(page.contains("<br>Coming soon <br>"));
    EXPECT_TRUE(page.contains("cat1/thumbnails/s.jpg"));
    EXPECT_EQ(result.searchList, outFile("list.js"));
    EXPECT_TRUE(test::readBytes(outFile("list.js")).contains("title[0]=1\r\r\r"));
}

// The only category is locked, so the writer is not called at all. Keywords, style sheet link and
// character set have to come from the site's settings, without relying on anything that writing a
// category would have prepared.
TEST_F(PublishRunTest, TheIndexPageHasItsHeadWhenNoCategoryWasWritten) {
    project.RollList = {makeRoll("Shirts", {"s.jpg"})};
    project.RollList[0]->RollLock = "Yes";
    project.settings.set(keys::prefs::KeywordsField, "shirts, hats");
    project.settings.set(keys::shoppingcart::CSSbox, true);
    project.settings.set(keys::shoppingcart::CSSURL, "https://example.com/my.css");

    const PublishResult result = publish();
    EXPECT_TRUE(result.written.isEmpty());
    const QString page = QString::fromUtf8(test::readBytes(outFile("index.html")));
    EXPECT_TRUE(page.contains("<meta name=\"keywords\" content=\"shirts, hats\">"));
    EXPECT_TRUE(page.contains("href=\"https://example.com/my.css\""));
    EXPECT_TRUE(page.contains("charset=utf-8"));
}

// Checks the order in which the index page is put together: the site's own text first, then the
// document type, the head with the title, a single body after the head and the closing tags at the
// very end. A second body tag would mean that the template's pieces were joined twice or cut in
// the wrong place.
TEST_F(PublishRunTest, TheIndexPageIsBuiltOnTheTemplateWithTheLogoBeside) {
    Settings& s = project.settings;
    s.set(keys::prefs::titlefield, "My Shop");
    s.set(keys::prefs::LogoPop, "0");
    s.set(keys::prefs::CustomLogoLink, "https://shop.example/");
    project.RollList = {makeRoll("Shirts", {"s.jpg"})};

    const PublishResult result = publish();
    EXPECT_TRUE(result.openIndexPage()) << result.problems.join("\n").toStdString();
    // The writer prepares the site with the template cut and the bar built.
    EXPECT_TRUE(writer.body1AtPreparation.startsWith("<!DOCTYPE HTML PUBLIC"));
    EXPECT_TRUE(writer.logoBarAtPreparation.contains("<img src=\"wcreated.jpg\""));

    const QString page = QString::fromUtf8(test::readBytes(outFile("index.html")));
    EXPECT_TRUE(page.startsWith("<!-- site --><!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 "
                                "Transitional//EN\" \"http://www.w3.org/TR/REC-html40/loose.dtd\">"
                                "\r\r<html lang=\"en\">\r<head>\r<title>My Shop</title>\r"))
        << page.left(300).toStdString();
    EXPECT_EQ(page.count("<body", Qt::CaseInsensitive), 1);
    EXPECT_LT(page.indexOf("</head>"), page.indexOf("<body"));
    EXPECT_TRUE(page.contains("<a href=\"https://shop.example/\"><img src=\"wcreated.jpg\" "
                              "width=\"250\" height=\"75\" border=\"0\" alt=\"My Shop\"></a>"));
    EXPECT_TRUE(page.endsWith("</body>\r</html>\r"));
    // The size is read from the picture on disk and has to match the width and height the page
    // states, or browsers would scale the logo.
    EXPECT_EQ(QImageReader(outFile("wcreated.jpg")).size(), QSize(250, 75));
}

// With BasicBox off the run follows the template path, which leads nowhere. The template is cut
// twice, for the preparation and for the index page, yet the complaint must appear once. The run
// then changes the project itself: BasicBox comes on and the path is emptied, so the next publish
// starts with the built-in template.
TEST_F(PublishRunTest, AMissingSiteTemplateIsReportedOnceAndTheBuiltInOneTakesOver) {
    Settings& s = project.settings;
    s.set(keys::prefs::BasicBox, false);
    s.set(keys::prefs::CustomPathField, path("templates/gone.html"));
    project.RollList = {makeRoll("Shirts", {"s.jpg"})};

    const PublishResult result = publish();
    EXPECT_TRUE(result.finished());
    // The categories were written with empty pieces, the index page, which
    // cuts the template again, with the built-in one.
    EXPECT_EQ(writer.body1AtPreparation, QString());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].count("Make sure that the following comments are in your custom "
                                     "template\rMerxTitle\r"),
              1);
    EXPECT_TRUE(s.get(keys::prefs::BasicBox));
    EXPECT_EQ(s.get(keys::prefs::CustomPathField), QString());
    EXPECT_TRUE(test::readBytes(outFile("index.html")).startsWith("<!-- site --><!DOCTYPE HTML"));
}

TEST_F(PublishRunTest, AnIndexPageThatCannotBeWrittenIsReportedAndNotOpened) {
    // A folder in the page's place: the page cannot be written there.
    QDir().mkpath(outFile("index.html"));
    // There are no categories in this project, so the index page is the single thing that can go
    // wrong and the one message has to be about it. The folder in its place must survive, since it
    // may hold files of the user.
    const PublishResult result = publish();
    EXPECT_TRUE(result.indexPage.isEmpty());
    EXPECT_FALSE(result.openIndexPage());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].contains("Error on Index Page Creation"));
    EXPECT_TRUE(QFileInfo(outFile("index.html")).isDir());
}

// Options without a writer make the run use its own, so real pages are expected here: an index, a
// cart and a checkout page inside the category folders, where the recording writer makes folders
// alone.
TEST_F(PublishRunTest, DefaultWriterWritesEveryCategorysPages) {
    project.RollList = {makeRoll("Shirts", {"s.jpg"}), makeRoll("Shoes", {"x.jpg"})};
    // Products without pictures, so no picture is missing.
    for (const auto& roll : project.RollList)
        roll->Rollpaths = {QString()};
    const PublishResult result = PublishSite(project, PublishOptions{}, platform::noProgress());
    EXPECT_TRUE(result.finished());
    EXPECT_EQ(writtenFolders(), (QStringList{"cat0", "cat1"}));
    for (const char* page :
         {"cat0/index.html", "cat1/index.html", "cat0/viewcart.html", "cat1/checkout1.html"})
        EXPECT_TRUE(QFileInfo::exists(outFile(page))) << page;
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), out());
    EXPECT_TRUE(result.openIndexPage()) << qPrintable(result.problems.join(u'\n'));
}

// The writer's counts use a scale of their own, such as 2 of 4, and the run has to turn them into
// steps of one bar for the whole site. The bar must keep one maximum, not go back, start at 0 and
// end full. The last case sends a maximum of 0, a negative value and 9 of 5, which must not upset
// any of this.
TEST_F(PublishRunTest, TheBarMovesWithTheWorkFromStartToEnd) {
    const struct {
        const char* name;
        int categories;
        QList<std::pair<int, int>> writerCounts;
    } cases[] = {
        {"no categories", 0, {}},
        {"writers that report nothing", 3, {}},
        {"writers that count their pages", 2, {{0, 4}, {2, 4}, {4, 4}}},
        {"writers with empty or odd counts", 2, {{0, 0}, {3, 0}, {-1, 5}, {9, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project.RollList.clear();
        for (int i = 0; i < c.categories; ++i)
            project.RollList.append(makeRoll(QString::number(i), {"a.jpg"}));
        writer.ownCounts = c.writerCounts;
        writer.calls.clear();
        // The stub keeps counts over several runs, and the first maximum seen is the measure for
        // the rest, so counts of the case before would spoil the comparison.
        progress.counts.clear();
        ASSERT_TRUE(publish().finished());

        ASSERT_FALSE(progress.counts.isEmpty());
        const int maximum = progress.counts.first().second;
        EXPECT_GT(maximum, 0);
        int last = 0;
        for (const auto& [value, shownMaximum] : progress.counts) {
            EXPECT_EQ(shownMaximum, maximum);
            EXPECT_GE(value, last) << "the bar went back";
            EXPECT_LE(value, maximum);
            last = value;
        }
        EXPECT_EQ(progress.counts.first().first, 0);
        EXPECT_EQ(last, maximum);
        // Each category moves the bar on.
        QList<int> distinct;
        // Repeated values are taken as one, so that only real movement of the bar counts. At least
        // one value for the start, one for each category and one for the end are wanted: three
        // categories need five different values, none needs two.
        for (const auto& count : progress.counts) {
            if (distinct.isEmpty() || distinct.last() != count.first)
                distinct.append(count.first);
        }
        EXPECT_GE(distinct.size(), c.categories + 2);
    }
}

// The sum of both starts less one can leave the 32-bit range in either direction, and the result
// has to stay at the nearest limit. The highest number with a site start of 2 would be one too
// many and stays at the highest; with a site start of 1 it fits exactly, although adding before
// subtracting would overflow 32 bits on the way.
TEST_F(PublishRunTest, CategoryStartNumbersNearTheLimitStopThereInsteadOfWrapping) {
    constexpr qint32 highest = std::numeric_limits<qint32>::max();
    constexpr qint32 lowest = std::numeric_limits<qint32>::min();
    const struct {
        qint32 rollStart, siteStart, expected;
    } cases[] = {
        {highest, 2, highest}, {highest - 5, highest, highest},
        {lowest, -5, lowest},  {highest, 1, highest},
        {1000, 1, 1000},
    };
    project.RollList = {makeRoll("Shirts", {"s.jpg"})};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rollStart);
        project.RollList[0]->RollStartNumber = c.rollStart;
        project.settings.set(keys::prefs::StartNUmber, c.siteStart);
        writer.calls.clear();
        publish();
        ASSERT_EQ(writer.calls.size(), 1);
        EXPECT_EQ(writer.calls[0].tempStartNumber, c.expected);
    }
}

TEST_F(PublishRunTest, NothingIsWrittenOutsideTheOutputFolder) {
    // The user's own files beside the output folder.
    const QString victim = path("x/.bashrc");
    test::writeBytes(victim, "alias ls='ls -F'");
    QDir().mkpath(path("elsewhere"));
    test::writeBytes(path("elsewhere/list.js"), "theirs");
    QDir().mkpath(out());
    // In the first case name and suffix join to "../x/.bashrc", which seen from the output folder
    // is the user's own file. An empty index name stands for the full path of that same file. The
    // other cases keep harmless names and put a link in the output folder that leads outside.
    const struct {
        const char* name;
        const char* indexName;
        const char* suffix;
        std::function<void()> prepare;
        QString untouched;
        const char* problem;
    } cases[] = {
        {"index page name climbing out", "../x/.bash", "rc", [] {}, victim, "file_index_name"},
        {"absolute index page name", "", "", [] {}, victim, "file_index_name"},
        {"index page through a link", "index", ".html",
         [&] { QFile::link(victim, outFile("index.html")); }, victim, "a link"},
        {"search list through a link", "index", ".html",
         [&] { QFile::link(path("elsewhere/list.js"), outFile("list.js")); },
         path("elsewhere/list.js"), "a link"},
        {"category folder through a link", "index", ".html",
         [&] { QFile::link(path("elsewhere"), outFile("cat0")); }, path("elsewhere"), "a link"},
    };
    project.RollList = {makeRoll("Shirts", {"s.jpg"})};
    project.settings.set(keys::shoppingcart::searchbox, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the links of the case before. The links themselves go, not what they lead to, so
        // the files outside are still there for the next case.
        QDir(out()).removeRecursively();
        QDir().mkpath(out());
        c.prepare();
        ui.clear();
        // For a file its bytes are compared, for a folder the list of file names in it: writing
        // through a linked category folder would add names there.
        const QByteArray before = QFileInfo(c.untouched).isDir()
                                      ? QDir(c.untouched).entryList(QDir::Files).join(',').toUtf8()
                                      : test::readBytes(c.untouched);
        project.settings.set(keys::prefs::FileIndexName,
                             *c.indexName ? QString::fromLatin1(c.indexName) : victim);
        project.settings.set(keys::prefs::filesuffix, QString::fromLatin1(c.suffix));

        const PublishResult result = publish();
        const QByteArray after = QFileInfo(c.untouched).isDir()
                                     ? QDir(c.untouched).entryList(QDir::Files).join(',').toUtf8()
                                     : test::readBytes(c.untouched);
        EXPECT_EQ(after, before);
        EXPECT_FALSE(result.openIndexPage());
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages()[0].contains("outside the output folder " + out()))
            << ui.messages()[0].toStdString();
        EXPECT_TRUE(ui.messages()[0].contains(c.problem)) << ui.messages()[0].toStdString();
    }
    // The hidden flag is needed because the name starts with a dot; without it the list would be
    // empty whatever the folder holds.
    EXPECT_EQ(QDir(path("x")).entryList(QDir::Files | QDir::Hidden), QStringList{".bashrc"});
}

TEST_F(PublishRunTest, ASiteCopyLinkedToAFileOutsideIsNotRefreshed) {
    QDir().mkpath(out());
    // The file has content, so the run cannot pass over it for being empty; the one reason left to
    // skip the refresh is that the link leads outside.
    test::writeBytes(path("private.xml"), "mine");
    QFile::link(path("private.xml"), outFile("deder.xml"));
    bool refreshed = false;
    // The assignment notes the call and is also the returned value, so a refresh that did run
    // would report success and show in dederXmlRefreshed as well.
    refresh = [&](const QString&) { return refreshed = true; };

    const PublishResult result = publish();
    EXPECT_FALSE(refreshed);
    EXPECT_FALSE(result.dederXmlRefreshed);
    EXPECT_EQ(test::readBytes(path("private.xml")), "mine");
    ASSERT_EQ(result.problems.size(), 1);
    EXPECT_TRUE(result.problems[0].startsWith(outFile("deder.xml") + " lies outside the output"));
}

// The copies an editor or a file-transfer program left of the shop's
// private files, anywhere in the site, go with the publish, which names
// them once; copies of what the shop shows, a folder of such a name and
// what a link leads to outside stay.
TEST_F(PublishRunTest, CopiesOfThePrivateFilesLeftInTheSiteAreRemovedAndNamed) {
    project.RollList = {makeRoll("A", {"a.jpg"})};
    const QStringList copies = {"#coupon-list.php#",
                                ".coupon-list.php.swp",
                                ".htaccess.orig",
                                "cat0/process.php.bak",
                                "cat0/thanks.php~",
                                "ordernum.dat.bak",
                                "includes/old/order-key.php.save"};
    // None of these is a copy of a private file: a page, a picture and a note. The one in cat0
    // also shows that replacing a category's folder does not lose files of the user that lie in
    // it.
    const QStringList kept = {"index.html~", "cat0/a.jpg.bak", "notes.txt~"};
    for (const QString& name : copies + kept) {
        QDir().mkpath(QFileInfo(outFile(name)).path());
        test::writeBytes(outFile(name), "copy");
    }
    QDir().mkpath(outFile("cat0/folder.php~"));
    QDir().mkpath(path("elsewhere"));
    test::writeBytes(path("elsewhere/process.php~"), "not the site's");
    // A link inside the site to a folder that holds a file of a matching name. The search must not
    // go through it, since that file is not part of the site.
    QFile::link(path("elsewhere"), outFile("linked"));

    EXPECT_TRUE(publish().finished());
    for (const QString& name : copies)
        EXPECT_FALSE(QFileInfo::exists(outFile(name))) << qPrintable(name);
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(outFile(name))) << qPrintable(name);
    EXPECT_TRUE(QFileInfo(outFile("cat0/folder.php~")).isDir());
    EXPECT_TRUE(QFileInfo::exists(path("elsewhere/process.php~")));
    // The message lists the names sorted, not in the order of the folders searched, so the
    // expected text is built from a sorted copy.
    QStringList sorted = copies;
    sorted.sort();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].startsWith("Publishing removed these copies of the shop's "
                                            "private files from the output folder"))
        << qPrintable(ui.messages()[0]);
    EXPECT_TRUE(ui.messages()[0].endsWith("\n\n" + sorted.join(u'\n')))
        << qPrintable(ui.messages()[0]);

    // With none left, a publish tells nothing.
    ui.clear();
    EXPECT_TRUE(publish().finished());
    EXPECT_TRUE(ui.messages().isEmpty()) << qPrintable(ui.messages().join(u'\n'));
}

// Order records left in the output folder (by an older preview, or a
// backup downloaded from the server) would be uploaded over the server's
// newer ones: the publish moves them whole to the per-user folder and says
// where, once.
TEST_F(PublishRunTest, OrderRecordsInTheOutputFolderAreMovedToThePerUserFolderAndNamed) {
    project.RollList = {makeRoll("A", {"a.jpg"})};
    // Two separate trees, one at the top and one under App_Data, with nested and hidden files in
    // them, so a move that took only the visible files or the first level would lose something.
    const QStringList records = {"order-records/counters.php", "order-records/orders/ab/k.php",
                                 "order-records/.htaccess", "App_Data/order-records/asp/c.asp"};
    for (const QString& name : records) {
        QDir().mkpath(QFileInfo(outFile(name)).path());
        // Each file holds its own name, so after the move the content proves that it arrived at
        // the right place and was not mixed up with another.
        test::writeBytes(outFile(name), name.toUtf8());
    }
    // A neighbour of the second tree: only order-records may leave App_Data, and the rest of that
    // folder stays where the merchant put it.
    test::writeBytes(outFile("App_Data/notes.txt"), "the merchant's");

    EXPECT_TRUE(publish().finished());
    EXPECT_FALSE(QFileInfo::exists(outFile("order-records")));
    EXPECT_FALSE(QFileInfo::exists(outFile("App_Data/order-records")));
    EXPECT_TRUE(QFileInfo::exists(outFile("App_Data/notes.txt")));
    ASSERT_EQ(ui.messages().size(), 1) << qPrintable(ui.messages().join(u'\n'));
    const QString message = ui.messages()[0];
    EXPECT_TRUE(message.startsWith("Publishing moved these folders of order records out of the "
                                   "output folder"))
        << qPrintable(message);
    // Each folder named, with where it went; everything in it is there.
    QHash<QString, QString> movedTo;
    // After the first blank line the message has one line for each folder, in the form
    // "order-records -> place". The place is shown with the platform's own separators and is
    // turned back to slashes, so that the paths can be compared below.
    for (const QString& line : message.section("\n\n", 1).split(u'\n'))
        movedTo.insert(line.section(" -> ", 0, 0),
                       QDir::fromNativeSeparators(line.section(" -> ", 1)));
    EXPECT_EQ(movedTo.size(), 2) << qPrintable(message);
    const QString kept = QDir(platform::AppPaths::configFolder()).filePath("Records From Sites");
    for (const QString& name : records) {
        const QString top =
            name.startsWith("App_Data/") ? "App_Data/order-records" : "order-records";
        const QString to = movedTo.value(top);
        EXPECT_TRUE(to.startsWith(kept + u'/')) << qPrintable(message);
        // The rest of the name after its top folder is added to the new place: for
        // "order-records/orders/ab/k.php" that is "/orders/ab/k.php", so the tree has to keep its
        // shape.
        const QString file = to + name.mid(top.size());
        EXPECT_EQ(test::readBytes(file), name.toUtf8()) << qPrintable(file);
    }

    // With none left, a publish tells nothing.
    ui.clear();
    EXPECT_TRUE(publish().finished());
    EXPECT_TRUE(ui.messages().isEmpty()) << qPrintable(ui.messages().join(u'\n'));
}

TEST_F(PublishRunTest, ARelativeOutputFolderIsMadeAbsoluteOnce) {
    // The current folder belongs to the whole process, so it is remembered here and put back, or
    // later tests would resolve relative paths from this test's temporary home.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(home());
    QDir().mkpath("rel/out");
    test::writeBytes("rel/out/deder.xml", "<old/>");
    QStringList refreshed;
    refresh = [&](const QString& target) {
        refreshed.append(target);
        return true;
    };
    project.RollList = {makeRoll("Shirts", {"s.jpg"})};
    // The "./" in the middle has to disappear as well: the settings must end up with the plain
    // absolute path, which the paths in the result and the one given to the refresh are then built
    // on.
    project.settings.set(keys::Main2::outputfolderText, "rel/./out");
    const PublishResult result = publish();
    // Another current folder from here on changes nothing.
    QDir::setCurrent(previous);

    const QString absolute = path("rel/out");
    EXPECT_TRUE(result.finished());
    EXPECT_EQ(project.settings.get(keys::Main2::outputfolderText), absolute);
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), absolute);
    EXPECT_EQ(refreshed, QStringList{absolute + "/deder.xml"});
    EXPECT_EQ(result.indexPage, absolute + "/index.html");
    EXPECT_TRUE(QFileInfo(absolute + "/cat0").isDir());
}

} // namespace
} // namespace merxly::project
