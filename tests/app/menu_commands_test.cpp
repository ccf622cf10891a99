/*
 * Drives a started application through its menu items, toolbar and commands called by name, and
 * checks what happens to the project, the files on disk and the windows. The fixture starts the
 * application before each test body, and a test queues its file choices and answers before it
 * triggers the command that will ask for them. Afterwards it reads the dialogs and messages that
 * were recorded, where an empty message list means that the command reported nothing. Tests about
 * what outlives a run destroy the application and start it again over the same files.
 */
#include "app_fixture.h"

#include "app/toolbar.h"
#include "platform/application_identity.h"
#include "settings/keys/application/desktop.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/page/header_footer.h"
#include "support/popup_test_helper.h"
#include "ui/adhoc/adhoc_win.h"
#include "ui/adhoc/custom_wiz.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QtEndian>

using merxly::model::ProductArrays;
using merxly::model::RecentItemsFile;
using merxly::model::Roll;

namespace merxly::app {
namespace {

using test::readBytes;
using test::writeBytes;

// Records the addresses handed to the desktop, so no browser or viewer starts.
class OpenedUrls final : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the method name "open", so the class needs its meta-object and the
    // method has to be a slot; renaming it would break the link without a compile error.
    OpenedUrls() {
        for (const char* scheme : {"file", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Handlers are registered for the whole process, so they must go before this object does;
    // otherwise a later test would open its addresses through a dead receiver.
    ~OpenedUrls() override {
        for (const char* scheme : {"file", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // In the order of opening, so a test can compare the whole sequence.
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

// GoogleTest builds a new fixture object for each test, so every test begins with an application
// of its own.
class MenuCommandsTest : public test::AppTest {
protected:
    MenuCommandsTest() { startApp(); }

    // Has to be called before the command: the prompt is modal, so the command does not return
    // until a button is pressed. The argument is the button's object name; "SaveButton" goes ahead
    // with New and "CancelButton1" keeps the project. The pointer is used later, when the prompt
    // appears, so pass a literal.
    void answerNewPrompt(const char* button) {
        test::whenModalShown([button](QWidget& prompt) {
            QTest::mouseClick(prompt.findChild<QPushButton*>(button), Qt::LeftButton);
        });
    }
};

// Registration order is part of the check, so a new command has to be added at its place in this
// list. FileQuit and the Edit items are not in it, although the menu bar shows them.
TEST_F(MenuCommandsTest, TheCommandsAreRegisteredInOrderUnderTheNamesOfTheirItems) {
    const QStringList names = App::handlerNames();
    EXPECT_EQ(names, (QStringList{"AppleAbout",
                                  "FileRestoreDefaults",
                                  "MXPHome",
                                  "MXPSupport",
                                  "MXPDownloads",
                                  "FileNew",
                                  "FileSave",
                                  "FileLoad",
                                  "OptionsDatabaseDump",
                                  "OptionsDatabaseLoad",
                                  "OptionsEditHTMLCaptions",
                                  "OptionsPagePoperties",
                                  "OptionsExportOptions",
                                  "HelpHelp",
                                  "OptionsJavascriptOptions",
                                  "HelpViewReadme",
                                  "FileSaveasdefaults",
                                  "HelpAssistant",
                                  "OptionsTemplateWizard",
                                  "FileSavedEderas",
                                  "HelpCheckforUpdates",
                                  "OpenRecentClear",
                                  "HelpRequestnewfeature",
                                  "HelpSendComment",
                                  "HelpSendbugreport",
                                  "FileHideMerxly",
                                  "OptionsLoadExampleSites",
                                  "FileTestMails"}));
    // Every registered command except Hide must have a menu item of exactly the same name, since
    // the name is what ties the two together.
    for (const QString& name : names) {
        if (name != "FileHideMerxly") {
            EXPECT_NE(app->menu().item(name), nullptr) << name.toStdString();
        }
    }
    // False is the answer for an unknown name, but New gives it too when there is nothing to
    // empty, so the result alone does not tell the two apart.
    EXPECT_FALSE(app->dispatch("NoSuchItem"));

    // No item bears the name of Hide; dispatched by name, it hides the
    // application's windows.
    EXPECT_EQ(app->menu().item("FileHideMerxly"), nullptr);
    EXPECT_TRUE(app->dispatch("FileHideMerxly"));
    EXPECT_TRUE(app->projectWindow()->isMinimized());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MenuCommandsTest, TheProjectCommandsAreEnabledAlsoWithoutCategories) {
    // The test means something only while the project is empty, so that is asserted first.
    ASSERT_TRUE(app->project().RollList.isEmpty());
    for (const char* name :
         {"FileNew", "FileSave", "FileSavedEderas", "FileLoad", "FileSaveasdefaults",
          "FileRestoreDefaults", "OpenRecentClear", "FileQuit", "FileOpenRecent", "MXPHome",
          "MXPSupport", "MXPDownloads", "HelpViewReadme"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
}

// No command waits for its window any more: every one can run.
TEST_F(MenuCommandsTest, EveryCommandCanRun) {
    for (const QString& name : App::handlerNames())
        EXPECT_TRUE(app->commandAvailable(name)) << qPrintable(name);
}

TEST_F(MenuCommandsTest, TemplateWizardAndAdHocItemsOpenTheirWindows) {
    ASSERT_TRUE(item("OptionsTemplateWizard")->isEnabled());
    item("OptionsTemplateWizard")->trigger();
    // The lookup goes by window name and the cast checks the type, so a null result covers both a
    // window that never opened and one of another class.
    auto* wizard = qobject_cast<ui::adhoc::CustomWiz*>(app->existingWindow("CustomWiz"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isVisible());

    // The ad hoc window is reached from a button in the project window, not from a menu item.
    auto* adHoc = app->projectWindow()->findChild<QPushButton*>("ADHOCBUTTON");
    ASSERT_NE(adHoc, nullptr);
    EXPECT_TRUE(adHoc->isEnabled());
    adHoc->click();
    auto* maker = qobject_cast<ui::adhoc::AdHocWin*>(app->existingWindow("AdHocWin"));
    ASSERT_NE(maker, nullptr);
    EXPECT_TRUE(maker->isVisible());
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MenuCommandsTest, TheDatabaseItemsExportAndImportTheProductList) {
    for (const char* name : {"OptionsDatabaseDump", "OptionsDatabaseLoad"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    auto hats = std::make_shared<Roll>();
    hats->RollMainName = "Hats";
    ProductArrays products;
    // The description holds a comma and double quotes, the characters that need quoting in a
    // comma-separated list.
    products.append({"Wool hat", "Warm, \"soft\""});
    products.copyInto(*hats);
    app->project().RollList.append(hats);
    const QString list = path("MerxlyProDB.csv");
    ui.queueChoice(list);
    item("OptionsDatabaseDump")->trigger();
    EXPECT_EQ(ui.dialogs(), QStringList{"Database Dump-Excel export"});
    // The leading line break ties the match to the start of a row below the first, where category
    // number 0 is followed by its name.
    EXPECT_TRUE(readBytes(list).contains("\r\n0,Hats,"));

    // The import adds the list's categories to the list of the project
    // window and closes the site options window, dropping what it held.
    app->setWindowFactory("Main", [] { return new QWidget; });
    // Opens the plain widget standing for the site options window, so that the import has a window
    // to close.
    app->dispatch("OptionsPagePoperties");
    ASSERT_TRUE(app->existingWindow("Main")->isVisible());
    QSignalSpy changed(app.get(), &App::projectChanged);
    ui.queueChoice(list);
    item("OptionsDatabaseLoad")->trigger();
    EXPECT_EQ(ui.dialogs().last(), "Database Load-Excel import");
    // The import appends and does not match by name: the category in hand and the one read back
    // from the list both stay, so "Hats" appears twice.
    EXPECT_EQ(categories(), (QStringList{"Hats", "Hats"}));
    // The visible list must have followed the project, not just the data behind it.
    EXPECT_EQ(app->projectWindow()->findChild<QAbstractItemView*>("RollBox")->model()->rowCount(),
              2);
    EXPECT_FALSE(app->existingWindow("Main")->isVisible());
    EXPECT_EQ(changed.size(), 1);

    // A list that cannot be read changes nothing and leaves the window be.
    writeBytes(list, "Roll Number , Roll Name , Roll Desc , Roll Path , Roll Start Number\r\n"
                     "0,\"Caps,,,0,\r\n");
    app->dispatch("OptionsPagePoperties");
    ui.queueChoice(list);
    item("OptionsDatabaseLoad")->trigger();
    EXPECT_EQ(categories(), (QStringList{"Hats", "Hats"}));
    EXPECT_TRUE(app->existingWindow("Main")->isVisible());
    EXPECT_EQ(ui.messages(),
              QStringList{"Error in DB Dump\nLine 2: a quoted value is not closed."});
    // Still the one signal from the successful import; a failed one must not announce a change.
    EXPECT_EQ(changed.size(), 1);
}

// Each Help item of the feedback form opens it as the kind of message it
// names; a message typed already keeps the kind the user chose.
TEST_F(MenuCommandsTest, TheFeedbackItemsOpenTheFormAsTheKindTheyName) {
    const struct {
        const char* item;
        const char* kind;
    } cases[] = {
        {"HelpSendbugreport", "Bug Report"},
        {"HelpSendComment", "Comment"},
        {"HelpRequestnewfeature", "Feature Request"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        item(c.item)->trigger();
        QWidget* form = app->existingWindow(QStringLiteral("FeedbackWin"));
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("TypePop"))->currentText(), c.kind);
        // Opened by the menu, the form holds nothing to ask about.
        form->close();
        // Delivers a deletion that closing has scheduled, without waiting for the event loop. The
        // next round then cannot find the form of this one and has to make its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ui.questions().isEmpty());
    }
    item("HelpSendbugreport")->trigger();
    QWidget* form = app->existingWindow(QStringLiteral("FeedbackWin"));
    ASSERT_NE(form, nullptr);
    // A filled-in name is enough to count as a message begun, so the second item below shows the
    // same form and leaves its kind at "Bug Report".
    form->findChild<QLineEdit*>(QStringLiteral("nameField"))->setText(QStringLiteral("Ann"));
    item("HelpSendComment")->trigger();
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("TypePop"))->currentText(), "Bug Report");
}

TEST_F(MenuCommandsTest, CheckForUpdatesStartsTheCheckAsSoonAsItsWindowOpens) {
    int checks = 0;
    // The command finds the button by the object name "PushButton1" and presses it, so the
    // replacement window needs a button of that name. Counting its clicks shows the check starting
    // without any network.
    app->setWindowFactory("UpdateProjectWin", [&checks] {
        auto* window = new QWidget;
        auto* button = new QPushButton("Check", window);
        button->setObjectName("PushButton1");
        QObject::connect(button, &QPushButton::clicked, [&checks] { ++checks; });
        return window;
    });
    EXPECT_TRUE(app->dispatch("HelpCheckforUpdates"));
    EXPECT_EQ(checks, 1);
    // A second call must press the button again, not merely show the window, so the count goes
    // from 1 to 2.
    EXPECT_TRUE(app->dispatch("HelpCheckforUpdates"));
    EXPECT_EQ(checks, 2);
}

TEST_F(MenuCommandsTest, NewAsksWhenThereAreCategoriesAndOnlyYesEmptiesTheProject) {
    QSignalSpy changed(app.get(), &App::projectChanged);
    // Nothing to throw away: no prompt, nothing changes.
    EXPECT_FALSE(app->dispatch("FileNew"));

    addCategory("Hats");
    // Gives the project a file name, so that a refused New can be seen to keep the name as well as
    // the categories.
    app->document().setIdentity(path("shop.txt"));
    answerNewPrompt("CancelButton1");
    app->dispatch("FileNew");
    EXPECT_EQ(categories(), QStringList{"Hats"});
    EXPECT_EQ(app->document().albumname(), "shop.txt");
    // Covers both calls so far: the one with nothing to empty and the one that was cancelled.
    EXPECT_EQ(changed.size(), 0);

    answerNewPrompt("SaveButton");
    item("FileNew")->trigger();
    EXPECT_TRUE(categories().isEmpty());
    // New also cuts the link to the old file: the name returns to "untitled" and the path is
    // empty.
    EXPECT_EQ(app->document().albumname(), "untitled");
    EXPECT_TRUE(app->document().AlbumFile().isEmpty());
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(MenuCommandsTest, SaveAsksForAFileOnceThenWritesTheProjectAndTheLists) {
    addCategory("Hats");
    const QString file = path("shop.txt");
    // One choice serves two saves. The first asks and remembers the file, the second writes there
    // unasked, which is why the dialog count stays at 1 below.
    ui.queueChoice(file);
    item("FileSave")->trigger();
    EXPECT_EQ(ui.dialogs(), QStringList{"Save your dEder"});
    // The file is exactly the project text in UTF-8, with nothing before or after it.
    EXPECT_EQ(readBytes(file), app->document().projectText()->toUtf8());
    EXPECT_EQ(app->document().AlbumFile(), file);
    // The new file was not there before: it enters Open Recent at the next Save.
    EXPECT_EQ(QFileInfo(RecentItemsFile()).size(), 0);

    addCategory("Shoes");
    item("FileSave")->trigger();
    EXPECT_EQ(ui.dialogs().size(), 1);
    EXPECT_TRUE(readBytes(file).contains("Shoes"));
    // Skips the 4-byte length in front of the only entry; what is left has to be the bare path.
    EXPECT_EQ(readBytes(RecentItemsFile()).mid(4), file.toUtf8());
    EXPECT_EQ(recentEntryCaptions(), QStringList{"&1 shop.txt"});
    EXPECT_TRUE(ui.messages().isEmpty());
}

// An example read from the shipped examples, from the examples window, from
// Load or from the desktop, is an untitled copy: Save asks for a name and the
// example stays as shipped.
TEST_F(MenuCommandsTest, ShippedExamplesOpenAsUntitledCopies) {
    // Files in this folder are treated as shipped examples, and that alone decides that they open
    // as untitled copies.
    const QString examples = config("support");
    QDir().mkpath(examples);
    const QString shipped = writeProject("Garden Shop.txt", {"Roses", "Tulips"});
    ASSERT_TRUE(QFile::rename(shipped, examples + "/Garden Shop.txt"));
    const QString example = examples + "/Garden Shop.txt";
    // Kept for comparison after every round, since no way of opening may lead to a save over the
    // example.
    const QByteArray bytes = readBytes(example);
    // The three ways run one after another in the same application. From the second round on the
    // project already has a file from the round before, so opening an example must also drop that
    // link.
    const std::function<void()> opens[] = {
        [&] {
            item("OptionsLoadExampleSites")->trigger();
            QWidget* window = app->existingWindow("ExampleSiteWin");
            ASSERT_NE(window, nullptr);
            window->findChild<QPushButton*>("PushButton1")->click();
            window->close();
        },
        [&] {
            // Added to what is open: the example's file is still not the
            // project's.
            ui.queueChoice(example);
            // Answers the question whether to replace the open project; No adds the file to it
            // instead.
            ui.queueAnswer(platform::UserInteraction::Answer::No);
            item("FileLoad")->trigger();
        },
        [&] { app->Event_OpenDocument(example); },
    };
    int round = 0;
    for (const auto& open : opens) {
        SCOPED_TRACE(round);
        open();
        EXPECT_TRUE(categories().contains("Roses"));
        EXPECT_TRUE(app->document().AlbumFile().isEmpty());
        EXPECT_TRUE(app->document().isUnnamed());
        // Makes the project differ from the example, so a save to the wrong file would change its
        // bytes.
        addCategory("Mine");
        // The counter gives every round a file of its own: mine0.txt, mine1.txt, mine2.txt.
        const QString mine = path(QStringLiteral("mine%1.txt").arg(round++));
        ui.queueChoice(mine);
        // Loading in the second round has shown a dialog itself, so only the growth by one from
        // here on proves that Save asked.
        const qsizetype asked = ui.dialogs().size();
        item("FileSave")->trigger();
        EXPECT_EQ(ui.dialogs().size(), asked + 1);
        EXPECT_TRUE(readBytes(mine).contains("Mine"));
        EXPECT_EQ(readBytes(example), bytes);
        EXPECT_EQ(app->document().AlbumFile(), mine);
    }
}

TEST_F(MenuCommandsTest, SaveAsWritesTheProjectUnderANewNameButNotTheOpenRecentFile) {
    addCategory("Hats");
    ui.queueChoice(path("copy.txt"));
    item("FileSavedEderas")->trigger();
    EXPECT_EQ(ui.dialogs(), QStringList{"Save your dEder"});
    EXPECT_EQ(readBytes(path("copy.txt")), app->document().projectText()->toUtf8());
    EXPECT_EQ(app->document().albumname(), "copy.txt");
    // Save As leaves the Open Recent file alone; here it has not even been created.
    EXPECT_FALSE(QFileInfo::exists(RecentItemsFile()));

    // Cancelled: nothing changes.
    item("FileSavedEderas")->trigger();
    // Nothing was queued for the second dialog, so it ends without a file and the earlier name
    // stays.
    EXPECT_EQ(app->document().albumname(), "copy.txt");
}

TEST_F(MenuCommandsTest, LoadReadsTheChosenFileAndWritesTheLists) {
    const QString file = writeProject("shop.txt", {"Hats", "Shoes"});
    // With a category in hand Load has to ask whether to replace or add, which the answer queued
    // below settles.
    addCategory("Old");
    QSignalSpy changed(app.get(), &App::projectChanged);
    ui.queueChoice(file);
    ui.queueAnswer(platform::UserInteraction::Answer::No);
    item("FileLoad")->trigger();
    EXPECT_EQ(ui.dialogs(), QStringList{"Load dEder"});
    // "Add to this project" merges: the file's categories follow the ones
    // in hand.
    EXPECT_EQ(categories(), (QStringList{"Old", "Hats", "Shoes"}));
    // Even when merged into an open project, the loaded file becomes the project's file, so the
    // next Save goes there. A shipped example is the exception.
    EXPECT_EQ(app->document().AlbumFile(), file);
    EXPECT_EQ(readBytes(RecentItemsFile()).mid(4), file.toUtf8());
    EXPECT_TRUE(QFileInfo::exists(config("defaultfolders.txt")));
    EXPECT_EQ(recentEntryCaptions(), QStringList{"&1 shop.txt"});
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MenuCommandsTest, AnOpenRecentEntryOpensItsFileAndIsDisabledOnceTheFileIsGone) {
    const QString hats = writeProject("hats.txt", {"Hats"});
    const QString shoes = writeProject("shoes.txt", {"Shoes"});
    app->Event_OpenDocument(hats);
    app->Event_OpenDocument(shoes);
    // The file opened last is listed first, so hats.txt has moved to number 2.
    ASSERT_EQ(recentEntryCaptions(), (QStringList{"&1 shoes.txt", "&2 hats.txt"}));
    // The entries stand above the submenu's own separator and "Clear".
    const QList<QAction*> submenu = app->menu().menu("FileOpenRecent")->actions();
    // Two entries, the separator and "Clear" make four.
    ASSERT_EQ(submenu.size(), 4);
    EXPECT_EQ(submenu[2]->objectName(), "UntitledMenu9");
    EXPECT_EQ(submenu[3]->objectName(), "OpenRecentClear");

    app->openRecentMenu().entries()[1]->trigger();
    // Opening an entry replaces the project, so "Shoes" is gone, and the file moves to the top of
    // the list.
    EXPECT_EQ(categories(), QStringList{"Hats"});
    EXPECT_EQ(app->document().AlbumFile(), hats);
    EXPECT_EQ(recentEntryCaptions(), (QStringList{"&1 hats.txt", "&2 shoes.txt"}));

    QFile::remove(shoes);
    // The submenu looks for its files when it is about to show. No menu pops up in the test, so
    // the signal is sent by hand, and the entries are fetched only after it.
    Q_EMIT app->menu().menu("FileOpenRecent")->aboutToShow();
    const QList<QAction*> entries = app->openRecentMenu().entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_FALSE(entries[1]->isEnabled());
    EXPECT_EQ(entries[1]->text(), "&2 shoes.txt");
    entries[1]->trigger();
    // Triggering the disabled entry has left the project as it was.
    EXPECT_EQ(categories(), QStringList{"Hats"});
}

TEST_F(MenuCommandsTest, AnAmpersandInAFileNameIsShownAsItStands) {
    app->Event_OpenDocument(writeProject("Hats & Shoes.txt", {"Hats"}));
    ASSERT_EQ(app->openRecentMenu().entries().size(), 1);
    // Qt takes a single "&" as the mark of an access key and shows a doubled one as a plain "&".
    // The first one belongs to the number.
    EXPECT_EQ(app->openRecentMenu().entries()[0]->text(), "&1 Hats && Shoes.txt");
}

TEST_F(MenuCommandsTest, ClearEmptiesTheSubmenuAtOnceAndTheFileAtTheNextSave) {
    const QString file = writeProject("shop.txt", {"Hats"});
    ui.queueChoice(file);
    item("FileLoad")->trigger();
    // Must not be empty, or the comparison after Clear would prove nothing.
    const QByteArray saved = readBytes(RecentItemsFile());
    ASSERT_FALSE(saved.isEmpty());

    item("OpenRecentClear")->trigger();
    EXPECT_TRUE(app->openRecentMenu().entries().isEmpty());
    // The separator and "Clear" itself are fixed items and remain.
    EXPECT_EQ(app->menu().menu("FileOpenRecent")->actions().size(), 2);
    EXPECT_EQ(readBytes(RecentItemsFile()), saved);

    // Clear changes only the list in memory; quitting writes the lists and so empties the file.
    app->quit();
    EXPECT_EQ(readBytes(RecentItemsFile()), QByteArray());
}

// The Open Recent file: per entry a 4-byte big-endian length and the path,
// oldest first, at most five entries, one per file.
TEST_F(MenuCommandsTest, TheOpenRecentFileKeepsTheFiveNewestFilesOldestFirst) {
    QStringList files;
    for (int i = 1; i <= 6; ++i)
        files.append(writeProject(QString("f%1.txt").arg(i), {QString("C%1").arg(i)}));
    // File 0 is loaded twice, which moves it up instead of listing it again. The order becomes 1,
    // 2, 0, 3, 4, 5, one more than the five allowed, so file 1 drops out and 2, 0, 3, 4, 5 remain.
    for (int index : {0, 1, 2, 0, 3, 4, 5}) {
        ui.queueChoice(files[index]);
        ui.queueAnswer(platform::UserInteraction::Answer::No);
        item("FileLoad")->trigger();
    }
    QByteArray expected;
    for (int index : {2, 0, 3, 4, 5}) {
        const QByteArray reference = files[index].toUtf8();
        char length[4];
        // The length counts UTF-8 bytes, not characters; a path of 20 bytes starts with 00 00 00
        // 14.
        qToBigEndian(quint32(reference.size()), length);
        expected += QByteArray(length, 4) + reference;
    }
    EXPECT_EQ(readBytes(RecentItemsFile()), expected);
    // The menu runs the other way from the file: newest first, so f6.txt leads and f3.txt, the
    // oldest one kept, comes last.
    EXPECT_EQ(recentEntryCaptions(),
              (QStringList{"&1 f6.txt", "&2 f5.txt", "&3 f4.txt", "&4 f1.txt", "&5 f3.txt"}));

    // The next run shows them in the same order.
    app.reset();
    // The second run has only the file to go by, so a wrong reading order would turn the menu
    // round.
    startApp();
    EXPECT_EQ(recentEntryCaptions(),
              (QStringList{"&1 f6.txt", "&2 f5.txt", "&3 f4.txt", "&4 f1.txt", "&5 f3.txt"}));
}

TEST_F(MenuCommandsTest, SaveAsDefaultIsWhatTheNextStartBeginsWith) {
    app->project().settings.set(keys::prefs::BGIMagePath, "/pictures/back.jpg");
    // Defaults hold settings and no categories, so this one must be missing after the restart.
    addCategory("Hats");
    item("FileSaveasdefaults")->trigger();
    ASSERT_TRUE(QFileInfo::exists(config("main_prefs")));

    app.reset();
    startApp();
    EXPECT_EQ(app->project().settings.get(keys::prefs::BGIMagePath), "/pictures/back.jpg");
    EXPECT_TRUE(app->project().RollList.isEmpty());
    // A fresh start has an empty name, unlike New, which sets "untitled".
    EXPECT_TRUE(app->document().albumname().isEmpty());
}

TEST_F(MenuCommandsTest, RestoreFactoryDefaultsForgetsTheSavedDefaultsFromTheNextStart) {
    app->project().settings.set(keys::prefs::BGIMagePath, "/pictures/back.jpg");
    // The two settings behave differently: the picture path is cleared at once by the restore,
    // while this field keeps its value until the application starts again.
    app->project().settings.set(keys::shoppingcart::fOptionField[0], "Gift wrap");
    item("FileSaveasdefaults")->trigger();
    addCategory("Hats");
    app->document().setIdentity(path("shop.txt"));
    QSignalSpy changed(app.get(), &App::projectChanged);

    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    item("FileRestoreDefaults")->trigger();
    EXPECT_FALSE(QFileInfo::exists(config("main_prefs")));
    EXPECT_TRUE(app->project().RollList.isEmpty());
    EXPECT_TRUE(app->project().settings.get(keys::prefs::BGIMagePath).isEmpty());
    // The rest stays until the next start.
    EXPECT_EQ(app->project().settings.get(keys::shoppingcart::fOptionField[0]), "Gift wrap");
    // The project loses its categories but keeps its file name, unlike with New.
    EXPECT_EQ(app->document().albumname(), "shop.txt");
    EXPECT_EQ(changed.size(), 1);

    // Without "main_prefs" it still clears, silently.
    addCategory("Shoes");
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    item("FileRestoreDefaults")->trigger();
    EXPECT_TRUE(app->project().RollList.isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());

    app.reset();
    startApp();
    // With the saved defaults deleted, the new run falls back to the built-in "4 x 6" instead of
    // "Gift wrap".
    EXPECT_EQ(app->project().settings.get(keys::shoppingcart::fOptionField[0]), "4 x 6");
}

TEST_F(MenuCommandsTest, RestoreFactoryDefaultsSaysSoWhenTheDefaultsCannotBeDeleted) {
    // A directory under the name of the defaults file cannot be removed as a file, which forces
    // the failure without touching permissions.
    QDir().mkpath(config("main_prefs"));
    addCategory("Hats");
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    item("FileRestoreDefaults")->trigger();
    EXPECT_EQ(ui.messages(), QStringList{"Error in FileRestoreDefaults menu"});
    // The failed deletion is reported but does not stop the restore: the categories are cleared
    // all the same.
    EXPECT_TRUE(app->project().RollList.isEmpty());
}

TEST_F(MenuCommandsTest, TheMakersPagesOpenInTheBrowser) {
    OpenedUrls opened;
    for (const char* name : {"MXPHome", "MXPSupport", "MXPDownloads"})
        item(name)->trigger();
    const QString site = platform::makerWebSite();
    // Page names are joined straight onto the site address with no slash put between them, and the
    // list also checks the order of opening.
    EXPECT_EQ(opened.urls,
              (QList<QUrl>{QUrl(site), QUrl(site + "support.html"), QUrl(site + "software.html")}));
}

TEST_F(MenuCommandsTest, OpenReadmeOpensTheFirstReadmeFound) {
    OpenedUrls opened;
    // The readme shipped with the application.
    item("HelpViewReadme")->trigger();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(QFileInfo(opened.urls[0].toLocalFile()).fileName(), "MP_Readme.txt");
    EXPECT_TRUE(QFileInfo::exists(opened.urls[0].toLocalFile()));

    // One of the user's own comes first.
    writeBytes(config("MP__Readme.txt"), "second");
    // With both files present the name with the single underscore wins, although the other one was
    // written first.
    writeBytes(config("MP_Readme.txt"), "first");
    item("HelpViewReadme")->trigger();
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[1], QUrl::fromLocalFile(config("MP_Readme.txt")));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MenuCommandsTest, TheToolbarsNewSaveAndLoadRunTheirCommands) {
    // Sends a real mouse click to the button's widget instead of triggering an action. The
    // assertion leaves only this lambda, so after a missing button the test goes on and fails
    // further down as well.
    auto click = [this](const char* name) {
        QWidget* button = app->toolbar()->findChild<QWidget*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    app->setWindowFactory("Main", [] { return new QWidget; });
    addCategory("Hats");

    ui.queueChoice(path("shop.txt"));
    click("ToolItemSave");
    EXPECT_EQ(readBytes(path("shop.txt")), app->document().projectText()->toUtf8());

    // New and Load first close the site options window.
    app->dispatch("OptionsPagePoperties");
    ASSERT_TRUE(app->existingWindow("Main")->isVisible());
    answerNewPrompt("SaveButton");
    click("ToolItemNew");
    EXPECT_TRUE(categories().isEmpty());
    EXPECT_FALSE(app->existingWindow("Main")->isVisible());

    app->dispatch("OptionsPagePoperties");
    // New has just emptied the project, so Load has nothing to merge with and no answer is queued.
    ui.queueChoice(path("shop.txt"));
    click("ToolItemLoad");
    EXPECT_EQ(categories(), QStringList{"Hats"});
    EXPECT_FALSE(app->existingWindow("Main")->isVisible());
    EXPECT_EQ(ui.dialogs(), (QStringList{"Save your dEder", "Load dEder"}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Every toolbar item's window exists, so none is disabled for want of it.
TEST_F(MenuCommandsTest, TheToolbarsWindowItemsAreEnabled) {
    for (const char* item :
         {"ToolItemJavascript", "ToolItemHelp", "ToolItemShipping", "ToolItemOptions"}) {
        // The items are looked up as actions here, since it is the action that carries the enabled
        // state.
        auto* action = app->toolbar()->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        EXPECT_TRUE(action->isEnabled()) << item;
    }
}

TEST_F(MenuCommandsTest, TheCaptionsAndJavaScriptWindowsOpenFromTheirCommands) {
    const struct {
        const char* item;
        const char* window;
        const char* title;
    } commands[] = {
        {"OptionsEditHTMLCaptions", "WinText", "Configure HTML  Text"},
        {"OptionsJavascriptOptions", "JavaScriptWin", "JavaScript Options "},
    };
    for (const auto& command : commands) {
        ASSERT_TRUE(item(command.item)->isEnabled()) << command.item;
        item(command.item)->trigger();
        // The guarded pointer turns null when the window is destroyed, which is how the check
        // after closing can tell deletion from mere hiding.
        QPointer<QWidget> shown = app->existingWindow(command.window);
        ASSERT_NE(shown, nullptr) << command.item;
        // Titles are compared exactly, including the double space in one and the trailing space in
        // the other.
        EXPECT_EQ(shown->windowTitle(), command.title);
        EXPECT_TRUE(shown->isVisible());
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shown, nullptr) << command.item; // closing ends the instance
    }
    auto* tool = app->toolbar()->findChild<QAction*>("ToolItemJavascript");
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isEnabled());
    // The earlier window was destroyed in the loop, so the toolbar item has to build a new one.
    tool->trigger();
    ASSERT_NE(app->existingWindow("JavaScriptWin"), nullptr);
    EXPECT_TRUE(app->existingWindow("JavaScriptWin")->isVisible());
    // The site options window's two text buttons open theirs.
    for (const char* window : {"MainIndexWin", "PreprocessWin"})
        EXPECT_TRUE(app->canOpen(window)) << window;
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(MenuCommandsTest, TheSiteOptionsWindowOpensFromItsMenuItemAndToolbarItem) {
    auto* tool = app->toolbar()->findChild<QAction*>("ToolItemOptions");
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_TRUE(item("OptionsPagePoperties")->isEnabled());
    item("OptionsPagePoperties")->trigger();
    // No replacement factory is set in this test, so this is the real window; the guarded pointer
    // shows later that closing destroyed it.
    QPointer<QWidget> options = app->existingWindow("Main");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), "Format HTML and Cart Options");
    EXPECT_TRUE(options->isVisible());
    // Closing discards it; the toolbar item makes a new one.
    options->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(options, nullptr);
    tool->trigger();
    ASSERT_NE(app->existingWindow("Main"), nullptr);
    EXPECT_TRUE(app->existingWindow("Main")->isVisible());
}

TEST_F(MenuCommandsTest, TheShippingMenuItemAndToolbarButtonShowTheOneShippingWindow) {
    EXPECT_TRUE(app->canOpen("ShipWin"));
    EXPECT_TRUE(app->commandAvailable("OptionsExportOptions"));
    ASSERT_TRUE(item("OptionsExportOptions")->isEnabled());
    auto* button = app->toolbar()->findChild<QAction*>("ToolItemShipping");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    EXPECT_TRUE(app->dispatch("OptionsExportOptions"));
    QWidget* window = app->existingWindow("ShipWin");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Shipping Options Configuration Window");
    EXPECT_TRUE(window->isVisible());
    button->trigger();
    // The same address means that the button brought up the open window instead of making a
    // second.
    EXPECT_EQ(app->existingWindow("ShipWin"), window);
    // Asks only whether these windows can be opened; none of them is.
    for (const char* name : {"BSWin", "winVerify", "SalesWin", "DiscountWin", "CouponWin"})
        EXPECT_TRUE(app->canOpen(name)) << name;
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The help, about, update, feedback, example and assistant windows exist:
// their commands are enabled and each shows the window of its name, once.
TEST_F(MenuCommandsTest, TheHelpCommandsShowTheirWindows) {
    // Nothing answers here, so the update check started below fails at once.
    app->project().settings.set(keys::Maker::ServerAddress, QStringLiteral("http://127.0.0.1:1"));
    const std::pair<const char*, const char*> commands[] = {
        {"AppleAbout", "AboutWin"},
        {"HelpHelp", "HelpWin"},
        {"HelpAssistant", "Assistant"},
        {"HelpRequestnewfeature", "FeedbackWin"},
        {"HelpSendComment", "FeedbackWin"},
        {"HelpSendbugreport", "FeedbackWin"},
        {"OptionsLoadExampleSites", "ExampleSiteWin"},
        {"HelpCheckforUpdates", "UpdateProjectWin"},
    };
    // Collects window addresses, so commands that share a window count once: eight commands, three
    // of them on the feedback form, leave six.
    QSet<QWidget*> made;
    for (const auto& [command, window] : commands) {
        EXPECT_TRUE(item(command)->isEnabled()) << command;
        item(command)->trigger();
        QWidget* shown = app->existingWindow(window);
        made.insert(shown);
        ASSERT_NE(shown, nullptr) << command;
        EXPECT_EQ(shown->objectName(), window);
        EXPECT_TRUE(shown->isVisible()) << command;
    }
    // The three feedback items share one form.
    EXPECT_EQ(made.size(), qsizetype(std::size(commands)) - 2);
    auto* help = app->toolbar()->findChild<QAction*>("ToolItemHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isEnabled());
    QWidget* helpWindow = app->existingWindow("HelpWin");
    // Pressing the toolbar item while Help is open must reuse its window, so the address is
    // compared with the one taken just before.
    help->trigger();
    EXPECT_EQ(app->existingWindow("HelpWin"), helpWindow);
    // The start-up timer's prompt.
    app->projectWindow()->offerUpdatePrompt();
    ASSERT_NE(app->existingWindow("CheckUpdateWin"), nullptr);
    EXPECT_TRUE(app->existingWindow("CheckUpdateWin")->isVisible());
}

TEST_F(MenuCommandsTest, ShortcutsWorkWhicheverWindowIsInFront) {
    QWidget other;
    other.resize(200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    // Keys reach a shortcut through the active window, so the test stops here if the unrelated
    // window never gets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(&other, Qt::Key_S, Qt::ControlModifier);
    // No file is queued, so both dialogs end without a choice; that they were asked for is proof
    // enough that the shortcuts ran.
    EXPECT_EQ(ui.dialogs(), QStringList{"Save your dEder"});
    QTest::keyClick(&other, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(ui.dialogs(), (QStringList{"Save your dEder", "Load dEder"}));
}

} // namespace
} // namespace merxly::app

#include "menu_commands_test.moc"
