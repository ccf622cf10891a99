/*
 * Checks that a started application ties its project window to its own project and fills in the
 * hooks the window uses for publishing and category editing.
 */
#include "app_fixture.h"

#include "project/publish_run.h"

#include <QLineEdit>

namespace merxly::app {
namespace {

class ProjectWindowWiringTest : public test::AppTest {
protected:
    ProjectWindowWiringTest() { startApp(); }
    ui::project::ProjectWindow& window() { return *app->projectWindow(); }
};

TEST_F(ProjectWindowWiringTest, TheWindowShowsTheApplicationsProjectAfterALoad) {
    ASSERT_NE(app->projectWindow(), nullptr);
    // Addresses are compared because an equal copy would not do: a later load must reach the
    // window.
    EXPECT_EQ(&window().project(), &app->project());

    app->Event_OpenDocument(writeProject("shop.txt", {"Hats", "Shoes"}));
    EXPECT_EQ(window().categoryModel().rowCount(), 2);
}

TEST_F(ProjectWindowWiringTest, PublishingRunsBehindTheProgressWindowAndRefreshesTheSiteCopy) {
    const ui::project::ProjectWindowHooks& hooks = window().hooks();
    // Fatal checks, since the test goes on to call runPublish.
    ASSERT_TRUE(hooks.runPublish);
    ASSERT_TRUE(hooks.refreshDederXml);
    ASSERT_TRUE(hooks.openCategoryEditor);
    ASSERT_TRUE(hooks.openNewCategoryEditor);

    // The runner hands the work a progress that reaches the window and
    // returns the work's result.
    bool ranWithProgress = false;
    const project::PublishResult result =
        hooks.runPublish(&window(), [&](platform::Progress& progress) {
            progress.setStep(QStringLiteral("Creating html files"));
            // Comparing addresses tells a progress made for this run from the one noProgress()
            // gives.
            ranWithProgress = &progress != &platform::noProgress();
            return project::PublishResult{};
        });
    EXPECT_TRUE(ranWithProgress);
    // The work returned an empty result, so the runner must not have added problems.
    EXPECT_TRUE(result.problems.isEmpty());
}

} // namespace
} // namespace merxly::app
