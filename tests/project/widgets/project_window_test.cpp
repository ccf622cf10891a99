/*
 * Shows a main window and checks its title, its object name and that it is at least 823 by 620 in
 * size.
 */
#include "project/widgets/project_window.h"

#include <gtest/gtest.h>

namespace merxly {
namespace {

TEST(ProjectWindowTest, HasTheApplicationTitleAndMinimumSize) {
    ProjectWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Merxly Professional by Merxly Labs"));
    EXPECT_EQ(window.objectName(), QStringLiteral("Main2"));
    EXPECT_GE(window.width(), 823);
    EXPECT_GE(window.height(), 620);
}

} // namespace
} // namespace merxly
