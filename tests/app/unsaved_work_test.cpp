#include "app_fixture.h"

#include "settings/keys/application/album.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/page/header_footer.h"
#include "support/popup_test_helper.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

using merxly::model::RecentItemsFile;

namespace merxly::app {
namespace {

using Answer = platform::UserInteraction::Answer;
using test::readBytes;

const QString kTitle = QStringLiteral("Merxly Professional by Merxly Labs");

class UnsavedWorkTest : public test::AppTest {
protected:
    UnsavedWorkTest() { startApp(); }

    void restart() {
        app.reset();
        ui.clear();
        startApp();
    }

    // A project file opened as the desktop would open it: nothing changed
    // since it was read.
    QString openProject(const QString& name, const QStringList& rolls) {
        const QString file = writeProject(name, rolls);
        app->Event_OpenDocument(file);
        return file;
    }

    bool stillRunning() const { return app->projectWindow()->isVisible(); }
};

// The ways a user ends the program.
struct Way {
    const char* name;
    std::function<void(App&)> quit;
};

const QList<Way>& ways() {
    static const QList<Way> list = {
        {"Quit item", [](App& app) { app.menu().item("FileQuit")->trigger(); }},
        {"Ctrl+Q",
         [](App& app) {
             QWidget* window = app.projectWindow();
             QApplication::setActiveWindow(window);
             ASSERT_TRUE(QTest::qWaitForWindowActive(window));
             QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
         }},
        {"close button", [](App& app) { app.projectWindow()->close(); }},
    };
    return list;
}

// Options > Load Example Sites > Load: an example is a shop of its own. With
// unsaved work it first offers Save, Discard or Cancel; then the example
// opens alone and untitled, none of the user's categories or settings
// mixed into it.
TEST_F(UnsavedWorkTest, LoadingAnExampleOffersToSaveAndThenOpensItAlone) {
    const struct {
        const char* name;
        bool unsaved;
        Answer answer;
        bool opened;
        bool saved;
    } cases[] = {
        {"nothing to save", false, Answer::Cancel, true, false},
        {"Cancel", true, Answer::Cancel, false, false},
        {"Discard", true, Answer::No, true, false},
        {"Save", true, Answer::Yes, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const QString mine =
            openProject(QString::fromLatin1(c.name) + ".txt", {"My Kites", "My Yo-yos"});
        settings::Settings& s = app->project().settings;
        s.set(keys::prefs::phpto, QStringLiteral("me@my-shop.example"));
        ASSERT_TRUE(app->saveProject());
        if (c.unsaved) {
            addCategory(QStringLiteral("Unsaved"));
            s.set(keys::Main2::EventNameField, QStringLiteral("My Kite Shop"));
        }
        const QStringList before = categories();
        if (c.unsaved)
            ui.queueAnswer(c.answer);

        QWidget* examples = app->showWindow(QStringLiteral("ExampleSiteWin"));
        ASSERT_NE(examples, nullptr);
        examples->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();

        EXPECT_EQ(ui.questions().size(), c.unsaved ? 1 : 0);
        // Save writes the user's own file, never the example over it.
        EXPECT_EQ(readBytes(mine).contains("Unsaved"), c.saved);
        if (!c.opened) {
            EXPECT_EQ(categories(), before);
            EXPECT_EQ(s.get(keys::Main2::EventNameField), "My Kite Shop");
            EXPECT_TRUE(app->document().hasUnsavedChanges());
            continue;
        }
        const QStringList opened = categories();
        ASSERT_FALSE(opened.isEmpty());
        for (const QString& name : before)
            EXPECT_FALSE(opened.contains(name)) << name.toStdString();
        EXPECT_NE(s.get(keys::Main2::EventNameField), "My Kite Shop");
        EXPECT_NE(s.get(keys::prefs::phpto), "me@my-shop.example");
        EXPECT_TRUE(app->document().isUnnamed());
        EXPECT_TRUE(app->document().AlbumFile().isEmpty());
        // Nothing of the example was changed yet.
        EXPECT_FALSE(app->document().hasUnsavedChanges());
        examples->close();
    }
}

TEST_F(UnsavedWorkTest, ChangesSinceTheLastSaveAreOfferedForSavingWhicheverWayTheUserQuits) {
    for (const Way& way : ways()) {
        SCOPED_TRACE(way.name);

        // Cancel: the program goes on with the work as it was, and the
        // shut-down writes nothing.
        restart();
        const QString file = openProject("shop.txt", {"Hats"});
        const QByteArray saved = readBytes(file);
        addCategory("Shoes");
        QFile::remove(RecentItemsFile());
        ui.queueAnswer(Answer::Cancel);
        way.quit(*app);
        EXPECT_EQ(ui.questions().size(), 1);
        EXPECT_TRUE(ui.questions().value(0).contains("\"shop.txt\""));
        EXPECT_TRUE(stillRunning());
        EXPECT_EQ(categories(), (QStringList{"Hats", "Shoes"}));
        EXPECT_EQ(readBytes(file), saved);
        EXPECT_FALSE(QFileInfo::exists(RecentItemsFile()));

        // Discard: the program ends and the file stays as it was saved.
        ui.queueAnswer(Answer::No);
        way.quit(*app);
        EXPECT_EQ(ui.questions().size(), 2);
        EXPECT_FALSE(stillRunning());
        EXPECT_EQ(readBytes(file), saved);
        EXPECT_TRUE(QFileInfo::exists(RecentItemsFile()));

        // Save: the project's file gets the changes, then the program ends.
        restart();
        openProject("shop.txt", {"Hats"});
        addCategory("Shoes");
        ui.queueAnswer(Answer::Yes);
        way.quit(*app);
        EXPECT_FALSE(stillRunning());
        EXPECT_EQ(readBytes(file), app->document().projectText()->toUtf8());
        EXPECT_TRUE(readBytes(file).contains("Shoes"));
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

TEST_F(UnsavedWorkTest, ASaveThatIsCancelledOrFailsKeepsTheProgramRunning) {
    // An unnamed project: Save asks for a file, and the user cancels.
    addCategory("Hats");
    ui.queueAnswer(Answer::Yes);
    app->quit();
    EXPECT_EQ(ui.dialogs(), QStringList{"Save your dEder"});
    EXPECT_TRUE(stillRunning());
    EXPECT_EQ(categories(), QStringList{"Hats"});

    // Now a file is chosen: saved, and the program ends.
    ui.queueAnswer(Answer::Yes);
    ui.queueChoice(path("new.txt"));
    app->quit();
    EXPECT_FALSE(stillRunning());
    EXPECT_TRUE(readBytes(path("new.txt")).contains("Hats"));

    // The project's file cannot be written: the failure is told and the
    // program goes on.
    restart();
    const QString file = openProject("shop.txt", {"Hats"});
    QFile::remove(file);
    QDir().mkpath(file);
    addCategory("Shoes");
    ui.queueAnswer(Answer::Yes);
    app->projectWindow()->close();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith("Error in SavePref Prefs1: "))
        << qPrintable(ui.messages().first());
    EXPECT_TRUE(stillRunning());
    EXPECT_EQ(categories(), (QStringList{"Hats", "Shoes"}));
}

// What the user did before quitting.
struct Step {
    const char* name;
    std::function<void()> act;
    // Whether the project then differs from what was last saved or read.
    bool changed;
};

TEST_F(UnsavedWorkTest, OnlyWorkNotYetSavedMakesQuittingAsk) {
    const QList<Step> steps = {
        {"nothing", [] {}, false},
        {"a category added", [this] { addCategory("Hats"); }, true},
        {"a setting changed",
         [this] { app->project().settings.set(keys::Main2::EventNameField, "Shop"); }, true},
        {"a product renamed",
         [this] {
             openProject("shop.txt", {"Hats"});
             app->project().RollList[0]->Rollcontents[0] = "Cap";
         },
         true},
        {"a file opened", [this] { openProject("shop.txt", {"Hats"}); }, false},
        {"changes saved",
         [this] {
             openProject("shop.txt", {"Hats"});
             addCategory("Shoes");
             app->dispatch("FileSave");
         },
         false},
        {"changes saved as",
         [this] {
             addCategory("Hats");
             ui.queueChoice(path("copy.txt"));
             app->dispatch("FileSavedEderas");
         },
         false},
        {"a file loaded",
         [this] {
             ui.queueChoice(writeProject("more.txt", {"Shoes"}));
             app->dispatch("FileLoad");
         },
         false},
        {"a file added to the project",
         [this] {
             openProject("shop.txt", {"Hats"});
             ui.queueChoice(writeProject("more.txt", {"Shoes"}));
             ui.queueAnswer(Answer::No); // "Add to this project"
             app->dispatch("FileLoad");
         },
         true},
        {"a load cancelled",
         [this] {
             addCategory("Hats");
             app->dispatch("FileLoad");
         },
         true},
        {"saved, then changed",
         [this] {
             openProject("shop.txt", {"Hats"});
             app->dispatch("FileSave");
             app->project().RollList[0]->RollMainDesc = "Warm hats";
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        restart();
        step.act();
        ui.clear();
        ui.queueAnswer(Answer::No);
        app->quit();
        EXPECT_EQ(ui.questions().size(), step.changed ? 1 : 0);
        EXPECT_FALSE(stillRunning());
    }
}

// Load over a project that holds categories asks whether the file joins
// it (the categories and settings merged, as Load always did) or opens
// alone; opening alone, the answer Return gives, first offers to save
// unsaved work. The title says what is open.
TEST_F(UnsavedWorkTest, LoadOverCategoriesAsksToAddOrToOpenAlone) {
    const QString dash = QStringLiteral(" \u2014 ");
    const struct {
        const char* name;
        bool unsaved;
        QList<Answer> answers;
        QStringList categories;
        QString title;
        bool changed;
    } cases[] = {
        {"Add to this project",
         false,
         {Answer::No},
         {"Mine", "Shoes"},
         "more.txt (added to \"mine.txt\")" + dash + kTitle,
         true},
        {"Open alone", false, {Answer::Yes}, {"Shoes"}, "more.txt" + dash + kTitle, false},
        {"Open alone, unsaved work saved",
         true,
         {Answer::Yes, Answer::Yes},
         {"Shoes"},
         "more.txt" + dash + kTitle,
         false},
        {"Open alone, then Cancel",
         true,
         {Answer::Yes, Answer::Cancel},
         {"Mine", "Unsaved"},
         "mine.txt" + dash + kTitle,
         true},
        {"Cancel", false, {Answer::Cancel}, {"Mine"}, "mine.txt" + dash + kTitle, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const QString mine = openProject("mine.txt", {"Mine"});
        if (c.unsaved)
            addCategory("Unsaved");
        ui.queueChoice(writeProject("more.txt", {"Shoes"}));
        for (const Answer answer : c.answers)
            ui.queueAnswer(answer);
        app->dispatch("FileLoad");
        EXPECT_EQ(ui.choiceCaptions(), QStringList{"Open alone|Add to this project"});
        ASSERT_FALSE(ui.questions().isEmpty());
        EXPECT_TRUE(ui.questions().first().contains("\"more.txt\""))
            << ui.questions().first().toStdString();
        EXPECT_EQ(ui.questions().size(), c.answers.size());
        EXPECT_EQ(categories(), c.categories);
        EXPECT_EQ(app->projectWindow()->windowTitle(), c.title);
        EXPECT_EQ(app->document().hasUnsavedChanges(), c.changed);
        EXPECT_EQ(readBytes(mine).contains("Unsaved"),
                  c.answers.size() > 1 && c.answers.at(1) == Answer::Yes);
    }

    // Saved, the added project is the file's own: the title names it alone.
    restart();
    openProject("mine.txt", {"Mine"});
    ui.queueChoice(path("more.txt"));
    ui.queueAnswer(Answer::Yes);
    app->dispatch("FileLoad");
    app->dispatch("FileSave");
    EXPECT_EQ(app->projectWindow()->windowTitle(), "more.txt" + dash + kTitle);
    EXPECT_FALSE(app->document().hasUnsavedChanges());

    // Without categories there is nothing to add to: no question.
    restart();
    ui.queueChoice(writeProject("other.txt", {"Shoes"}));
    app->dispatch("FileLoad");
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_EQ(categories(), QStringList{"Shoes"});
}

// A shop saved through the Save question, on whichever way it was asked,
// is in Open Recent (in the menu and in its file) like one saved by Save.
TEST_F(UnsavedWorkTest, AShopSavedFromTheSaveQuestionJoinsOpenRecent) {
    const struct {
        const char* name;
        std::function<void()> leave;
    } ways[] = {
        {"quitting",
         [this] {
             ui.queueAnswer(Answer::Yes);
             ui.queueChoice(path("saved.txt"));
             app->quit();
         }},
        {"opening another alone",
         [this] {
             ui.queueChoice(writeProject("more.txt", {"Shoes"}));
             ui.queueAnswer(Answer::Yes); // "Open alone"
             ui.queueAnswer(Answer::Yes);
             ui.queueChoice(path("saved.txt"));
             app->dispatch("FileLoad");
         }},
        {"loading an example",
         [this] {
             ui.queueAnswer(Answer::Yes);
             ui.queueChoice(path("saved.txt"));
             QWidget* examples = app->showWindow(QStringLiteral("ExampleSiteWin"));
             examples->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        restart();
        QFile::remove(path("saved.txt"));
        QFile::remove(RecentItemsFile());
        // An unnamed shop: Save asks for its file.
        addCategory("Hats");
        way.leave();
        ASSERT_TRUE(QFileInfo::exists(path("saved.txt")));
        EXPECT_TRUE(app->document().RecentItems().entries().contains(path("saved.txt")));
        model::RecentItemsManager written(5);
        model::readRecentItems(written);
        EXPECT_TRUE(written.entries().contains(path("saved.txt")));
    }
}

// Save over a file another copy saved since: Reload reads the other copy's
// file in place of the project (after the windows' edits are let go) and
// writes nothing.
TEST_F(UnsavedWorkTest, ReloadOfAFileChangedOnDiskShowsWhatTheOtherCopySaved) {
    const QString file = openProject("shop.txt", {"Hats"});
    QPointer<QWidget> shipping = app->showWindow(QStringLiteral("ShipWin"));
    addCategory("Mine");
    // The other copy's save.
    model::Project other;
    model::ProjectDocument theirs(other);
    ASSERT_EQ(theirs.loadFile(file), model::ReadResult::Complete);
    other.RollList.first()->RollMainName = QStringLiteral("Their hats");
    ASSERT_TRUE(theirs.MenuSaveMXP());
    const QByteArray saved = readBytes(file);
    ui.clear();
    ui.queueAmong(2);
    app->dispatch("FileSave");
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_TRUE(ui.questions().first().contains("was changed on disk"));
    EXPECT_EQ(categories(), QStringList{"Their hats"});
    EXPECT_FALSE(app->document().hasUnsavedChanges());
    EXPECT_EQ(readBytes(file), saved);
    EXPECT_TRUE(shipping.isNull() || !shipping->isVisible());
    // Read again, the file is what this copy knows: Save asks nothing.
    ui.clear();
    addCategory("Caps");
    app->dispatch("FileSave");
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_TRUE(readBytes(file).contains("Caps"));
}

TEST_F(UnsavedWorkTest, RestoreFactoryDefaultsAsksBeforeItEmptiesTheProject) {
    app->project().settings.set(keys::prefs::BGIMagePath, "/pictures/back.jpg");
    item("FileSaveasdefaults")->trigger();
    addCategory("Hats");

    // Cancel: the categories, the background and the saved defaults stay.
    ui.queueAnswer(Answer::Cancel);
    item("FileRestoreDefaults")->trigger();
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_TRUE(ui.questions()[0].contains("Restore Factory Defaults"));
    EXPECT_EQ(categories(), QStringList{"Hats"});
    EXPECT_EQ(app->project().settings.get(keys::prefs::BGIMagePath), "/pictures/back.jpg");
    EXPECT_TRUE(QFileInfo::exists(config("main_prefs")));
    EXPECT_TRUE(ui.messages().isEmpty());

    ui.queueAnswer(Answer::Yes);
    item("FileRestoreDefaults")->trigger();
    EXPECT_EQ(ui.questions().size(), 2);
    EXPECT_TRUE(categories().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(config("main_prefs")));
}

TEST_F(UnsavedWorkTest, TheWindowTitleNamesTheOpenProject) {
    const QString dash = QStringLiteral(" \u2014 ");
    EXPECT_EQ(app->projectWindow()->windowTitle(), kTitle);

    openProject("shop.txt", {"Hats"});
    EXPECT_EQ(app->projectWindow()->windowTitle(), "shop.txt" + dash + kTitle);

    ui.queueChoice(path("copy.txt"));
    item("FileSavedEderas")->trigger();
    EXPECT_EQ(app->projectWindow()->windowTitle(), "copy.txt" + dash + kTitle);

    // New leaves an unnamed ("untitled") project.
    test::whenModalShown([](QWidget& prompt) {
        QTest::mouseClick(prompt.findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
    });
    item("FileNew")->trigger();
    ASSERT_EQ(app->document().albumname(), "untitled");
    EXPECT_EQ(app->projectWindow()->windowTitle(), kTitle);
}

TEST_F(UnsavedWorkTest, FileDialogsStartWhereTheUserLastWorked) {
    const QString elsewhere = path("elsewhere");
    QDir().mkpath(elsewhere);
    QDir::setCurrent(elsewhere);

    // Nothing saved or loaded yet: the home folder.
    app->dispatch("FileSavedEderas");
    EXPECT_EQ(ui.lastStartFolder(), QDir::homePath());
    EXPECT_EQ(ui.lastSuggestedName(), "newdEder.txt");
    app->dispatch("FileLoad");
    EXPECT_EQ(ui.lastStartFolder(), QDir::homePath());

    // The folder of the open project.
    QDir().mkpath(path("shops"));
    openProject("shops/shop.txt", {"Hats"});
    app->dispatch("FileSavedEderas");
    EXPECT_EQ(ui.lastStartFolder(), path("shops"));
    app->dispatch("FileLoad");
    EXPECT_EQ(ui.lastStartFolder(), path("shops"));

    // An unnamed project: the folder of the last file chosen.
    QDir().mkpath(path("backups"));
    ui.queueChoice(path("backups/copy.txt"));
    app->dispatch("FileSavedEderas");
    test::whenModalShown([](QWidget& prompt) {
        QTest::mouseClick(prompt.findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
    });
    app->dispatch("FileNew");
    ASSERT_TRUE(app->document().isUnnamed());
    app->dispatch("FileLoad");
    EXPECT_EQ(ui.lastStartFolder(), path("backups"));
    app->dispatch("FileSave");
    EXPECT_EQ(ui.lastStartFolder(), path("backups"));
}

} // namespace
} // namespace merxly::app
