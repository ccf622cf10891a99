#include "app_fixture.h"
#include "settings/keys/application/output.h"

#include <QApplication>
#include <QPushButton>

using merxly::model::MissingImageSearch;
using merxly::model::ProductArrays;
using merxly::model::Project;
using merxly::model::ProjectDocument;
using merxly::model::Roll;

namespace merxly::app {
namespace {

// Answers the search for a missing picture with the folder that holds it,
// noting the window the question came up over, and presses that window's
// Cancel on the way when told to.
class PictureFolderAnswers final : public platform::UserInteraction {
public:
    QString file;
    QString folder;
    bool pressCancel = false;
    // One entry per folder question; an empty string means that no modal window was open at the
    // time.
    QStringList shownOver;

    void showMessage(const QString&) override {}
    Answer ask(const QString&, bool) override { return Answer::Cancel; }
    // Load over the categories there adds the file to them.
    Answer askChoice(const QString&, const QString&, const QString&) override { return Answer::No; }
    std::optional<QString> chooseOpenFile(const QString&, const QStringList&,
                                          const QString&) override {
        return file;
    }
    std::optional<QString> chooseSaveFile(const QString&, const QString&,
                                          const QStringList&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override {
        QWidget* window = QApplication::activeModalWidget();
        shownOver.append(window ? window->objectName() : QString());
        // The click lands while the load still waits for its answer, so the folder returned below
        // reaches a load that is already cancelled.
        if (pressCancel && window)
            window->findChild<QPushButton*>("CancelButton")->click();
        return folder;
    }
};

class ProjectLoadingTest : public test::AppTest {
protected:
    ProjectLoadingTest() {
        startApp();
        addCategory("Old");
        app->project().settings.set(keys::prefs::outfield, "/before");
        // A category of two products whose pictures have moved.
        Project project;
        auto hats = std::make_shared<Roll>();
        hats->RollMainName = "Hats";
        ProductArrays products;
        // The products name /gone/a.jpg and /gone/b.jpg while the files are written under
        // pictures, so a load has to ask for the folder.
        for (const char* name : {"a.jpg", "b.jpg"}) {
            products.append({name, "", "", "", QStringLiteral("/gone/") + name, "0", "", "", ""});
            test::writeBytes(path(QStringLiteral("pictures/") + name), "picture");
        }
        products.copyInto(*hats);
        project.RollList.append(hats);
        project.settings.set(keys::prefs::outfield, "/after");
        ProjectDocument document(project);
        document.setIdentity(path("hats.txt"));
        test::writeBytes(path("hats.txt"), "x");
        EXPECT_TRUE(document.saveProjectFile(false));
        answers.file = path("hats.txt");
        answers.folder = path("pictures");
    }

    PictureFolderAnswers answers;
    // Declared after the answers it is built from, so it is destroyed before them; both exist
    // before the constructor body starts the application.
    platform::ScopedInteraction answering{answers};
};

TEST_F(ProjectLoadingTest, LoadingRunsBehindTheProgressWindowAndCancelLeavesTheProjectAsItWas) {
    struct Case {
        const char* command;
        bool cancel;
        // The names expected afterwards, in list order: Open Document replaces Old, Load puts Hats
        // after it, and a cancel leaves Old alone.
        QStringList categories;
    } const cases[] = {
        {"Open Document", false, {"Hats"}},
        {"Load", false, {"Old", "Hats"}},
        {"Open Document", true, {"Old"}},
        {"Load", true, {"Old"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << (c.cancel ? ", cancelled" : ""));
        app->project().RollList.clear();
        addCategory("Old");
        app->project().settings.set(keys::prefs::outfield, "/before");
        app->document().clearIdentity();
        app->document().RecentItems().Clear();
        // Each case expects the folder question, so none may start with what the search kept from
        // the case before.
        app->document().imageSearch() = MissingImageSearch();
        answers.shownOver.clear();
        answers.pressCancel = c.cancel;

        if (QLatin1String(c.command) == QLatin1String("Load"))
            app->loadProject();
        else
            app->Event_OpenDocument(path("hats.txt"));

        // Exactly one entry: two missing pictures lead to a single question, asked while
        // ProgressWin is the modal window.
        EXPECT_EQ(answers.shownOver, QStringList{"ProgressWin"});
        EXPECT_EQ(categories(), c.categories);
        if (c.cancel) {
            EXPECT_EQ(app->project().settings.get(keys::prefs::outfield), "/before");
            EXPECT_TRUE(app->document().AlbumFile().isEmpty());
            EXPECT_TRUE(app->document().RecentItems().entries().isEmpty());
        } else {
            EXPECT_EQ(app->project().settings.get(keys::prefs::outfield), "/after");
            EXPECT_EQ(app->document().AlbumFile(), path("hats.txt"));
            // The loaded category is the last one in both commands: the only one after Open
            // Document, the second after Load.
            EXPECT_EQ(app->project().RollList.last()->Rollpaths,
                      (QStringList{path("pictures/a.jpg"), path("pictures/b.jpg")}));
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
} // namespace merxly::app
