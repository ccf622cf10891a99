#include "model/project_document.h"

#include "model/default_folders.h"
#include "model/project_reader.h"
#include "platform/app_paths.h"
#include "settings/keys/application.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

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

class ProjectDocumentTest : public test::TempHomeTest {
protected:
    ProjectDocumentTest() {
        addCategory("Hats", "secret");
        project.settings.set(keys::prefs::rb, true);
    }

    void addCategory(const QString& name, const QString& password = QString()) {
        auto roll = std::make_shared<Roll>();
        roll->RollMainName = name;
        roll->RollPassword = password;
        ProductArrays arrays;
        arrays.append({name + " 1", "", "", "1", "", "0", "", "", ""});
        arrays.copyInto(*roll);
        project.RollList.append(roll);
    }
    QStringList names() const {
        QStringList result;
        for (const auto& roll : project.RollList)
            result.append(roll->RollMainName);
        return result;
    }
    QByteArray expectedBytes(Secrets secrets = Secrets::Keep) const {
        return document.projectText(secrets).value().toUtf8();
    }
    static bool ownerOnly(const QString& file) { return (QFile::permissions(file) & 0x0077) == 0; }

    // The cart part carries a secret, and can be made to fail.
    bool failWriting = false;
    QStringList handedOver;
    SettingsSection section{{[this](const Settings&, Secrets secrets) -> QString {
                                 if (failWriting)
                                     throw std::runtime_error("cart part failed");
                                 return secrets == Secrets::Blank ? "<CartKey></CartKey>\r"
                                                                  : "<CartKey>k3y</CartKey>\r";
                             },
                             [this](Settings&, const QString& name, const QString&) {
                                 handedOver.append(name);
                                 return false;
                             }},
                            {[](const Settings&, Secrets) { return QString(); },
                             [](Settings&, const QString&, const QString&) { return false; }}};
    Project project;
    ProjectDocument document{project, section};
};

TEST_F(ProjectDocumentTest, SaveOfAnUnnamedProjectAsksForAFileAndWritesTheProjectThere) {
    ui.queueChoice(path("shop.txt"));
    document.MenuSaveMXP();
    EXPECT_EQ(ui.dialogs(), QStringList{"Save your dEder"});
    EXPECT_EQ(document.albumname(), "shop.txt");
    EXPECT_EQ(document.albumFilePath(), path("shop.txt"));
    EXPECT_EQ(document.AlbumFile(), path("shop.txt"));

    const QByteArray bytes = test::readBytes(path("shop.txt"));
    EXPECT_EQ(bytes, expectedBytes());
    EXPECT_TRUE(bytes.startsWith("<Roll0>0</Roll0> "));
    EXPECT_TRUE(bytes.contains(" \r\r\r<outfield>"));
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
    project.settings.set(keys::prefs::albumname, "untitled");
    document.MenuSaveMXP();
    EXPECT_EQ(document.albumname(), "untitled");
    EXPECT_EQ(document.AlbumFile(), path("old.txt"));
    EXPECT_FALSE(QFileInfo::exists(path("old.txt")));
    EXPECT_TRUE(QFileInfo::exists(RecentItemsFile()));
}

// A project its owner made readable to others (a chmod, a shared folder)
// stays so through Save and Save As over it; a new one is the owner's alone.
TEST_F(ProjectDocumentTest, SaveAndSaveAsKeepTheModeOfTheFileTheyWriteOver) {
    const QString file = path("shop.txt");
    test::writeBytes(file, "before");
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ui.queueChoice(file);
    document.MenuSaveMXP(); // unnamed: Save As
    EXPECT_EQ(test::readBytes(file), expectedBytes());
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::ReadOther);
    addCategory("more");
    document.MenuSaveMXP(); // named: Save
    EXPECT_EQ(test::readBytes(file), expectedBytes());
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::ReadOther);
    EXPECT_TRUE(ui.messages().isEmpty());
}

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
    ASSERT_TRUE(document.PrefsSaveAllXML());
    for (const char* what : {"deleted", "emptied", "changed"}) {
        if (QByteArray(what) == "deleted")
            QFile::remove(file);
        else
            test::writeBytes(file, QByteArray(what) == "emptied" ? "" : "other");
        addCategory(what);
        document.MenuSaveMXP();
        EXPECT_EQ(test::readBytes(file), expectedBytes()) << what;
    }
    EXPECT_EQ(ui.dialogs().size(), 1);
    EXPECT_EQ(document.RecentItems().entries(), QStringList{file});
    EXPECT_EQ(test::readBytes(RecentItemsFile()).mid(4), file.toUtf8());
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
    ASSERT_TRUE(document.MenuSaveMXP());
    const QByteArray saved = test::readBytes(file);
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
        project.RollList[1]->Rolldesc = {value};
        const bool written = document.MenuSaveMXP();
        if (*tag) {
            EXPECT_FALSE(written);
            EXPECT_EQ(test::readBytes(file), saved);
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
        ASSERT_EQ(model::readProjectText(QString::fromUtf8(test::readBytes(file)), back, section,
                                         [](const QString&, const QString& stored) {
                                             return model::MissingImageSearch::Result{
                                                 model::MissingImageSearch::Result::Found, stored};
                                         }),
                  ReadResult::Complete);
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
    ASSERT_TRUE(document.CreatePrefs());
    const QByteArray saved = test::readBytes(file);
    const QByteArray prefs = test::readBytes(mainPrefsFile());
    test::writeBytes(path("other.txt"), "another project");
    failWriting = true;

    document.MenuSaveMXP();
    EXPECT_EQ(test::readBytes(file), saved);

    ui.queueChoice(path("other.txt"));
    EXPECT_FALSE(document.PrefsSaveAllXML());
    EXPECT_EQ(test::readBytes(path("other.txt")), "another project");
    EXPECT_EQ(document.albumname(), "shop.txt"); // the project is not renamed

    EXPECT_FALSE(document.CreatePrefs());
    EXPECT_EQ(test::readBytes(mainPrefsFile()), prefs);
    EXPECT_EQ(ui.messages(), QStringList(3, "Error in CreateSaveSettingXML"));
}

TEST_F(ProjectDocumentTest, AFileThatCannotBeWrittenShowsTheCommandsMessage) {
    ui.queueChoice(path("no/such/folder/shop.txt"));
    EXPECT_FALSE(document.PrefsSaveAllXML());
    EXPECT_TRUE(document.isUnnamed());

    document.setIdentity(path("gone/shop.txt"));
    EXPECT_FALSE(document.saveProjectFile(false));

    // The per-user folder's place is taken by a file.
    test::writeBytes(platform::AppPaths::configFolder(), "not a folder");
    EXPECT_FALSE(document.CreatePrefs());

    // Each names the file it could not write and why.
    const QString noFolder = ": creating failed: " + qt_error_string(ENOENT);
    EXPECT_EQ(ui.messages(),
              (QStringList{"Error in SavePref Prefs: " + path("no/such/folder/shop.txt") + noFolder,
                           "Error in SavePref Prefs1: " + path("gone/shop.txt") + noFolder,
                           "Error in Create Prefs"}));
}

TEST_F(ProjectDocumentTest, TheSiteCopyIsOnlyRefreshedAndCarriesNoSecrets) {
    const QString out = path("site");
    QDir().mkpath(out);
    const QString copy = out + "/deder.xml";
    project.settings.set(keys::prefs::outfield, out);
    document.setIdentity(path("shop.txt"));
    test::writeBytes(path("shop.txt"), "own file");

    EXPECT_FALSE(document.saveProjectFile(true));
    EXPECT_FALSE(QFileInfo::exists(copy)) << "never created";
    test::writeBytes(copy, "");
    EXPECT_FALSE(document.saveProjectFile(true));
    EXPECT_EQ(test::readBytes(copy), "");

    test::writeBytes(copy, "published before");
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_TRUE(document.saveProjectFile(true));
    EXPECT_TRUE(QFile::permissions(copy) & QFileDevice::ReadOther);
    const QByteArray bytes = test::readBytes(copy);
    EXPECT_EQ(bytes, expectedBytes(Secrets::Blank));
    EXPECT_TRUE(bytes.contains("<Roll0_password></Roll0_password>"));
    EXPECT_TRUE(bytes.contains("<CartKey></CartKey>"));
    EXPECT_FALSE(bytes.contains("secret"));
    EXPECT_EQ(test::readBytes(path("shop.txt")), "own file");
    EXPECT_EQ(document.RecentItems().entries(), QStringList{copy});

    project.settings.set(keys::prefs::outfield, "Macintosh HD:site");
    EXPECT_FALSE(document.saveProjectFile(true));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProjectDocumentTest, SaveAsDefaultWritesTheSettingsSectionAloneToMainPrefs) {
    document.setIdentity(path("shop.txt"));
    for (int round = 0; round < 2; ++round) {
        project.settings.set(keys::prefs::outfield, round ? "/second" : "/first");
        ASSERT_TRUE(document.CreatePrefs());
        const QByteArray bytes = test::readBytes(mainPrefsFile());
        EXPECT_EQ(bytes, (document.CreateSaveSettingXML().value() + "\r").toUtf8());
        EXPECT_TRUE(bytes.startsWith(round ? "<outfield>/second</outfield>\r"
                                           : "<outfield>/first</outfield>\r"));
    }
    EXPECT_TRUE(ownerOnly(mainPrefsFile()));
    EXPECT_EQ(document.albumname(), "shop.txt");
    EXPECT_TRUE(document.RecentItems().entries().isEmpty());
}

TEST_F(ProjectDocumentTest, SaveAsDefaultLeavesTheSitesAdhocKeyToTheProject) {
    Project shop;
    ProjectDocument real(shop);
    const QString key(64, u'a');
    shop.settings.set(keys::shoppingcart::adhocSecret, key);
    ASSERT_TRUE(real.CreatePrefs());
    EXPECT_FALSE(test::readBytes(mainPrefsFile()).contains(key.toLatin1()));
    EXPECT_EQ(shop.settings.get(keys::shoppingcart::adhocSecret), key);
    ui.queueChoice(path("shop.txt"));
    ASSERT_TRUE(real.PrefsSaveAllXML());
    EXPECT_TRUE(test::readBytes(path("shop.txt")).contains(key.toLatin1()));
}

TEST_F(ProjectDocumentTest, NewEmptiesTheCategoriesOnlyWhenThereAreSomeAndTheUserAgrees) {
    document.setIdentity(path("shop.txt"));
    EXPECT_FALSE(document.MenuNewMXP([] { return false; }));
    EXPECT_FALSE(document.MenuNewMXP()); // the interaction answers Cancel
    EXPECT_EQ(ui.questions(), QStringList{"Are You Sure That You Want To Make a New dEder?\n"
                                          "Hit cancel if you need to save"});
    EXPECT_EQ(names(), QStringList{"Hats"});

    ui.queueAnswer(Answer::Yes);
    project.arrays.append({"in the editor", "", "", "", "", "", "", "", ""});
    EXPECT_TRUE(document.MenuNewMXP());
    EXPECT_TRUE(project.RollList.isEmpty());
    EXPECT_TRUE(project.arrays.isEmpty());
    EXPECT_EQ(document.albumname(), "untitled");
    EXPECT_EQ(document.albumFilePath(), "");
    EXPECT_EQ(document.AlbumFile(), "");
    EXPECT_TRUE(project.settings.get(keys::prefs::rb));

    // With no categories New does nothing, and the name stays.
    project.settings.set(keys::prefs::albumname, "kept");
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
    project.arrays.append({"in hand", "", "", "", "", "", "", "", ""});
    ui.queueChoice(path("other.txt"));
    document.MenuLoadMXP();
    EXPECT_EQ(names(), (QStringList{"Hats", "Shoes"}));
    EXPECT_TRUE(project.arrays.isEmpty());
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), "/from/file");
    EXPECT_TRUE(project.settings.get(keys::prefs::rb)); // not in the file's settings: kept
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
    document.MenuLoadMXP();
    ui.queueChoice(path("missing.txt"));
    document.MenuLoadMXP();
    EXPECT_EQ(names(), QStringList{"Hats"});
    EXPECT_TRUE(document.isUnnamed());
    EXPECT_EQ(document.loadFile(path("missing.txt")), ReadResult::NotRead);
    EXPECT_EQ(names(), QStringList{"Hats"});
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProjectDocumentTest, OpeningADocumentReplacesTheCategories) {
    test::writeBytes(path("a.txt"), "<Roll0>0</Roll0> <Roll0_name>Coats</Roll0_name> \r\r"
                                    "<outfield>/o</outfield>\r");
    EXPECT_EQ(document.loadFile(path("a.txt")), ReadResult::Complete);
    EXPECT_EQ(names(), QStringList{"Coats"});
    EXPECT_TRUE(project.settings.get(keys::prefs::rb));
    EXPECT_EQ(document.AlbumFile(), path("a.txt"));
}

// Asks to cancel as soon as the read has reported how far it got.
class CancelOnFirstReport final : public platform::Progress {
public:
    void setCount(int, int) override { reported_ = true; }
    bool cancelRequested() const override { return reported_; }

private:
    bool reported_ = false;
};

TEST_F(ProjectDocumentTest, ACancelledReadLeavesTheProjectItsNameAndTheListAsTheyWere) {
    test::writeBytes(path("shop.txt"), "<Roll0>0</Roll0> <Roll0_name>Coats</Roll0_name> "
                                       "<Img0_Name>a</Img0_Name> <Img0_Desc></Img0_Desc> "
                                       "<Img0_Options></Img0_Options> <Img0_Path></Img0_Path> "
                                       "<Img0_Rotation>0</Img0_Rotation> \r"
                                       "<Img1_Name>b</Img1_Name> <Img1_Desc></Img1_Desc> "
                                       "<Img1_Options></Img1_Options> <Img1_Path></Img1_Path> "
                                       "<Img1_Rotation>0</Img1_Rotation> \r\r"
                                       "<outfield>/from/file</outfield>\r");
    const std::function<ReadResult()> commands[] = {
        [&] {
            ui.queueChoice(path("shop.txt"));
            return document.PrefsLoadAllXML();
        },
        [&] { return document.loadFile(path("shop.txt")); },
        [&] { return document.loadProjectFile(path("shop.txt")); },
    };
    int runs = 0;
    document.setReadRunner([&](const ProjectDocument::ReadWork& work) {
        ++runs;
        CancelOnFirstReport progress;
        return work(progress);
    });
    project.arrays.ArrayReDim();
    project.arrays.append({"in hand", "", "", "", "", "", "", "", ""});
    project.settings.set(keys::prefs::outfield, "/mine");
    for (const auto& command : commands) {
        EXPECT_EQ(command(), ReadResult::Cancelled);
        EXPECT_EQ(names(), QStringList{"Hats"});
        EXPECT_EQ(project.RollList.first()->Rollcontents, QStringList{"Hats 1"});
        EXPECT_EQ(project.arrays.contents(), QStringList{"in hand"});
        EXPECT_EQ(project.settings.get(keys::prefs::outfield), "/mine");
        EXPECT_TRUE(document.isUnnamed());
        EXPECT_TRUE(document.AlbumFile().isEmpty());
        EXPECT_TRUE(document.RecentItems().entries().isEmpty());
    }
    EXPECT_EQ(runs, 3);

    // Run to its end through the runner, the read is taken over whole.
    document.setReadRunner(
        [](const ProjectDocument::ReadWork& work) { return work(platform::noProgress()); });
    EXPECT_EQ(document.loadProjectFile(path("shop.txt")), ReadResult::Complete);
    EXPECT_EQ(names(), (QStringList{"Hats", "Coats"}));
    EXPECT_EQ(project.RollList.last()->Rollcontents, (QStringList{"a", "b"}));
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), "/from/file");
    EXPECT_EQ(document.AlbumFile(), path("shop.txt"));
}

TEST_F(ProjectDocumentTest, ProjectFilesAreReadAsUtf8OrElseLatin1) {
    test::writeBytes(path("latin1.txt"), "<Roll0_name>Caf\xe9</Roll0_name> ");
    document.loadFile(path("latin1.txt"));
    test::writeBytes(path("utf8.txt"), "<Roll0_name>Caf\xc3\xa9</Roll0_name> ");
    document.loadProjectFile(path("utf8.txt"));
    EXPECT_EQ(names(), (QStringList{"Caf\u00e9", "Caf\u00e9"}));
}

TEST_F(ProjectDocumentTest, AFileThatCannotBeReadIsReportedButStillRecorded) {
    QDir().mkpath(path("folder.txt"));
    EXPECT_EQ(document.loadProjectFile(path("folder.txt")), ReadResult::Failed);
    EXPECT_EQ(ui.messages(), QStringList{"Error in Load Prefs XML"});
    EXPECT_EQ(names(), QStringList{"Hats"});
    EXPECT_EQ(document.AlbumFile(), path("folder.txt"));
}

TEST_F(ProjectDocumentTest, StartUpReadsMainPrefsAndLeavesTheProjectUnnamed) {
    readMainPrefs(document);
    EXPECT_TRUE(document.isUnnamed());
    EXPECT_TRUE(document.RecentItems().entries().isEmpty());

    project.settings.set(keys::prefs::outfield, "/defaults");
    ASSERT_TRUE(document.CreatePrefs());
    Project fresh;
    ProjectDocument started(fresh, section);
    readMainPrefs(started);
    EXPECT_EQ(fresh.settings.get(keys::prefs::outfield), "/defaults");
    EXPECT_TRUE(fresh.RollList.isEmpty());
    EXPECT_EQ(started.albumname(), "");
    EXPECT_EQ(started.albumFilePath(), "");
    EXPECT_EQ(started.AlbumFile(), "");
    EXPECT_EQ(started.RecentItems().entries(), QStringList{mainPrefsFile()});
}

} // namespace
} // namespace merxly
