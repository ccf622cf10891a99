/*
 * Checks what a press on the publish button tells the user, and when. The fixture sets up a
 * project that can be published, and a hook in place of the progress window counts the runs and
 * notes which messages came before it. One test spoils a single setting at a time and expects its
 * message and no run; the other varies the products' cost options and expects at most one note
 * about missing prices while the run still takes place.
 */
#include "ui/project/project_window.h"

#include "settings/keys/application/album.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/text_styles.h"
#include "support/publish_test_support.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::ui::project {
namespace {

// What can stop a publish run is asked in the window before the progress
// window (the runner) shows, so no message appears over an empty one.
class PublishChecksTest : public test::TempHomeTest {
protected:
    // Everything a publish asks for is filled in here, so a test that spoils one value knows that
    // the resulting message comes from that value alone.
    PublishChecksTest() {
        Settings& s = window.project().settings;
        s.set(keys::prefs::BasicBox, true);
        s.set(keys::prefs::FileIndexName, "index");
        s.set(keys::prefs::filesuffix, ".html");
        s.set(keys::Main2::outputfolderText, path("out"));
        s.set(keys::Main2::EventNameField, "Shop");
        window.project().RollList = {test::makeRoll("Shirts", {"s.jpg"})};
        window.reloadCategories();
        window.hooks().openIndexPage = [](const QString&) {};
        window.hooks().runPublish = [this](QWidget*, const PublishWork& work) {
            // Copied at the moment the runner starts, because by the end of the run ui may also
            // hold messages that came from the work itself.
            messagesBeforeTheRunner = ui.messages();
            ++runs;
            return work(platform::noProgress());
        };
        window.show();
    }

    void publishAll() {
        window.findChild<QPushButton*>(QStringLiteral("RemakeAllButton"))->click();
    }

    ProjectWindow window;
    int runs = 0;
    QStringList messagesBeforeTheRunner;
};

TEST_F(PublishChecksTest, AFailedCheckIsToldWithoutTheProgressWindow) {
    const struct {
        const char* name;
        // Changes the live settings of the window's project; the texts beside it must match in
        // full, not just in part.
        std::function<void(Settings&)> spoil;
        QStringList messages;
    } cases[] = {
        {"no site name",
         [](Settings& s) { s.set(keys::Main2::EventNameField, ""); },
         {"Please enter the home name for this site in the field \"Name For Overall Site\"."}},
        {"output folder that cannot be made",
         [this](Settings& s) {
             // A regular file stands where the parent folder would have to be, so "file/out"
             // cannot be created on any account.
             test::writeBytes(path("file"), "x");
             s.set(keys::Main2::outputfolderText, path("file/out"));
         },
         {"The output folder " + path("file/out") + " could not be created: Not a directory."}},
        {"incomplete order e-mail settings",
         [](Settings& s) {
             // Recipient and sender are given and only the subject is missing, so exactly one
             // message is expected.
             s.set(keys::prefs::BevelPHPEmail, true);
             s.set(keys::prefs::phpto, "me@shop.example");
             s.set(keys::prefs::phpfrom, "shop@shop.example");
         },
         {"Please enter a subject for the email"}},
        {"no output folder",
         [](Settings& s) { s.set(keys::Main2::outputfolderText, ""); },
         {"Please select an output folder: press \"Select\" beside \"Output Folder:\" and "
          "choose where the site is written."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings& s = window.project().settings;
        // A full copy, put back at the end of the round, so that the faults of the cases do not
        // add up.
        const Settings before = s;
        c.spoil(s);
        ui.clear();
        publishAll();
        EXPECT_EQ(runs, 0);
        // Told, or asked with the folder chooser on offer.
        EXPECT_EQ(ui.messages() + ui.questions(), c.messages);
        // Lists as empty both when the folder is there without content and when it was never made,
        // so either counts as nothing written.
        EXPECT_TRUE(QDir(path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        s = before;
    }

    // With the settings restored the same click does run, which shows that the zero runs above
    // were due to the spoiled values.
    ui.clear();
    publishAll();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(messagesBeforeTheRunner.isEmpty());
    EXPECT_TRUE(QDir(path("out")).exists("cat0"));
}

// A publish whose products include some without a price says how many,
// names the first ten, and where a price is set, once, after the run; it
// stops nothing.
TEST_F(PublishChecksTest, ProductsWithoutAPriceAreCountedOncePerPublish) {
    const QStringList three = {"a.jpg", "b.jpg", "c.jpg"};
    QStringList twelve;
    // Stops before 'a' + 12, which is 'm', so the names go from a.jpg to l.jpg: two more than the
    // ten the note spells out.
    for (char letter = 'a'; letter < 'a' + 12; ++letter)
        twelve.append(QString(QChar(letter)) + ".jpg");
    const struct {
        const char* name;
        QStringList products;
        // One string per product, in the same order. A 1 at any place makes the product priced, as
        // in "1", "01" or a long row of zeros ending in 1; "" and "0000" leave it without a price.
        // So {"1", "0000", ""} leaves b.jpg and c.jpg.
        QStringList options;
        // The beginning of the expected note, with its singular or plural wording; null means that
        // no message may appear at all.
        const char* note;
    } cases[] = {
        {"none priced",
         three,
         {"", "", ""},
         "3 of the 3 products published have no price, so the shop shows them with no way to "
         "buy them: \"a.jpg\" (Shirts), \"b.jpg\" (Shirts) and \"c.jpg\" (Shirts). "},
        {"one priced",
         three,
         {"1", "0000", ""},
         "2 of the 3 products published have no price, so the shop shows them with no way to "
         "buy them: \"b.jpg\" (Shirts) and \"c.jpg\" (Shirts). "},
        {"one left",
         three,
         {"1", "01", ""},
         "1 of the 3 products published has no price, so the shop shows it with no way to buy "
         "it: \"c.jpg\" (Shirts). "},
        {"twelve unpriced", twelve, QStringList(12, QString()),
         "12 of the 12 products published have no price, so the shop shows them with no way to "
         "buy them: \"a.jpg\" (Shirts), \"b.jpg\" (Shirts), \"c.jpg\" (Shirts), \"d.jpg\" "
         "(Shirts), \"e.jpg\" (Shirts), \"f.jpg\" (Shirts), \"g.jpg\" (Shirts), \"h.jpg\" "
         "(Shirts), \"i.jpg\" (Shirts), \"j.jpg\" (Shirts) and 2 more. "},
        {"all priced", three, {"1", "01", "000000000000000000000000000000001"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto roll = test::makeRoll("Shirts", c.products);
        // One empty path for each product, so the list keeps the length of the product list and no
        // picture is looked for.
        roll->Rollpaths = QStringList(c.products.size(), QString());
        roll->Rolloptions = c.options;
        window.project().RollList = {roll};
        window.reloadCategories();
        ui.clear();
        // The window and its counter serve all the cases, so the count starts again to show one
        // run for each publish.
        runs = 0;
        publishAll();
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(QFileInfo::exists(path("out/cat0/index.html")));
        if (c.note == nullptr) {
            EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('\n').toStdString();
            // The checks below read c.note, which is null in this case.
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1) << ui.messages().join('\n').toStdString();
        const QString note = ui.messages().first();
        // Just the beginning is compared, since the note goes on to say where a price is set; the
        // next three checks look for that part.
        EXPECT_TRUE(note.startsWith(QLatin1String(c.note))) << note.toStdString();
        EXPECT_TRUE(note.contains("A price is a ticked cost option")) << note.toStdString();
        EXPECT_TRUE(note.contains("\"Edit Category\"")) << note.toStdString();
        EXPECT_TRUE(note.contains("\"Common Cost Options\"")) << note.toStdString();
        // Shown as information, not as an error, in keeping with the run and the written category
        // page checked above.
        EXPECT_EQ(ui.messageKinds().first(), platform::UserInteraction::MessageKind::Information);
    }
}

} // namespace
} // namespace merxly::ui::project
