/*
 * Runs save, load, new and save-as-default commands against real files in a temporary home folder
 * and checks what reaches the disk, the project and the user. The fixture binds one Project and
 * one SettingsSection to a ProjectDocument, so a change to the project shows in the next text the
 * document builds. A test first queues the user's answers, then calls a command, then compares
 * file bytes, the document's name and path, the recent list and the recorded messages. An answer
 * that is not queued counts as Cancel, and clearing the interaction drops both the record and
 * leftover answers, so steps that reuse it clear it first.
 */
#include "model/project_document.h"

#include "model/default_folders.h"
#include "model/project_reader.h"
#include "platform/app_paths.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/output.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/page/text_styles.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using merxly::model::mainPrefsFile;
using merxly::model::ProductArrays;
using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::model::readMainPrefs;
using merxly::model::ReadResult;
using merxly::model::RecentItemsFile;
using merxly::model::Roll;
using merxly::settings::Secrets;
using merxly::settings::Settings;
using merxly::settings::SettingsSection;

namespace merxly {
namespace {

using Answer = platform::UserInteraction::Answer;

// The members depend on their declaration order: project and section come before document, which
// is built from them and is destroyed before them. The interaction used by the tests, ui, is
// inherited.
class ProjectDocumentTest : public test::TempHomeTest {
protected:
    // Runs after the members are built, so a test starts with a document that already sees one
    // category with a password. The setting rb is a marker: tests look at it to tell whether a
    // command kept settings it had no new value for.
    ProjectDocumentTest() {
        addCategory("Hats", "secret");
        project.settings.set(keys::prefs::rb, true);
    }

    // Gives the category one product named after it, so "Caps" holds "Caps 1", the name the
    // refusal message quotes further down. The nine values form one product row; its fifth, the
    // path, is empty, so loading it back needs no image search.
    void addCategory(const QString& name, const QString& password = QString()) {
        auto roll = std::make_shared<Roll>();
        roll->RollMainName = name;
        roll->RollPassword = password;
        ProductArrays arrays;
        arrays.append({name + " 1", "", "", "1", "", "0", "", "", ""});
        arrays.copyInto(*roll);
        project.RollList.append(roll);
    }
    // Follows the order of RollList, so a comparison also shows whether loaded categories were
    // appended after the present ones or took their place.
    QStringList names() const {
        QStringList result;
        for (const auto& roll : project.RollList)
            result.append(roll->RollMainName);
        return result;
    }
    // Builds the text from the project as it is at the moment of the call. Call it after the
    // change under test, and not while failWriting is set, because then there is no text to take
    // the value of.
    QByteArray expectedBytes(Secrets secrets = Secrets::Keep) const {
        return document.projectText(secrets).value().toUtf8();
    }
    // The mask covers the group and other bits of Qt's permission flags and leaves out the owner
    // and user bits. Read and write for the owner gives 0x6600, and 0x6600 & 0x0077 is 0; with
    // read for group and others it is 0x6644, which leaves 0x0044 and fails.
    static bool ownerOnly(const QString& file) { return (QFile::permissions(file) & 0x0077) == 0; }

    // The cart part carries a secret, and can be made to fail.
    bool failWriting = false;
    // Names that a load offered to the cart part, in the order they came.
    QStringList handedOver;
    // The lambdas capture this, so a test can set failWriting long after the document was built.
    // The second part writes nothing and claims no name, which leaves the cart part as the one
    // varying piece of the written text.
    SettingsSection section{{[this](const Settings&, Secrets secrets) -> QString {
                                 if (failWriting)
                                     throw std::runtime_error("cart part failed");
                                 // The two results differ, so the bytes of a file tell which
                                 // Secrets value it was written with.
                                 return secrets == Secrets::Blank ? "<CartKey></CartKey>\r"
                                                                  : "<CartKey>k3y</CartKey>\r";
                             },
                             [this](Settings&, const QString& name, const QString&) {
                                 handedOver.append(name);
                                 // False means the name was not claimed; the list above is the
                                 // sole trace of it.
                                 return false;
                             }},
                            {[](const Settings&, Secrets) { return QString(); },
                             [](Settings&, const QString&, const QString&) { return false; }}};
    // Holds the state the document works on. Tests change it directly, without telling the
    // document.
    Project project;
    ProjectDocument document{project, section};
};

TEST_F(ProjectDocumentTest, SaveOfAnUnnamedProjectAsksForAFileAndWritesTheProjectThere) {
    // The fixture sets no albumname, so the Save below turns into a Save As and takes this path as
    // the user's choice.
    ui.queueChoice(path("shop.txt"));
    document.MenuSaveMXP();
    EXPECT_EQ(ui.dialogs(), QStringList{"Save your dEder"});
    EXPECT_EQ(document.albumname(), "shop.txt");
    EXPECT_EQ(document.albumFilePath(), path("shop.txt"));
    EXPECT_EQ(document.AlbumFile(), path("shop.txt"));

    const QByteArray bytes = test::readBytes(path("shop.txt"));
    // The file must equal the built text as a whole; the three checks below pin the layout itself,
    // which a change to the builder would otherwise alter on both sides of this comparison.
    EXPECT_EQ(bytes, expectedBytes());
    EXPECT_TRUE(bytes.startsWith("<Roll0>0</Roll0> "));
    // The last product line ends in a blank and a carriage return, and two more carriage returns
    // divide the categories from the settings, which start at the outfield element.
    EXPECT_TRUE(bytes.contains(" \r\r\r<outfield>"));
    // The first of the three carriage returns belongs to the cart part's own text; the empty
    // second part leaves nothing between the others.
    EXPECT_TRUE(bytes.endsWith("<CartKey>k3y</CartKey>\r\r\r"));
    EXPECT_TRUE(ownerOnly(path("shop.txt")));
    // Save As adds nothing to Open Recent; the Save still writes the list.
    EXPECT_TRUE(document.RecentItems().entries().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(RecentItemsFile()));
    EXPECT_TRUE(QFileInfo::exists(platform::AppPaths::configFile("defaultfolders.txt")));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProjectDocumentTest, CancelledSaveAsChangesNothingButStillSavesTheLists) {
    document.setIdentity(path("old.txt"));
    // The name alone decides whether a Save must ask for a file. Here the path is still old.txt
    // while the name says untitled, so the Save asks, and with no choice queued the dialog is
    // cancelled.
    project.settings.set(keys::prefs::albumname, "untitled");
    document.MenuSaveMXP();
    EXPECT_EQ(document.albumname(), "untitled");
    EXPECT_EQ(document.AlbumFile(), path("old.txt"));
    // The cancelled Save As must not fall back to the path the document still knows.
    EXPECT_FALSE(QFileInfo::exists(path("old.txt")));
    EXPECT_TRUE(QFileInfo::exists(RecentItemsFile()));
}

// A project its owner made readable to others (a chmod, a shared folder)
// stays so through Save and Save As over it; a new one is the owner's alone.
TEST_F(ProjectDocumentTest, SaveAndSaveAsKeepTheModeOfTheFileTheyWriteOver) {
    const QString file = path("shop.txt");
    test::writeBytes(file, "before");
    // A project file created by a save is readable by its owner alone, so a read bit for others
    // that is still there afterwards can only come from the file that was written over.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ui.queueChoice(file);
    document.MenuSaveMXP(); // unnamed: Save As
    EXPECT_EQ(test::readBytes(file), expectedBytes());
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::ReadOther);
    // Changes the text, so that the second byte comparison proves the second save wrote the file
    // and did not just find the first one's result.
    addCategory("more");
    document.MenuSaveMXP(); // named: Save
    EXPECT_EQ(test::readBytes(file), expectedBytes());
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::ReadOther);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The name is compared without its surrounding blanks and without regard to case, but as a whole:
// " untitled " counts as unnamed, while "untitled2" is a name of its own.
TEST_F(ProjectDocumentTest, OnlyABlankOrUntitledNameCountsAsUnnamed) {
    struct Case {
        const char* name;
        bool unnamed;
    } const cases[] = {{"", true},          {"  ", true},         {"untitled", true},
                       {"UnTitled", true},  {" untitled ", true}, {"shop.txt", false},
                       {"untitled2", false}};
    for (const Case& c : cases) {
        project.settings.set(keys::prefs::albumname, c.name);
        EXPECT_EQ(document.isUnnamed(), c.unnamed) << c.name;
    }
}

TEST_F(ProjectDocumentTest, SaveOfANamedProjectWritesItsFileEvenWhenItWasDeletedOrEmptied) {
    const QString file = path("shop.txt");
    ui.queueChoice(file);
    // Save As names the project and leaves the document knowing the file's bytes. The saves in the
    // loop therefore go to this file without a dialog, and compare against those bytes first.
    ASSERT_TRUE(document.PrefsSaveAllXML());
    // Each round starts from the file the round before it saved, so the rounds differ just in what
    // happens to that file on disk.
    for (const char* what : {"deleted", "emptied", "changed"}) {
        const bool deleted = QByteArray(what) == "deleted";
        if (deleted)
            QFile::remove(file);
        else
            test::writeBytes(file, QByteArray(what) == "emptied" ? "" : "other");
        // Makes the project's text differ from the one saved last, so equal bytes at the end of
        // the round mean a new write.
        addCategory(what);
        // A file that is there with other bytes is written over only when
        // the user says so.
        ui.clear();
        // Answers are counted from 0 in the order of the buttons, so 1 is Overwrite, the second
        // one. The round with the deleted file asks nothing and leaves the answer unused; the next
        // clear() removes it.
        ui.queueAmong(1);
        document.MenuSaveMXP();
        // A deleted file holds no changes that could be lost and is simply written again. An
        // emptied one is there with bytes other than those last saved, and so needs the question.
        EXPECT_EQ(ui.questions().size(), deleted ? 0 : 1) << what;
        EXPECT_EQ(test::readBytes(file), expectedBytes()) << what;
    }
    EXPECT_TRUE(ui.dialogs().isEmpty());
    // Three saves of the same file leave one entry, not three.
    EXPECT_EQ(document.RecentItems().entries(), QStringList{file});
    // With a single entry, what follows the first four bytes of the list file is exactly the path.
    EXPECT_EQ(test::readBytes(RecentItemsFile()).mid(4), file.toUtf8());
}

// The project's folder went while the project was open: Save names the file
// and its folder and offers Save As; Cancel writes nothing.
TEST_F(ProjectDocumentTest, ASaveIntoAFolderThatWentOffersSaveAs) {
    // No value stands for Cancel and 0 for the first button, Save As. Cancel has to run first: the
    // Save As round creates elsewhere.txt, which the Cancel round expects not to exist.
    for (const std::optional<int> answer : {std::optional<int>(), std::optional<int>(0)}) {
        SCOPED_TRACE(answer ? "Save As" : "Cancel");
        const QString folder = path("gone");
        ASSERT_TRUE(QDir().mkpath(folder));
        ui.clear();
        ui.queueChoice(folder + "/shop.txt");
        // Save As puts the project into the folder in both rounds, whatever name the round before
        // left, so the removal that follows takes away the project's current folder.
        ASSERT_TRUE(document.PrefsSaveAllXML());
        ASSERT_TRUE(QDir(folder).removeRecursively());
        addCategory("Caps");
        ui.clear();
        ui.queueAmong(answer);
        // Queued for both answers. In the Cancel round it stays unused, so a save that went on to
        // the file dialog regardless would show up as an existing elsewhere.txt; the clear() at
        // the top of the next round drops it.
        ui.queueChoice(path("elsewhere.txt"));
        // The result tells whether the project was written somewhere, so a Save that ended in a
        // successful Save As also returns true.
        EXPECT_EQ(document.MenuSaveMXP(), answer.has_value());
        ASSERT_EQ(ui.questions().size(), 1);
        EXPECT_EQ(ui.questions().first(),
                  "\"shop.txt\" cannot be saved: its folder\n" + folder +
                      "\nis not there any more (moved, renamed, or on a drive that is "
                      "gone). Save As puts the project into a file you choose.");
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'|').toStdString();
        // Saving must not bring the missing folder back on its own.
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_EQ(QFileInfo::exists(path("elsewhere.txt")), answer.has_value());
        if (answer) {
            EXPECT_EQ(test::readBytes(path("elsewhere.txt")), expectedBytes());
            EXPECT_EQ(document.AlbumFile(), path("elsewhere.txt"));
        }
    }
}

// Another copy of the program or a sync client changed the project's file
// since this document read or wrote it: Save asks whether to save as another
// file, overwrite, or read the file again, and only Overwrite writes over it.
TEST_F(ProjectDocumentTest, ASaveOverAFileChangedOnDiskAsksFirst) {
    // What happens to the project's file between the document's last write and the Save under
    // test.
    enum class Then { Unchanged, SameBytes, Changed, Deleted };
    const struct {
        const char* name;
        Then then;
        // The button pressed, counted from 0, or no value for Cancel. Rows that expect no question
        // also carry no value.
        std::optional<int> answer;
        // The file then holds this project (else what the other wrote).
        bool ours;
        bool asked;
        // Expected result of the Save. It is true for Save As although the project's first file
        // keeps the other copy's bytes, and false for Reload, where nothing is written.
        bool saved;
        // The document hands the path to the reloader that was set and leaves the reading to it,
        // so the test sees a recorded path and an unchanged project.
        bool reloaded;
        bool savedAs;
    } cases[] = {
        {"unchanged", Then::Unchanged, std::nullopt, true, false, true, false, false},
        {"written again with the same bytes", Then::SameBytes, std::nullopt, true, false, true,
         false, false},
        {"deleted", Then::Deleted, std::nullopt, true, false, true, false, false},
        {"changed, Cancel", Then::Changed, std::nullopt, false, true, false, false, false},
        {"changed, Save As", Then::Changed, 0, false, true, true, false, true},
        {"changed, Overwrite", Then::Changed, 1, true, true, true, false, false},
        {"changed, Reload", Then::Changed, 2, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("shop.txt");
        const QString copy = path("copy.txt");
        // The Save As row leaves this file behind, and the rows after it check that it is absent.
        QFile::remove(copy);
        QStringList reloads;
        // Set anew in each round because the lambda refers to that round's own list.
        document.setReloader([&reloads](const QString& f) { reloads.append(f); });
        ui.clear();
        ui.queueChoice(file);
        // Brings the document back to shop.txt, also after the round that moved it to copy.txt,
        // and makes the bytes on disk the ones it knows.
        ASSERT_TRUE(document.PrefsSaveAllXML());
        const QByteArray first = test::readBytes(file);
        const QByteArray theirs = "<Roll0>0</Roll0> written by the other copy\r";
        switch (c.then) {
        case Then::Unchanged:
            break;
        case Then::SameBytes:
            // Removing and rewriting gives a new file with the old content. That no question
            // follows shows that the bytes count, not the file's identity or its time.
            QFile::remove(file);
            test::writeBytes(file, first);
            break;
        case Then::Changed:
            test::writeBytes(file, theirs);
            break;
        case Then::Deleted:
            QFile::remove(file);
            break;
        }
        // Now the project differs from what was saved, so ours and theirs cannot be mistaken for
        // each other below.
        addCategory("Caps");
        ui.clear();
        ui.queueAmong(c.answer);
        // Queued in each round, so a Save As that nobody asked for would leave a copy and fail the
        // check for it.
        ui.queueChoice(copy);
        EXPECT_EQ(document.MenuSaveMXP(), c.saved);
        ASSERT_EQ(ui.questions().size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_TRUE(ui.questions().first().startsWith("\"shop.txt\" was changed on disk"));
            EXPECT_EQ(ui.choiceCaptions(), QStringList{"Save As\u2026|Overwrite|Reload"});
        }
        // expectedBytes() is taken with the new category in place. For the rows that keep the
        // other copy's text, the file must hold exactly that, with nothing of this project mixed
        // in.
        EXPECT_EQ(test::readBytes(file), c.ours ? expectedBytes() : theirs);
        EXPECT_EQ(reloads, c.reloaded ? QStringList{file} : QStringList());
        EXPECT_EQ(QFileInfo::exists(copy), c.savedAs);
        if (c.savedAs) {
            EXPECT_EQ(test::readBytes(copy), expectedBytes());
            EXPECT_EQ(document.AlbumFile(), copy);
        }
        // What was written is what the document knows: the next save asks
        // nothing.
        if (c.saved) {
            // With the queue empty, a question here would be answered with Cancel and the save
            // would return false.
            ui.clear();
            addCategory("Scarves");
            EXPECT_TRUE(document.MenuSaveMXP());
            EXPECT_TRUE(ui.questions().isEmpty());
        }
        // Puts the categories back to the fixture's single one. The document is the same object in
        // all rounds, so whatever the project gathered would otherwise pile up.
        project.RollList.clear();
        addCategory("Hats", "secret");
    }
}

// Two copies of the program on one project file: the second is told that
// the first holds it, and neither writes over the other's saved changes
// without a question. A mark left by a copy that has ended is taken over
// without a word.
TEST_F(ProjectDocumentTest, TwoCopiesOnOneFileAreToldAndNeitherOverwritesTheOther) {
    const QString file = path("shop.txt");
    ui.queueChoice(file);
    // The fixture's document does not hold files, so it creates the file without leaving a mark
    // that the copies below would run into.
    ASSERT_TRUE(document.PrefsSaveAllXML());

    // Makes a document that marks the file it has open. Holding is switched on before a load,
    // since that is when the mark is taken, and the pointer lets the test end a copy at a chosen
    // moment.
    const auto copy = [](Project& project) {
        auto held = std::make_unique<ProjectDocument>(project);
        held->setHoldsFiles(true);
        return held;
    };
    Project projectA;
    Project projectB;
    auto a = copy(projectA);
    auto b = copy(projectB);
    ui.clear();
    a->loadFile(file);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(a->heldFile(), file);
    b->loadFile(file);
    ASSERT_EQ(ui.messages().size(), 1);
    // Both copies live in this test process, so the mark names this process's own id. The text is
    // compared only up to the machine's name, which varies.
    EXPECT_TRUE(ui.messages().first().startsWith(
        "\"shop.txt\" is open in another copy of Merxly Professional (process " +
        QString::number(QCoreApplication::applicationPid()) + " on \""))
        << ui.messages().first().toStdString();
    // The second copy reads the file but does not get the mark. It can still save, as the next
    // step shows.
    EXPECT_TRUE(b->heldFile().isEmpty());

    // B saves a change; A's save then asks, and Cancel keeps B's change.
    projectB.RollList.first()->RollMainName = QStringLiteral("B's hats");
    // B asks nothing, because the file still has the bytes B read. This write is what makes A's
    // knowledge of the file out of date.
    ASSERT_TRUE(b->MenuSaveMXP());
    const QByteArray bSaved = test::readBytes(file);
    projectA.RollList.first()->RollMainName = QStringLiteral("A's hats");
    ui.clear();
    // No answer is queued, so the question ends in Cancel.
    EXPECT_FALSE(a->MenuSaveMXP());
    EXPECT_EQ(ui.questions().size(), 1);
    EXPECT_EQ(test::readBytes(file), bSaved);
    // Overwrite: A's change is the file's, and B in turn is asked.
    ui.clear();
    // Overwrite. A then knows the new bytes, while B still knows the ones it saved itself, which
    // is why B is asked next.
    ui.queueAmong(1);
    EXPECT_TRUE(a->MenuSaveMXP());
    EXPECT_TRUE(test::readBytes(file).contains("A's hats"));
    ui.clear();
    EXPECT_FALSE(b->MenuSaveMXP());
    EXPECT_EQ(ui.questions().size(), 1);
    EXPECT_TRUE(test::readBytes(file).contains("A's hats"));

    // A copy that ended without taking its mark away (a crash): the next
    // copy takes the file over silently.
    a.reset();
    // Ending a document in the normal way takes its mark away, so the lock folder must be empty
    // before the crash is staged.
    b.reset();
    const QString lockFolder = platform::AppPaths::configFolder() + QStringLiteral("/locks");
    const QStringList marks = QDir(lockFolder).entryList(QDir::Files);
    EXPECT_TRUE(marks.isEmpty()) << marks.join(u' ').toStdString();
    // A real second process is needed here: its mark has to name a process that has ended, which
    // this one cannot do for itself.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Project crashing;
        ProjectDocument held(crashing);
        held.setHoldsFiles(true);
        held.loadFile(file);
        // _Exit runs no destructors, so the mark stays behind as after a crash, and the child does
        // not go on into the remaining tests. The exit code tells the parent whether the file was
        // really held.
        std::_Exit(held.heldFile() == file ? 0 : 1);
    }
    int status = -1;
    // Waiting also reaps the child. Until then its process id would still exist, and the mark
    // could pass for that of a running copy.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Proves that the mark was left; without it the silent load below would show nothing.
    ASSERT_EQ(QDir(lockFolder).entryList(QDir::Files).size(), 1);
    ui.clear();
    Project projectC;
    auto c = copy(projectC);
    c->loadFile(file);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'|').toStdString();
    EXPECT_EQ(c->heldFile(), file);
}

// A value holding one of the project file's own tags would end its element
// or the product list early, and the file would read back with products
// lost: the save writes nothing and names the product and the field.
// Markup that only looks alike is saved and read back whole.
TEST_F(ProjectDocumentTest, AValueHoldingTheFilesOwnTagsIsRefusedAndNoSaveLosesAProduct) {
    const QString file = path("shop.txt");
    ui.queueChoice(file);
    ASSERT_TRUE(document.PrefsSaveAllXML());
    addCategory("Caps");
    addCategory("Shoes");
    // The file now holds Hats, Caps and Shoes, and its bytes are what each refused save must leave
    // in place.
    ASSERT_TRUE(document.MenuSaveMXP());
    const QByteArray saved = test::readBytes(file);
    // Pairs a description with the tag the refusal must name; an empty tag means the text is
    // accepted. The accepted rows come last because they rewrite the file, which would make the
    // saved bytes out of date. Refusal goes by the form of a tag: Caps has one product, yet
    // <Img7_Name> is refused, while <Img0>, which names no field, and <OUTFIELD>, in other
    // letters, are let through.
    const std::pair<const char*, const char*> cases[] = {
        {"Warm <outfield> wool", "<outfield>"},
        {"a </Img0_Desc> b", "</Img0_Desc>"},
        {"<Roll2>", "<Roll2>"},
        {"x<Img7_Name>y", "<Img7_Name>"},
        {"</Roll0_name> and more", "</Roll0_name>"},
        {"<b>bold</b> <outfield <Img> <Rollo>", ""},
        {"< outfield> <OUTFIELD> <Img0>", ""},
    };
    for (const auto& [value, tag] : cases) {
        SCOPED_TRACE(value);
        ui.clear();
        // Index 1 is Caps, the middle category, so a list cut short by the value would lose Shoes
        // and show in the count.
        project.RollList[1]->Rolldesc = {value};
        const bool written = document.MenuSaveMXP();
        if (*tag) {
            EXPECT_FALSE(written);
            EXPECT_EQ(test::readBytes(file), saved);
            // The whole message is compared because it has to lead the user to the text: file,
            // field, product, category and offending tag.
            EXPECT_EQ(ui.messages(),
                      QStringList{"Error in SavePref Prefs1: " + file +
                                  " was not written: the Description of the product \"Caps 1\" "
                                  "of the category \"Caps\" holds \"" +
                                  tag +
                                  "\", a tag of the project file itself, which would cut the "
                                  "project short when it is read again. Change that text and try "
                                  "again."});
            continue;
        }
        EXPECT_TRUE(written);
        Project back;
        // Reads into an empty project. The locator accepts the stored path as it is, so the result
        // depends on the text alone.
        ASSERT_EQ(model::readProjectText(QString::fromUtf8(test::readBytes(file)), back, section,
                                         [](const QString&, const QString& stored) {
                                             return model::MissingImageSearch::Result{
                                                 model::MissingImageSearch::Result::Found, stored};
                                         }),
                  ReadResult::Complete);
        // Three categories with their products prove that the look-alike markup ended nothing
        // early.
        ASSERT_EQ(back.RollList.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(back.RollList[i]->Rollcontents, project.RollList[i]->Rollcontents);
        EXPECT_EQ(back.RollList[1]->Rolldesc, QStringList{value});
    }
}

TEST_F(ProjectDocumentTest, ASectionThatCannotBeBuiltMakesEveryCommandWriteNothing) {
    const QString file = path("shop.txt");
    ui.queueChoice(file);
    ASSERT_TRUE(document.PrefsSaveAllXML());
    // Leaves a good defaults file, so that there is something the failing attempt could damage.
    ASSERT_TRUE(document.CreatePrefs());
    const QByteArray saved = test::readBytes(file);
    const QByteArray prefs = test::readBytes(mainPrefsFile());
    test::writeBytes(path("other.txt"), "another project");
    // From here on no settings text can be built, which hits the three commands below in the same
    // place.
    failWriting = true;

    document.MenuSaveMXP();
    EXPECT_EQ(test::readBytes(file), saved);

    ui.queueChoice(path("other.txt"));
    EXPECT_FALSE(document.PrefsSaveAllXML());
    EXPECT_EQ(test::readBytes(path("other.txt")), "another project");
    // The new name is taken over after a successful write, so a failed Save As leaves the project
    // tied to its old file.
    EXPECT_EQ(document.albumname(), "shop.txt"); // the project is not renamed

    EXPECT_FALSE(document.CreatePrefs());
    EXPECT_EQ(test::readBytes(mainPrefsFile()), prefs);
    // One message from each command, and the same one, because the three share the step that
    // failed.
    EXPECT_EQ(ui.messages(), QStringList(3, "Error in CreateSaveSettingXML"));
}

TEST_F(ProjectDocumentTest, AFileThatCannotBeWrittenShowsTheCommandsMessage) {
    // The user picks a file in a folder that does not exist. Save As reports this instead of
    // creating the folder, and the project stays unnamed.
    ui.queueChoice(path("no/such/folder/shop.txt"));
    EXPECT_FALSE(document.PrefsSaveAllXML());
    EXPECT_TRUE(document.isUnnamed());

    // A project whose folder went is offered Save As instead (answered
    // Cancel here).
    document.setIdentity(path("gone/shop.txt"));
    // False selects the project's own file, true the copy in the site's folder.
    EXPECT_FALSE(document.saveProjectFile(false));
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_TRUE(ui.questions().first().startsWith("\"shop.txt\" cannot be saved: its folder\n" +
                                                  path("gone") + "\nis not there any more"));

    // The per-user folder's place is taken by a file.
    test::writeBytes(platform::AppPaths::configFolder(), "not a folder");
    EXPECT_FALSE(document.CreatePrefs());

    // Each names the file it could not write and why.
    const QString noFolder = ": creating failed: " + qt_error_string(ENOENT);
    // Two messages for three failures: the vanished folder was dealt with by the question.
    EXPECT_EQ(ui.messages(),
              (QStringList{"Error in SavePref Prefs: " + path("no/such/folder/shop.txt") + noFolder,
                           "Error in Create Prefs"}));
}

TEST_F(ProjectDocumentTest, TheSiteCopyIsOnlyRefreshedAndCarriesNoSecrets) {
    const QString out = path("site");
    QDir().mkpath(out);
    const QString copy = out + "/deder.xml";
    // The copy's folder comes from the setting outfield; the document's own path, set below, plays
    // no part in where the copy goes.
    project.settings.set(keys::prefs::outfield, out);
    document.setIdentity(path("shop.txt"));
    test::writeBytes(path("shop.txt"), "own file");

    // A refresh needs a copy with something in it. It is turned down for a missing file here and
    // for an empty one below, and neither case is reported to the user.
    EXPECT_FALSE(document.saveProjectFile(true));
    EXPECT_FALSE(QFileInfo::exists(copy)) << "never created";
    test::writeBytes(copy, "");
    EXPECT_FALSE(document.saveProjectFile(true));
    EXPECT_EQ(test::readBytes(copy), "");

    test::writeBytes(copy, "published before");
    // The copy is made readable to others, and the refresh has to keep that, just as a Save keeps
    // the mode of the project's file.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_TRUE(document.saveProjectFile(true));
    EXPECT_TRUE(QFile::permissions(copy) & QFileDevice::ReadOther);
    const QByteArray bytes = test::readBytes(copy);
    // Blank secrets keep the elements but empty them, as the password and the cart key show, so
    // the file's structure stays the same.
    EXPECT_EQ(bytes, expectedBytes(Secrets::Blank));
    EXPECT_TRUE(bytes.contains("<Roll0_password></Roll0_password>"));
    EXPECT_TRUE(bytes.contains("<CartKey></CartKey>"));
    EXPECT_FALSE(bytes.contains("secret"));
    // The project's own file is left alone although the document is named after it.
    EXPECT_EQ(test::readBytes(path("shop.txt")), "own file");
    EXPECT_EQ(document.RecentItems().entries(), QStringList{copy});

    // A folder that cannot be found on this machine makes the refresh return false without a
    // message.
    project.settings.set(keys::prefs::outfield, "Macintosh HD:site");
    EXPECT_FALSE(document.saveProjectFile(true));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProjectDocumentTest, SaveAsDefaultWritesTheSettingsSectionAloneToMainPrefs) {
    document.setIdentity(path("shop.txt"));
    // The second round writes over an existing file; starting with the new value shows that
    // nothing of the first remains in front of it.
    for (int round = 0; round < 2; ++round) {
        project.settings.set(keys::prefs::outfield, round ? "/second" : "/first");
        ASSERT_TRUE(document.CreatePrefs());
        const QByteArray bytes = test::readBytes(mainPrefsFile());
        // One carriage return follows the section, and no category elements come before it, unlike
        // in a project file.
        EXPECT_EQ(bytes, (document.CreateSaveSettingXML().value() + "\r").toUtf8());
        EXPECT_TRUE(bytes.startsWith(round ? "<outfield>/second</outfield>\r"
                                           : "<outfield>/first</outfield>\r"));
    }
    EXPECT_TRUE(ownerOnly(mainPrefsFile()));
    // Writing the defaults is not a Save As: the project keeps its name, and the recent list gets
    // no entry.
    EXPECT_EQ(document.albumname(), "shop.txt");
    EXPECT_TRUE(document.RecentItems().entries().isEmpty());
}

TEST_F(ProjectDocumentTest, SaveAsDefaultLeavesTheSitesAdhocKeyToTheProject) {
    Project shop;
    // Built without the fixture's section, whose cart part writes a fixed text and so could not
    // show what happens to this key.
    ProjectDocument real(shop);
    const QString key(64, u'a');
    shop.settings.set(keys::shoppingcart::adhocSecret, key);
    ASSERT_TRUE(real.CreatePrefs());
    EXPECT_FALSE(test::readBytes(mainPrefsFile()).contains(key.toLatin1()));
    // The key is left out of the written text, not taken out of the project, so the project's own
    // file can still carry it afterwards.
    EXPECT_EQ(shop.settings.get(keys::shoppingcart::adhocSecret), key);
    ui.queueChoice(path("shop.txt"));
    ASSERT_TRUE(real.PrefsSaveAllXML());
    EXPECT_TRUE(test::readBytes(path("shop.txt")).contains(key.toLatin1()));
}

TEST_F(ProjectDocumentTest, NewEmptiesTheCategoriesOnlyWhenThereAreSomeAndTheUserAgrees) {
    document.setIdentity(path("shop.txt"));
    // The callback's answer takes the place of the built-in question. The list of questions below
    // holds one entry, from the call without a callback.
    EXPECT_FALSE(document.MenuNewMXP([] { return false; }));
    EXPECT_FALSE(document.MenuNewMXP()); // the interaction answers Cancel
    EXPECT_EQ(ui.questions(), QStringList{"Are You Sure That You Want To Make a New dEder?\n"
                                          "Hit cancel if you need to save"});
    EXPECT_EQ(names(), QStringList{"Hats"});

    ui.queueAnswer(Answer::Yes);
    // A product being edited is not yet part of a category, so New has to empty these arrays as
    // well as RollList.
    project.arrays.append({"in the editor", "", "", "", "", "", "", "", ""});
    EXPECT_TRUE(document.MenuNewMXP());
    EXPECT_TRUE(project.RollList.isEmpty());
    EXPECT_TRUE(project.arrays.isEmpty());
    EXPECT_EQ(document.albumname(), "untitled");
    EXPECT_EQ(document.albumFilePath(), "");
    EXPECT_EQ(document.AlbumFile(), "");
    // New drops the categories, the file and its name, but keeps the settings.
    EXPECT_TRUE(project.settings.get(keys::prefs::rb));

    // With no categories New does nothing, and the name stays.
    project.settings.set(keys::prefs::albumname, "kept");
    // The callback agrees, yet nothing happens: with no categories the command returns false and
    // does not even reset the name.
    EXPECT_FALSE(document.MenuNewMXP([] { return true; }));
    EXPECT_EQ(document.albumname(), "kept");

    ui.clear();
    project.settings.set(keys::prefs::albumname, "untitled");
    document.MenuSaveMXP();
    EXPECT_EQ(ui.dialogs(), QStringList{"Save your dEder"});
}

TEST_F(ProjectDocumentTest, LoadMergesTheFileIntoTheProjectAndRecordsIt) {
    test::writeBytes(path("other.txt"), "<Roll0>0</Roll0> <Roll0_name>Shoes</Roll0_name> \r\r"
                                        "<outfield>/from/file</outfield>\r<CartKey>x</CartKey>\r");
    // Products in hand belong to the category being edited; the load has to clear them, since the
    // project is about to change under the editor.
    project.arrays.append({"in hand", "", "", "", "", "", "", "", ""});
    ui.queueChoice(path("other.txt"));
    document.MenuLoadMXP();
    EXPECT_EQ(names(), (QStringList{"Hats", "Shoes"}));
    EXPECT_TRUE(project.arrays.isEmpty());
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), "/from/file");
    EXPECT_TRUE(project.settings.get(keys::prefs::rb)); // not in the file's settings: kept
    // CartKey is not among the application's own settings, so it is passed on to the cart part.
    EXPECT_TRUE(handedOver.contains("CartKey"));
    EXPECT_EQ(document.albumname(), "other.txt");
    EXPECT_EQ(document.RecentItems().entries(), QStringList{path("other.txt")});
    EXPECT_EQ(test::readBytes(RecentItemsFile()).mid(4), path("other.txt").toUtf8());

    // Loading it again adds its categories again.
    ui.queueChoice(path("other.txt"));
    document.MenuLoadMXP();
    EXPECT_EQ(names(), (QStringList{"Hats", "Shoes", "Shoes"}));
}

TEST_F(ProjectDocumentTest, LoadOfNothingOrOfAMissingFileChangesNothing) {
    // Nothing is queued, so the user cancels the file dialog.
    document.MenuLoadMXP();
    ui.queueChoice(path("missing.txt"));
    document.MenuLoadMXP();
    EXPECT_EQ(names(), QStringList{"Hats"});
    EXPECT_TRUE(document.isUnnamed());
    // A missing file gives NotRead and no message, in contrast to one that is there but cannot be
    // read, which gives Failed.
    EXPECT_EQ(document.loadFile(path("missing.txt")), ReadResult::NotRead);
    EXPECT_EQ(names(), QStringList{"Hats"});
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProjectDocumentTest, OpeningADocumentReplacesTheCategories) {
    test::writeBytes(path("a.txt"), "<Roll0>0</Roll0> <Roll0_name>Coats</Roll0_name> \r\r"
                                    "<outfield>/o</outfield>\r");
    EXPECT_EQ(document.loadFile(path("a.txt")), ReadResult::Complete);
    // The fixture's Hats is gone: loadFile replaces the categories, whereas the Load command adds
    // to them. Settings the file does not mention are kept by both.
    EXPECT_EQ(names(), QStringList{"Coats"});
    EXPECT_TRUE(project.settings.get(keys::prefs::rb));
    EXPECT_EQ(document.AlbumFile(), path("a.txt"));
}

// Asks to cancel as soon as the read has reported how far it got.
class CancelOnFirstReport final : public platform::Progress {
public:
    // The numbers do not matter, just that a report came. The flag starts out false, so the read
    // gets under way before it is stopped.
    void setCount(int, int) override { reported_ = true; }
    bool cancelRequested() const override { return reported_; }

private:
    bool reported_ = false;
};

TEST_F(ProjectDocumentTest, ACancelledReadLeavesTheProjectItsNameAndTheListAsTheyWere) {
    // Holds a category, two products and a setting, so a read that was only partly undone would
    // show in at least one of the checks.
    test::writeBytes(path("shop.txt"), "<Roll0>0</Roll0> <Roll0_name>Coats</Roll0_name> "
                                       "<Img0_Name>a</Img0_Name> <Img0_Desc></Img0_Desc> "
                                       "<Img0_Options></Img0_Options> <Img0_Path></Img0_Path> "
                                       "<Img0_Rotation>0</Img0_Rotation> \r"
                                       "<Img1_Name>b</Img1_Name> <Img1_Desc></Img1_Desc> "
                                       "<Img1_Options></Img1_Options> <Img1_Path></Img1_Path> "
                                       "<Img1_Rotation>0</Img1_Rotation> \r\r"
                                       "<outfield>/from/file</outfield>\r");
    // The three ways into a read: chosen in a dialog, opened in place of the current categories,
    // and added to them. They must be alike in leaving things untouched on a cancel.
    const std::function<ReadResult()> commands[] = {
        [&] {
            ui.queueChoice(path("shop.txt"));
            return document.PrefsLoadAllXML();
        },
        [&] { return document.loadFile(path("shop.txt")); },
        [&] { return document.loadProjectFile(path("shop.txt")); },
    };
    int runs = 0;
    // The runner decides which progress the read reports to, and must return what the work
    // returned. The progress object is made anew for each run because it remembers that it was
    // reported to.
    document.setReadRunner([&](const ProjectDocument::ReadWork& work) {
        ++runs;
        CancelOnFirstReport progress;
        return work(progress);
    });
    project.arrays.ArrayReDim();
    project.arrays.append({"in hand", "", "", "", "", "", "", "", ""});
    project.settings.set(keys::prefs::outfield, "/mine");
    for (const auto& command : commands) {
        // This result comes back through the runner unchanged, and the checks below cover
        // categories, products, the editor's arrays, settings, name and recent list.
        EXPECT_EQ(command(), ReadResult::Cancelled);
        EXPECT_EQ(names(), QStringList{"Hats"});
        EXPECT_EQ(project.RollList.first()->Rollcontents, QStringList{"Hats 1"});
        EXPECT_EQ(project.arrays.contents(), QStringList{"in hand"});
        EXPECT_EQ(project.settings.get(keys::prefs::outfield), "/mine");
        EXPECT_TRUE(document.isUnnamed());
        EXPECT_TRUE(document.AlbumFile().isEmpty());
        EXPECT_TRUE(document.RecentItems().entries().isEmpty());
    }
    // Shows that each of the three commands went through the runner and did not read on its own.
    EXPECT_EQ(runs, 3);

    // Run to its end through the runner, the read is taken over whole.
    document.setReadRunner(
        [](const ProjectDocument::ReadWork& work) { return work(platform::noProgress()); });
    // Hats followed by Coats, once: the three cancelled reads left nothing that this one could add
    // to.
    EXPECT_EQ(document.loadProjectFile(path("shop.txt")), ReadResult::Complete);
    EXPECT_EQ(names(), (QStringList{"Hats", "Coats"}));
    EXPECT_EQ(project.RollList.last()->Rollcontents, (QStringList{"a", "b"}));
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), "/from/file");
    EXPECT_EQ(document.AlbumFile(), path("shop.txt"));
}

TEST_F(ProjectDocumentTest, ProjectFilesAreReadAsUtf8OrElseLatin1) {
    // The byte e9 followed by "<" is not valid UTF-8, so the whole file is taken as Latin-1, where
    // e9 is the accented letter. The file below spells the same letter as c3 a9.
    test::writeBytes(path("latin1.txt"), "<Roll0_name>Caf\xe9</Roll0_name> ");
    document.loadFile(path("latin1.txt"));
    test::writeBytes(path("utf8.txt"), "<Roll0_name>Caf\xc3\xa9</Roll0_name> ");
    // This call adds to the categories, while the one before replaced Hats, which is why two equal
    // names are left.
    document.loadProjectFile(path("utf8.txt"));
    EXPECT_EQ(names(), (QStringList{"Caf\u00e9", "Caf\u00e9"}));
}

TEST_F(ProjectDocumentTest, AFileThatCannotBeReadIsReportedButStillRecorded) {
    // A folder under the file's name exists but cannot be read as a file.
    QDir().mkpath(path("folder.txt"));
    EXPECT_EQ(document.loadProjectFile(path("folder.txt")), ReadResult::Failed);
    EXPECT_EQ(ui.messages(), QStringList{"Error in Load Prefs XML"});
    EXPECT_EQ(names(), QStringList{"Hats"});
    // The path is taken over despite the failure, so a caller cannot tell from AlbumFile alone
    // that the read succeeded.
    EXPECT_EQ(document.AlbumFile(), path("folder.txt"));
}

TEST_F(ProjectDocumentTest, StartUpReadsMainPrefsAndLeavesTheProjectUnnamed) {
    // No defaults file exists yet. That is the normal first start, so nothing is recorded.
    readMainPrefs(document);
    EXPECT_TRUE(document.isUnnamed());
    EXPECT_TRUE(document.RecentItems().entries().isEmpty());

    project.settings.set(keys::prefs::outfield, "/defaults");
    ASSERT_TRUE(document.CreatePrefs());
    // A second project and document play the next start of the program; the defaults file is the
    // one link between them and the first.
    Project fresh;
    ProjectDocument started(fresh, section);
    readMainPrefs(started);
    EXPECT_EQ(fresh.settings.get(keys::prefs::outfield), "/defaults");
    EXPECT_TRUE(fresh.RollList.isEmpty());
    // The defaults file lends its settings but not its name; otherwise the first Save would write
    // the project over it.
    EXPECT_EQ(started.albumname(), "");
    EXPECT_EQ(started.albumFilePath(), "");
    EXPECT_EQ(started.AlbumFile(), "");
    // Reading the defaults does leave a trace in this list, unlike writing them.
    EXPECT_EQ(started.RecentItems().entries(), QStringList{mainPrefsFile()});
}

} // namespace
} // namespace merxly
