/*
 * Checks how a picture named in a project is found again when it is no longer at its stored path.
 * LoadCheck tries the stored path, then the folders chosen earlier, and then asks for a folder
 * until the picture turns up or the user cancels. The answers come from a queue in ui, which also
 * records messages and dialogs. A search object keeps its chosen folders and its folder listings
 * between calls, so the order of calls within a test matters.
 */
#include "model/missing_image_search.h"

#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using merxly::model::imageFileName;
using merxly::model::MissingImageSearch;

namespace merxly {
namespace {

using Kind = MissingImageSearch::Result::Kind;

class MissingImageSearchTest : public test::TempHomeTest {
protected:
    // The content is no real picture, so being found cannot depend on the file being readable as
    // one.
    QString image(const QString& relative) {
        test::writeBytes(path(relative), "jpeg");
        return path(relative);
    }
    QString folder(const QString& relative) {
        QDir().mkpath(path(relative));
        return path(relative);
    }

    MissingImageSearch search;
};

TEST(ImageFileNameTest, TakesThePartAfterTheLastSlashOrElseTheLastColon) {
    // A slash anywhere wins over colons, so odd:name.jpg keeps its colon. A path ending in a slash
    // has no file name and gives an empty text.
    struct Case {
        const char* path;
        const char* name;
    } const cases[] = {
        {"/home/me/pics/a.jpg", "a.jpg"},
        {"Macintosh HD:Users:me:pics:a.jpg", "a.jpg"},
        {"/home/me/odd:name.jpg", "odd:name.jpg"},
        {"plain.jpg", "plain.jpg"},
        {"/home/me/pics/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imageFileName(c.path), c.name) << c.path;
}

TEST_F(MissingImageSearchTest, AnImageAtItsStoredPathIsFoundWithoutAsking) {
    const QString stored = image("pics/a.jpg");
    const auto result = search.LoadCheck("a.jpg", stored);
    EXPECT_EQ(result.kind, Kind::Found);
    EXPECT_EQ(result.path, stored);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.dialogs().isEmpty());
}

TEST_F(MissingImageSearchTest, MovedImagesAskOnceAndAreFoundInTheRememberedFolder) {
    const QString a = image("moved/a.jpg");
    const QString b = image("moved/b.jpg");
    // One choice is queued for two lost pictures, so the second must come from the folder
    // remembered from the first.
    ui.queueChoice(folder("moved"));
    auto result = search.LoadCheck("a.jpg", "/old/place/a.jpg");
    EXPECT_EQ(result.kind, Kind::Found);
    EXPECT_EQ(result.path, a);
    EXPECT_EQ(ui.messages(), QStringList{"The image a.jpg was not found, Please locate the folder "
                                         "where the image is stored"});

    result = search.LoadCheck("b.jpg", "/old/place/b.jpg");
    EXPECT_EQ(result.path, b);
    EXPECT_EQ(ui.dialogs().size(), 1);
}

TEST_F(MissingImageSearchTest, ColonPathsFromOldFilesAreRelinkedByFileName) {
    const QString a = image("moved/a.jpg");
    ui.queueChoice(folder("moved"));
    // Nothing exists at the colon path, so the file name is all there is to look for in the chosen
    // folder.
    const auto result = search.LoadCheck("a.jpg", "Macintosh HD:Users:me:a.jpg");
    EXPECT_EQ(result.kind, Kind::Found);
    EXPECT_EQ(result.path, a);
}

TEST_F(MissingImageSearchTest, AFolderWithoutTheImageIsRememberedAndTheUserIsAskedAgain) {
    const QString wrong = folder("wrong");
    const QString right = folder("right");
    const QString a = image("right/a.jpg");
    ui.queueChoice(wrong);
    ui.queueChoice(right);
    const auto result = search.LoadCheck("a.jpg", "/nowhere/a.jpg");
    EXPECT_EQ(result.path, a);
    EXPECT_EQ(ui.messages().size(), 2);
    // The wrong folder is kept too, in the order of choosing, so a later picture can still be
    // found in it.
    EXPECT_EQ(search.tempfolders(), (QStringList{wrong, right}));
}

TEST_F(MissingImageSearchTest, TheFolderChosenFirstWins) {
    image("first/a.jpg");
    image("second/b.jpg");
    image("second/a.jpg");
    ui.queueChoice(folder("first"));
    ui.queueChoice(folder("second"));
    // The first call remembers the folder first. The second finds no b.jpg there and asks, which
    // adds the folder second. Both now hold an a.jpg, and the third call must take the one from
    // the earlier folder.
    search.LoadCheck("a.jpg", "/x/a.jpg");
    search.LoadCheck("b.jpg", "/x/b.jpg");
    const auto result = search.LoadCheck("a.jpg", "/y/a.jpg");
    EXPECT_EQ(result.path, path("first/a.jpg"));
}

TEST_F(MissingImageSearchTest, CancellingTheFolderDialogGivesUp) {
    // With nothing queued, the folder dialog answers as if cancelled.
    const auto result = search.LoadCheck("a.jpg", "/x/a.jpg");
    EXPECT_EQ(result.kind, Kind::Cancelled);
    EXPECT_TRUE(search.tempfolders().isEmpty());
}

TEST_F(MissingImageSearchTest, ANameThatNamesNoFileFailsWithItsMessage) {
    folder("pics");
    // This folder would be the answer if the user were asked; the empty dialog list below shows
    // that the search stops before that.
    ui.queueChoice(path("pics"));
    const auto result = search.LoadCheck("", path("pics") + "/");
    EXPECT_EQ(result.kind, Kind::Failed);
    EXPECT_EQ(ui.messages(), QStringList{"Error finding some of the images"});
    EXPECT_TRUE(ui.dialogs().isEmpty());
}

// The listing of a folder answers as looking at the file itself would.
TEST_F(MissingImageSearchTest, WhatCountsAsAnImageAtItsStoredPath) {
    const QString pics = folder("pics");
    image("pics/a.jpg");
    image("pics/.hidden.jpg");
    folder("pics/folder.jpg");
    folder("elsewhere/sub");
    image("elsewhere/b.jpg");
    // Links are judged by what they lead to: link.jpg ends at a file and counts, while
    // dangling.jpg ends nowhere and linked-folder.jpg at a folder.
    QFile::link(path("elsewhere/b.jpg"), path("pics/link.jpg"));
    QFile::link(path("nowhere.jpg"), path("pics/dangling.jpg"));
    QFile::link(path("elsewhere/sub"), path("pics/linked-folder.jpg"));
    // This link leads to elsewhere/sub, so up/../a.jpg means elsewhere/a.jpg, which does not
    // exist. Shortening the path as mere text would give pics/a.jpg and a false find.
    QFile::link(path("elsewhere/sub"), path("pics/up"));
    struct Case {
        QString stored;
        QString found; // empty: not there, so the user is asked
    } const cases[] = {
        {pics + "/a.jpg", pics + "/a.jpg"},
        {pics + "/.hidden.jpg", pics + "/.hidden.jpg"},
        {pics + "/link.jpg", pics + "/link.jpg"},
        {pics + "/folder.jpg", ""},
        {pics + "/dangling.jpg", ""},
        {pics + "/linked-folder.jpg", ""},
        {pics + "/missing.jpg", ""},
        // ".." climbs from where the link leads, not back into pics.
        {pics + "/up/../a.jpg", ""},
        {pics + "//a.jpg", pics + "/a.jpg"},
    };
    for (const Case& c : cases) {
        // A new search for each case, so that no listing or chosen folder carries over from the
        // one before.
        MissingImageSearch fresh;
        const auto result = fresh.LoadCheck(imageFileName(c.stored), c.stored);
        if (c.found.isEmpty()) {
            // No folder is queued, so a picture that is not there ends in a cancelled dialog.
            EXPECT_EQ(result.kind, Kind::Cancelled) << c.stored.toStdString();
        } else {
            EXPECT_EQ(result.kind, Kind::Found) << c.stored.toStdString();
            // The path found may differ from the stored one: a doubled slash comes back as a
            // single one.
            EXPECT_EQ(result.path, c.found) << c.stored.toStdString();
        }
    }
}

TEST_F(MissingImageSearchTest, AListingServesOneLoadAndMissesLookAtTheDisk) {
    const QString a = image("pics/a.jpg");
    // This call makes the search list pics while b.jpg is not there yet.
    ASSERT_EQ(search.LoadCheck("a.jpg", a).kind, Kind::Found);
    // Put there after the folder was listed: still found.
    const QString b = image("pics/b.jpg");
    EXPECT_EQ(search.LoadCheck("b.jpg", b).path, b);
    // Gone before the next load: that load does not take it from the last.
    QFile::remove(a);
    // Marks the end of one load. A listing kept beyond it could still name a.jpg after the file
    // has gone.
    search.forgetListings();
    EXPECT_EQ(search.LoadCheck("a.jpg", a).kind, Kind::Cancelled);
}

// A user interface whose folder dialog fails with an exception. The other questions are answered
// as cancelled, and messages are kept so that the test can read them.
class ThrowingInteraction final : public platform::UserInteraction {
public:
    void showMessage(const QString& text) override { messages.append(text); }
    Answer ask(const QString&, bool) override { return Answer::Cancel; }
    std::optional<QString> chooseOpenFile(const QString&, const QStringList&,
                                          const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const QString&, const QString&,
                                          const QStringList&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override {
        throw std::runtime_error("dialog broke");
    }
    QStringList messages;
};

TEST_F(MissingImageSearchTest, ARunTimeErrorIsReportedAsAFailedSearch) {
    ThrowingInteraction throwing;
    // Takes the place of the fixture's ui for this test. It is declared after throwing so that it
    // is undone before that object is gone.
    const platform::ScopedInteraction installed(throwing);
    const auto result = search.LoadCheck("a.jpg", "/x/a.jpg");
    // The exception must not leave LoadCheck; it becomes a result the caller can handle like other
    // failures.
    EXPECT_EQ(result.kind, Kind::Failed);
    // Only the last message is compared, as the request to locate the folder may come before it.
    EXPECT_EQ(throwing.messages.last(), "Error finding some of the images");
}

} // namespace
} // namespace merxly
