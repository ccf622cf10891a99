#include "model/missing_image_search.h"

#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <stdexcept>

using merxly::model::imageFileName;
using merxly::model::MissingImageSearch;

namespace merxly {
namespace {

using Kind = MissingImageSearch::Result::Kind;

class MissingImageSearchTest : public test::TempHomeTest {
protected:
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
    EXPECT_EQ(search.tempfolders(), (QStringList{wrong, right}));
}

TEST_F(MissingImageSearchTest, TheFolderChosenFirstWins) {
    image("first/a.jpg");
    image("second/b.jpg");
    image("second/a.jpg");
    ui.queueChoice(folder("first"));
    ui.queueChoice(folder("second"));
    search.LoadCheck("a.jpg", "/x/a.jpg");
    search.LoadCheck("b.jpg", "/x/b.jpg");
    const auto result = search.LoadCheck("a.jpg", "/y/a.jpg");
    EXPECT_EQ(result.path, path("first/a.jpg"));
}

TEST_F(MissingImageSearchTest, CancellingTheFolderDialogGivesUp) {
    const auto result = search.LoadCheck("a.jpg", "/x/a.jpg");
    EXPECT_EQ(result.kind, Kind::Cancelled);
    EXPECT_TRUE(search.tempfolders().isEmpty());
}

TEST_F(MissingImageSearchTest, ANameThatNamesNoFileFailsWithItsMessage) {
    folder("pics");
    ui.queueChoice(path("pics"));
    const auto result = search.LoadCheck("", path("pics") + "/");
    EXPECT_EQ(result.kind, Kind::Failed);
    EXPECT_EQ(ui.messages(), QStringList{"Error finding some of the images"});
    EXPECT_TRUE(ui.dialogs().isEmpty());
}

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
    const platform::ScopedInteraction installed(throwing);
    const auto result = search.LoadCheck("a.jpg", "/x/a.jpg");
    EXPECT_EQ(result.kind, Kind::Failed);
    EXPECT_EQ(throwing.messages.last(), "Error finding some of the images");
}

} // namespace
} // namespace merxly
