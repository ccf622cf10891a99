/*
 * Runs the application object on a throwaway home folder and checks what start-up, opening a
 * project and quitting leave behind in settings, windows, files and the Open Recent list. Files
 * that start-up must find are written before startApp(); the opening and quitting fixtures start
 * the application in their constructors, so those test bodies act on a running one. What the user
 * would have been told or asked collects in `ui`, and many tests check that it stayed empty.
 * Quitting hides the windows but leaves the App object alive, so its state can still be read
 * afterwards.
 */
#include "app_fixture.h"

#include "app/toolbar.h"
#include "model/default_folders.h"
#include "platform/version.h"
#include "settings/catalogue.h"
#include "settings/factory_defaults.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/page/header_footer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QWindow>
#include <stdexcept>

using merxly::model::RecentItemsFile;
using merxly::model::RecentItemsManager;
using merxly::settings::applyFactoryDefaults;
using merxly::settings::Settings;

namespace merxly::app {
namespace {

using test::readBytes;
using test::writeBytes;

class StartUpTest : public test::AppTest {};

TEST_F(StartUpTest, AFirstStartGivesTheFactoryValuesAndWritesTheDefaultFolders) {
    startApp();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.questions().isEmpty());

    // Every setting holds its factory value; the default folders are the
    // home folder, and the file that keeps them now exists.
    Settings expected;
    // Built with the factory routine itself, so a changed factory value needs no edit here. The
    // two folders are set on top because they depend on this test's temporary home.
    applyFactoryDefaults(expected);
    expected.set(model::DefaultFolders::kOut, home());
    expected.set(model::DefaultFolders::kIn, home());
    EXPECT_TRUE(app->project().settings == expected);
    // Compared byte for byte: the output folder comes first and each line, the last included, ends
    // in a newline.
    EXPECT_EQ(readBytes(config("defaultfolders.txt")),
              "default output folder = " + home().toUtf8() +
                  "\ndefault input folder = " + home().toUtf8() + "\n");

    // An unnamed project without categories in the shown project window,
    // which carries the menu bar and the toolbar.
    EXPECT_TRUE(app->project().RollList.isEmpty());
    EXPECT_TRUE(app->document().albumname().isEmpty());
    EXPECT_TRUE(app->document().albumFilePath().isEmpty());
    EXPECT_TRUE(app->document().AlbumFile().isEmpty());
    ui::project::ProjectWindow* window = app->projectWindow();
    // Asserted rather than expected, because the lines below dereference the window and a null one
    // would crash the whole test program.
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->menuBar(), &app->menu());
    ASSERT_NE(app->toolbar(), nullptr);
    EXPECT_EQ(app->toolbar()->parentWidget(), window);
    EXPECT_EQ(window->toolBarArea(app->toolbar()), Qt::TopToolBarArea);

    // Open Recent holds only its own items.
    EXPECT_TRUE(app->openRecentMenu().entries().isEmpty());
    EXPECT_EQ(app->menu().menu("FileOpenRecent")->actions().size(), 2);
    EXPECT_EQ(app->CurrentVersionMXP(), platform::versionText());
    EXPECT_EQ(app->quick(), 1);
    EXPECT_EQ(App::instance(), app.get());
}

TEST_F(StartUpTest, SavedDefaultsAndFoldersMergeOverTheFactoryValues) {
    const QString out = path("site"), in = path("pictures");
    writeBytes(
        config("defaultfolders.txt"),
        ("default output folder = " + out + "\ndefault input folder = " + in + "\n").toUtf8());
    // "main_prefs" names two settings, one of which has a factory value of
    // its own; every other setting keeps its factory value.
    writeBytes(config("main_prefs"),
               "<Path_for_Background_image>/pictures/back.jpg</Path_for_Background_image>\r"
               "<OptionField0>Gift wrap</OptionField0>\r");
    // Both files must be in place by now: start-up reads them once, and the settings are compared
    // right after it.
    startApp();
    EXPECT_TRUE(ui.messages().isEmpty());

    Settings expected;
    applyFactoryDefaults(expected);
    expected.set(model::DefaultFolders::kOut, out);
    expected.set(model::DefaultFolders::kIn, in);
    // Guards the test itself: were the factory value already "Gift wrap", the override below would
    // prove nothing.
    ASSERT_EQ(expected.get(keys::shoppingcart::fOptionField[0]), "4 x 6");
    expected.set(keys::prefs::BGIMagePath, "/pictures/back.jpg");
    expected.set(keys::shoppingcart::fOptionField[0], "Gift wrap");
    EXPECT_TRUE(app->project().settings == expected);

    // The project is still unnamed, so the first Save asks for a file; the
    // defaults file is the newest Open Recent entry.
    EXPECT_TRUE(app->document().albumname().isEmpty());
    EXPECT_TRUE(app->document().AlbumFile().isEmpty());
    EXPECT_EQ(app->document().RecentItems().entries(), QStringList{config("main_prefs")});
    // A caption is the entry's position as its access key, then the file name without its folder.
    EXPECT_EQ(recentEntryCaptions(), QStringList{"&1 main_prefs"});
}

TEST_F(StartUpTest, TheOpenRecentListComesBackFromItsFile) {
    // Each file is written by a document of its own, so no application is needed yet.
    const QString a = writeProject("a.txt", {"A"}), b = writeProject("b.txt", {"B"});
    RecentItemsManager saved(5);
    // Added oldest first, while the list keeps the newest in front: adding a, then b, gives b, a,
    // and so the captions "&1 b.txt" and "&2 a.txt".
    saved.Add(a);
    saved.Add(b);
    writeBytes(RecentItemsFile(), saved.Data());
    startApp();
    EXPECT_EQ(app->document().RecentItems().entries(), (QStringList{b, a}));
    EXPECT_EQ(recentEntryCaptions(), (QStringList{"&1 b.txt", "&2 a.txt"}));
}

// The start-up steps fail partway.
class FailingApp final : public App {
protected:
    // The real loading runs before the throw, so the error strikes with the defaults file already
    // read, not on an untouched application.
    void loadStartupState() override {
        App::loadStartupState();
        throw std::runtime_error("start-up failed");
    }
};

TEST_F(StartUpTest, AnErrorDuringStartUpStillLeavesTheProjectWindowUp) {
    writeBytes(config("main_prefs"),
               "<Path_for_Background_image>/back.jpg</Path_for_Background_image>\r");
    // startApp() would make a plain App, so the failing one is put into the fixture's pointer by
    // hand.
    app = std::make_unique<FailingApp>();
    // Nothing here catches the exception: start() has to turn it into the message, or the test
    // fails.
    app->start();
    EXPECT_EQ(ui.messages(), QStringList{"startup error 001  open"});
    ASSERT_NE(app->projectWindow(), nullptr);
    EXPECT_TRUE(app->projectWindow()->isVisible());
    EXPECT_TRUE(app->document().AlbumFile().isEmpty());
    EXPECT_TRUE(app->document().albumname().isEmpty());
}

TEST_F(StartUpTest, UnreadableFilesAreReportedAndStartUpGoesOn) {
    // Folders where the files should be cannot be read as files.
    QDir().mkpath(RecentItemsFile());
    // The order of the expected messages matters: the Open Recent file is reported before the
    // defaults file.
    QDir().mkpath(config("main_prefs"));
    startApp();
    EXPECT_EQ(ui.messages(),
              (QStringList{"I couldn't build the Recent Items menu.", "Error in Load Prefs XML"}));
    EXPECT_TRUE(app->projectWindow()->isVisible());
    EXPECT_TRUE(QFileInfo::exists(config("defaultfolders.txt")));
    EXPECT_TRUE(app->document().AlbumFile().isEmpty());
}

TEST_F(StartUpTest, AProjectFileNamedAtStartIsOpened) {
    const QString file = writeProject("shop.txt", {"Hats", "Shoes"});
    // Makes the bare name "shop.txt" resolvable; the document must still end up holding the full
    // path. The second, missing file is passed over without a message or a recent entry.
    QDir::setCurrent(home());
    startApp({"shop.txt", path("missing.txt")});
    EXPECT_EQ(categories(), (QStringList{"Hats", "Shoes"}));
    EXPECT_EQ(app->document().AlbumFile(), file);
    EXPECT_EQ(app->document().albumname(), "shop.txt");
    EXPECT_EQ(app->document().RecentItems().entries(), QStringList{file});
    EXPECT_TRUE(ui.messages().isEmpty());
}

class OpenDocumentTest : public test::AppTest {
protected:
    OpenDocumentTest() {
        startApp();
        // Gives the project a category no file holds, so a test can tell whether opening replaced
        // it or left it alone.
        addCategory("Old");
    }
};

TEST_F(OpenDocumentTest, AFileReplacesTheCategoriesWithoutAskingAndBecomesTheNewestEntry) {
    const QString first = writeProject("first.txt", {"A"});
    const QString file = writeProject("shop.txt", {"Hats", "Shoes"});
    app->Event_OpenDocument(first);
    // Created after the first file was opened, so the count of one below belongs to the second
    // opening alone.
    QSignalSpy changed(app.get(), &App::projectChanged);
    app->project().arrays.ArrayReDim();
    // One row that must be gone after the opening; with no row, the check for emptiness would pass
    // whatever happened.
    app->project().arrays.append({"x", "", "", "1", "", "0", "", "", ""});

    app->Event_OpenDocument(file);
    EXPECT_EQ(categories(), (QStringList{"Hats", "Shoes"}));
    EXPECT_TRUE(app->project().arrays.isEmpty());
    EXPECT_EQ(app->document().AlbumFile(), file);
    EXPECT_EQ(app->document().RecentItems().entries(), (QStringList{file, first}));
    EXPECT_EQ(recentEntryCaptions(), (QStringList{"&1 shop.txt", "&2 first.txt"}));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_TRUE(ui.dialogs().isEmpty());
}

TEST_F(OpenDocumentTest, AFileThatIsNotThereChangesNothing) {
    app->Event_OpenDocument(path("gone.txt"));
    // An empty path is treated like a missing file: no message, no recent entry, and "Old" stays.
    app->Event_OpenDocument(QString());
    EXPECT_EQ(categories(), QStringList{"Old"});
    EXPECT_TRUE(app->document().RecentItems().entries().isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

class ShutDownTest : public test::AppTest {
protected:
    ShutDownTest() { startApp(); }
};

TEST_F(ShutDownTest, QuittingWithNothingUnsavedWritesTheFoldersAndTheOpenRecentFileAndAsksNothing) {
    // Start-up already wrote this file, so it is removed first; finding it again shows that
    // quitting writes it.
    QFile::remove(config("defaultfolders.txt"));
    item("FileQuit")->trigger();
    EXPECT_TRUE(QFileInfo::exists(config("defaultfolders.txt")));
    // An empty list gives an empty file.
    ASSERT_TRUE(QFileInfo::exists(RecentItemsFile()));
    EXPECT_EQ(QFileInfo(RecentItemsFile()).size(), 0);
    EXPECT_FALSE(app->projectWindow()->isVisible());
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ShutDownTest, ClosingTheProjectWindowQuitsAndTheListIsSaved) {
    const QString file = writeProject("shop.txt", {"Hats"});
    app->Event_OpenDocument(file);
    app->projectWindow()->close();
    // The path follows four leading bytes, which mid(4) skips. With one entry, nothing may come
    // after the path.
    EXPECT_EQ(readBytes(RecentItemsFile()).mid(4), file.toUtf8());
    EXPECT_TRUE(QFileInfo::exists(config("defaultfolders.txt")));
}

TEST_F(ShutDownTest, QuittingRunsTheCloseEventOnceWhateverClosesWhat) {
    // The Open Recent file cannot be written: every pass of the Close event
    // would say so.
    QDir().mkpath(RecentItemsFile());
    // Three ways of quitting in a row, yet one message: the second and third must not repeat the
    // closing work.
    app->projectWindow()->close();
    item("FileQuit")->trigger();
    app->quit();
    EXPECT_EQ(ui.messages(), QStringList{"I couldn't save the Recent Items menu."});
}

TEST_F(ShutDownTest, EveryWindowIsClosedTheNewestFirst) {
    QStringList closed;
    struct Recorder : QObject {
        QStringList* closed;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Close)
                closed->append(watched->objectName());
            // Returning false lets the window handle its Close event as usual; true would swallow
            // it and the window would stay open.
            return false;
        }
    } recorder;
    // A local struct cannot use the function's local variables directly, so it gets a pointer to
    // the list.
    recorder.closed = &closed;
    QWidget first, second;
    first.setObjectName("first");
    second.setObjectName("second");
    for (QWidget* window : {&first, &second}) {
        window->show();
        window->installEventFilter(&recorder);
    }
    app->projectWindow()->installEventFilter(&recorder);
    app->quit();
    // Reverse order of showing: the project window, named "Main2", has been up since the fixture
    // started and so closes last.
    EXPECT_EQ(closed, (QStringList{"second", "first", "Main2"}));
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
}

} // namespace
} // namespace merxly::app
