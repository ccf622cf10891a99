/*
 * Tests the window that loads an example project, using temporary folders, a project whose
 * settings are due to be overwritten and a stub that takes the place of opening the file. The menu
 * lists the examples; Load hands the chosen path to the stub, whose answer decides whether the
 * look, the output folder and the product arrays change. One test leaves the window aside and
 * reads the built-in examples through ProjectDocument to check their contents.
 */
#include "ui/help/example_site_win.h"

#include "help_test_support.h"
#include "model/project_document.h"
#include "platform/app_paths.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "settings/keys/watermark.h"
#include "site/pages/order_mail_check.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

namespace merxly::ui::help {
namespace {

class ExampleSiteWinTest : public test::TempHomeTest {
protected:
    // Every value set here differs from what a load should leave behind: a custom look with two
    // paths, and one old folder under both output keys. If the defaults stayed, a check could pass
    // although the window had written nothing.
    ExampleSiteWinTest() {
        settings::applyFactoryDefaults(project.settings);
        project.settings.set(keys::prefs::CustomPathField, QStringLiteral("/t/custom.html"));
        project.settings.set(keys::prefs::BGIMagePath, QStringLiteral("/t/bg.jpg"));
        project.settings.set(keys::prefs::CustomBox, true);
        project.settings.set(keys::prefs::BasicBox, false);
        project.settings.set(keys::Main2::outputfolderText, QStringLiteral("/old/out"));
        project.settings.set(keys::prefs::outfield, QStringLiteral("/old/out"));
    }
    ~ExampleSiteWinTest() override { delete window.data(); }

    // The window is not shown, since reading the menu and calling click() on the button work on a
    // hidden widget too.
    ExampleSiteWin& open(const QString& examples, const QString& demo) {
        window = new ExampleSiteWin(project,
                                    {[this](const QString& file) {
                                         // Recorded before the answer is given, so a refused
                                         // example appears in the list as well.
                                         loaded.append(file);
                                         return opens;
                                     },
                                     [this] { ++shown; }},
                                    examples, demo);
        return *window;
    }
    QComboBox* menu() const { return window->findChild<QComboBox*>("PopupMenu1"); }
    void load() { window->findChild<QPushButton*>("PushButton1")->click(); }
    // Expects the reverse of what the constructor sets: basic on, custom off and both paths
    // emptied.
    void expectBasicLook() const {
        const settings::Settings& s = project.settings;
        EXPECT_TRUE(s.get(keys::prefs::BasicBox));
        EXPECT_FALSE(s.get(keys::prefs::CustomBox));
        EXPECT_EQ(s.get(keys::prefs::CustomPathField), "");
        EXPECT_EQ(s.get(keys::prefs::BGIMagePath), "");
    }

    model::Project project;
    QStringList loaded;
    // Counts calls of the second function, which is expected once after an opened example and not
    // at all after a refused one.
    int shown = 0;
    // What the application answers: the example was opened.
    bool opens = true;
    QPointer<ExampleSiteWin> window;
};

TEST_F(ExampleSiteWinTest, ListsEveryItemWhoseLastPartIsTxt) {
    const QString support = path("support");
    // Three of the six names qualify. The case of the ending does not matter, "txt" has no dot and
    // so is its own last part, and "a.txt.bak" drops out because its last part is "bak".
    for (const char* name : {"Shop.txt", "Gifts.TXT", "notes.rtf", "readme", "txt", "a.txt.bak"})
        test::writeBytes(support + "/" + name, "x");
    // The list is sorted: Gifts.TXT comes first although Shop.txt was written before it.
    EXPECT_EQ(ExampleSiteWin::listExamples(support), (QStringList{"Gifts.TXT", "Shop.txt", "txt"}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(ExampleSiteWin::listExamples(path("none")).isEmpty());
    ExampleSiteWin& win = open(support, path("Demo"));
    EXPECT_EQ(win.windowTitle(), "Load Examples");
    EXPECT_EQ(menu()->count(), 3);
}

TEST_F(ExampleSiteWinTest, LoadingReadsTheExampleAndSetsTheLookAndTheDemoFolder) {
    const QString support = path("support");
    test::writeBytes(support + "/Shop.txt", "x");
    project.arrays.ArrayReDim();
    // The stub does not touch the project, so this row can only disappear through the window
    // itself.
    project.arrays.append({"kept?", "", "", "", "", "0", "", "", ""});
    open(support, path("Demo"));
    load();
    EXPECT_EQ(loaded, QStringList{support + "/Shop.txt"});
    EXPECT_EQ(project.arrays.size(), 0);
    expectBasicLook();
    // Each example publishes into a folder of its own.
    EXPECT_TRUE(QFileInfo(path("Demo/Shop")).isDir());
    // The folder takes the example's name without its ending, so Shop.txt gives Demo/Shop.
    // Canonical paths are compared because the setting may spell the same folder differently.
    // canonicalFilePath() is empty for a path that does not exist, so the isDir check before this
    // also keeps two empty strings from counting as equal.
    EXPECT_EQ(QFileInfo(project.settings.get(keys::prefs::outfield)).canonicalFilePath(),
              QFileInfo(path("Demo/Shop")).canonicalFilePath());
    EXPECT_EQ(project.settings.get(keys::Main2::outputfolderText),
              project.settings.get(keys::prefs::outfield));
    EXPECT_TRUE(project.settings.get(keys::Main2::Canvas1Visible));
    EXPECT_EQ(shown, 1);
    // Loading leaves the window open, so another example can be chosen.
    EXPECT_FALSE(window.isNull());
}

// The user kept the project open (Cancel when asked to save it): the
// window changes nothing of it.
TEST_F(ExampleSiteWinTest, AnExampleNotOpenedChangesNothing) {
    const QString support = path("support");
    test::writeBytes(support + "/Shop.txt", "x");
    project.arrays.ArrayReDim();
    project.arrays.append({"kept", "", "", "", "", "0", "", "", ""});
    // A full copy lets one comparison cover all settings, including those this test does not name.
    const settings::Settings before = project.settings;
    opens = false;
    open(support, path("Demo"));
    load();
    EXPECT_EQ(loaded, QStringList{support + "/Shop.txt"});
    EXPECT_EQ(project.arrays.size(), 1);
    EXPECT_TRUE(project.settings == before);
    // The demo folder may be created only after the example has been opened, so a refusal leaves
    // no trace on disk.
    EXPECT_FALSE(QFileInfo::exists(path("Demo")));
    EXPECT_EQ(shown, 0);
}

TEST_F(ExampleSiteWinTest, WithoutExamplesLoadStillResetsTheLookButNotTheFolder) {
    // With a missing folder the menu is empty and Load has no path to hand over. The opener is not
    // called, yet the look is still reset; the output folder keeps its old value because no
    // example gives it a name.
    open(path("missing"), path("Demo"));
    EXPECT_EQ(menu()->count(), 0);
    load();
    EXPECT_TRUE(loaded.isEmpty());
    expectBasicLook();
    EXPECT_FALSE(QFileInfo::exists(path("Demo")));
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), "/old/out");
}

TEST_F(ExampleSiteWinTest, EachExamplePublishesIntoItsOwnVisibleFolder) {
    // The folder used outside the tests has to be one the user can find: not under the
    // configuration folder, and with no part of its path starting with a dot.
    const QString demo = ExampleSiteWin::demoFolder();
    EXPECT_FALSE(demo.startsWith(platform::AppPaths::configFolder()));
    EXPECT_FALSE(demo.contains("/."));
    const QString support = path("support");
    test::writeBytes(support + "/Garden Shop.txt", "x");
    test::writeBytes(support + "/Craft Studio.txt", "x");
    open(support, path("Examples"));
    QStringList folders;
    // One window loads both examples in turn, so the second folder must again be built from
    // path("Examples") and not from the output folder that the first load has just set.
    for (int index = 0; index < menu()->count(); ++index) {
        menu()->setCurrentIndex(index);
        load();
        folders.append(project.settings.get(keys::Main2::outputfolderText));
    }
    EXPECT_EQ(folders, (QStringList{path("Examples/Craft Studio"), path("Examples/Garden Shop")}));
}

TEST_F(ExampleSiteWinTest, TheBuiltInExamplesLoadWithTheirPictures) {
    const QString examples = ExampleSiteWin::examplesFolder();
    // Asserted, as is the list below, because with no files the loop would pass without checking
    // anything.
    ASSERT_FALSE(examples.isEmpty());
    const QStringList files = ExampleSiteWin::listExamples(examples);
    ASSERT_EQ(files, (QStringList{"Craft Studio.txt", "Garden Shop.txt"}));
    for (const QString& file : files) {
        model::Project loadedProject;
        settings::applyFactoryDefaults(loadedProject.settings);
        // This value and the next are the opposite of what is expected after reading: the box must
        // go from true to false and the process type from 1 to 3. That shows the load resets the
        // project and does not merely add to it.
        loadedProject.settings.set(keys::shoppingcart::WATERMARKBox, true);
        loadedProject.settings.set(keys::prefs::SelectedProcessType, 1);
        model::ProjectDocument document(loadedProject);
        EXPECT_EQ(document.loadProjectFile(examples + "/" + file), model::ReadResult::Complete);
        EXPECT_FALSE(loadedProject.settings.get(keys::shoppingcart::WATERMARKBox));
        ASSERT_EQ(loadedProject.RollList.size(), 2) << qPrintable(file);
        for (const auto& roll : loadedProject.RollList) {
            EXPECT_FALSE(roll->RollMainName.isEmpty());
            for (const QString& picture : roll->Rollpaths)
                EXPECT_TRUE(QFileInfo(picture).isFile()) << qPrintable(picture);
            for (const QString& cost : roll->RollIndividualCostText)
                EXPECT_FALSE(cost.startsWith("``")) << qPrintable(file);
            // Every product is read, and each has a price row.
            EXPECT_GE(roll->Rollcontents.size(), 2) << qPrintable(file);
            for (const QString& flags : roll->Rolloptions)
                EXPECT_TRUE(flags.contains('1')) << qPrintable(file);
        }
        // A project of its own: the factory's settings where it sets none,
        // whatever the project held before.
        EXPECT_EQ(loadedProject.settings.get(keys::prefs::SelectedProcessType), 3);
        EXPECT_FALSE(loadedProject.settings.get(keys::prefs::phpto).isEmpty());
        EXPECT_FALSE(loadedProject.settings.get(keys::Main2::EventNameField).isEmpty())
            << qPrintable(file);
        // Its mail is not encrypted, so its order form asks for no card
        // number, and a publish of it has nothing to warn about.
        EXPECT_EQ(site::pages::orderSafetyWarnings(loadedProject.settings), QStringList())
            << qPrintable(file);
    }
    // No picture was searched for.
    EXPECT_TRUE(ui.dialogs().isEmpty());
}

TEST_F(ExampleSiteWinTest, Screenshot) {
    // The built-in examples give the picture a filled menu.
    open(ExampleSiteWin::examplesFolder(), path("Demo"));
    screenshot(*window, "example_site_win.png");
}

} // namespace
} // namespace merxly::ui::help
