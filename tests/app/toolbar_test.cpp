/*
 * Checks the toolbar against one table of expected items, then checks the icon lookup separately.
 * The fixture shows the toolbar in a real window, because the tests read laid-out positions and
 * send mouse clicks. Both toolbar tests walk the same table, so a changed item needs editing only
 * there.
 */
#include "app/toolbar.h"

#include "app/toolbar_icons.h"

#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace merxly::app {
namespace {

struct Item {
    const char* name;
    const char* caption;
    const char* helpTag;
};

// Listed in on-screen order, since the first test pairs entry i with action i. A null caption
// marks a spacer, which must not be a button and must report no click.
const Item items[] = {
    {"ToolItemNew", "New", "Create a new dEder"},
    {"ToolItemSave", "Save", "Save your dEder settings"},
    {"ToolItemLoad", "Load", "Load a dEder"},
    {"ToolItemOptions", "HTML Options", "Open HTML and cart options"},
    {"ToolItemJavascript", "Javascript", "Load Javascript"},
    {"ToolItemShipping", "Shipping", "Load Shipping"},
    {"ToolItem6", nullptr, nullptr},
    {"ToolItem1", nullptr, nullptr},
    {"ToolItem2", nullptr, nullptr},
    {"ToolItemHelp", "Help", "Open Help"},
};

class ToolbarMPTest : public ::testing::Test {
protected:
    ToolbarMPTest() {
        window.addToolBar(toolbar);
        window.resize(823, 620);
        window.show();
    }

    QMainWindow window;
    // Adding the toolbar to the window makes the window its parent, so the window deletes it and
    // the fixture must not.
    ToolbarMP* toolbar = new ToolbarMP;
};

TEST_F(ToolbarMPTest, ShowsTheTenItemsInOrderWithHelpLast) {
    EXPECT_EQ(toolbar->objectName(), "Toolbar1");
    const QList<QAction*> actions = toolbar->actions();
    // Must stop the test on a mismatch, because the loop uses the action index to read the table.
    ASSERT_EQ(actions.size(), std::size(items));
    // Starting at -1 lets the first item sit at x = 0. QRect's right edge is inclusive, so an item
    // covering 0 to 31 allows the next to start at 32, while any overlap fails.
    int previousRight = -1;
    for (int i = 0; i < actions.size(); ++i) {
        const Item& item = items[i];
        QWidget* shown = toolbar->widgetForAction(actions[i]);
        ASSERT_NE(shown, nullptr) << item.name;
        EXPECT_EQ(shown->objectName(), item.name);
        EXPECT_TRUE(shown->isEnabled()) << item.name;
        EXPECT_GT(shown->geometry().left(), previousRight) << item.name;
        previousRight = shown->geometry().right();
        auto* button = qobject_cast<QToolButton*>(shown);
        if (item.caption == nullptr) {
            EXPECT_EQ(button, nullptr) << item.name << " is a spacer";
            continue;
        }
        ASSERT_NE(button, nullptr) << item.name;
        EXPECT_EQ(button->text(), item.caption);
        EXPECT_EQ(button->toolTip(), item.helpTag);
        EXPECT_FALSE(button->icon().isNull()) << item.name;
    }
    // The spacers push Help to the far end.
    EXPECT_GT(toolbar->findChild<QWidget*>("ToolItemHelp")->geometry().right(),
              toolbar->width() - 100);
}

TEST_F(ToolbarMPTest, ClickingAButtonReportsItsNameAndASpacerNothing) {
    QSignalSpy clicked(toolbar, &ToolbarMP::itemClicked);
    for (const Item& item : items) {
        auto* shown = toolbar->findChild<QWidget*>(item.name);
        ASSERT_NE(shown, nullptr) << item.name;
        QTest::mouseClick(shown, Qt::LeftButton);
        if (item.caption == nullptr) {
            EXPECT_EQ(clicked.size(), 0) << item.name;
            continue;
        }
        ASSERT_EQ(clicked.size(), 1) << item.name;
        // Taking the signal out empties the spy, so the next button again counts exactly 1 and a
        // spacer counts 0.
        EXPECT_EQ(clicked.takeFirst().at(0).toString(), item.name);
    }
}

TEST(ToolbarIconsTest, EachPictureIsDrawnAndDiffersFromTheOthers) {
    const QStringList pictures = {"Barpage", "Barsave",  "Barfolder1", "Baradvanced",
                                  "BARjs",   "MISCmail", "Barhelp"};
    QList<QImage> drawn;
    for (const QString& picture : pictures) {
        const QIcon icon = toolbarIcon(picture);
        ASSERT_FALSE(icon.isNull()) << picture.toStdString();
        const QImage image = icon.pixmap(32, 32).toImage();
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        // At 32 by 32 there are 1024 pixels, so more than about 15% must be mostly opaque; a blank
        // picture fails.
        EXPECT_GT(opaque, 150) << picture.toStdString();
        EXPECT_FALSE(drawn.contains(image)) << picture.toStdString();
        drawn.append(image);
    }
    EXPECT_TRUE(toolbarIcon("Nothing").isNull());
}

} // namespace
} // namespace merxly::app
