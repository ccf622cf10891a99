/*
 * Drives a real popup to check how an HCMenu is shown and what a choice or a dismissal leaves
 * behind. open() returns once the menu is gone, so each test that opens one first hands
 * whenMenuShown() a handler, which reads the popup or sends it a key while it is up. A choice
 * comes back both as the returned pointer and in selectedItem, and that index also decides where
 * the menu is placed when it opens.
 */
#include "ui/widgets/context_menu.h"

#include "support/popup_test_helper.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace merxly::ui::widgets {
namespace {

// Sets the items alone, so selectedItem and mousePlacement stay 0 until a test changes them.
HCMenu menuOf(std::initializer_list<const char*> texts) {
    HCMenu menu;
    for (const char* text : texts)
        menu.items.append(ConItem(QString::fromUtf8(text)));
    return menu;
}

// Chooses the entry shown at position (0 based) of the next menu.
void chooseEntry(int position) {
    test::whenMenuShown([position](QMenu& menu) {
        // value() gives null for a position past the end, so a menu with too few entries fails the
        // assertion instead of being read out of range.
        QAction* action = menu.actions().value(position);
        ASSERT_NE(action, nullptr);
        menu.setActiveAction(action);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
}

// Leaves room on every side of the point, so that a small menu is placed by its settings and not
// by the edge of the screen.
QPoint middleOfScreen() {
    return QGuiApplication::primaryScreen()->geometry().center();
}

TEST(HCMenuTest, StartsWithTheFirstItemAsTheOneChosenLast) {
    const HCMenu menu;
    EXPECT_EQ(menu.title, "M");
    EXPECT_EQ(menu.selectedItem, 0);
    EXPECT_EQ(menu.mousePlacement, 0);
    EXPECT_EQ(menu.fontSize, 0);
    EXPECT_TRUE(menu.items.isEmpty());
    const ConItem item;
    EXPECT_TRUE(item.enabled);
    EXPECT_TRUE(item.text.isEmpty());
}

TEST(HCMenuTest, ChoosingAnItemReturnsTheMenuWithItsIndex) {
    HCMenu menu = menuOf({"Cut", "Copy", "Paste"});
    chooseEntry(2);
    const QPoint at = middleOfScreen();
    EXPECT_EQ(menu.open(at.x(), at.y()), &menu);
    EXPECT_EQ(menu.selectedItem, 2);
}

TEST(HCMenuTest, DismissingReturnsNothingAndKeepsTheLastChoice) {
    HCMenu menu = menuOf({"Cut", "Copy"});
    // Not the default 0, so a dismissal that reset the index would show.
    menu.selectedItem = 1;
    test::whenMenuShown([](QMenu& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
    const QPoint at = middleOfScreen();
    EXPECT_EQ(menu.open(at.x(), at.y()), nullptr);
    EXPECT_EQ(menu.selectedItem, 1);
}

TEST(HCMenuTest, ADisabledItemIsShownGreyedAndCannotBeChosen) {
    HCMenu menu = menuOf({"Cut", "Copy"});
    menu.items[0].enabled = false;
    menu.selectedItem = 1;
    bool shownDisabled = false;
    test::whenMenuShown([&](QMenu& shown) {
        shownDisabled = !shown.actions().at(0)->isEnabled();
        shown.setActiveAction(shown.actions().at(0));
        QTest::keyClick(&shown, Qt::Key_Return);
    });
    const QPoint at = middleOfScreen();
    EXPECT_EQ(menu.open(at.x(), at.y()), nullptr);
    EXPECT_TRUE(shownDisabled);
    EXPECT_EQ(menu.selectedItem, 1);
}

TEST(HCMenuTest, TextsAreShownLiterallyAndAnEmptyOneAsABlankEntryThatCanBeChosen) {
    // A QMenu takes "&" as a mnemonic mark and a tab as the start of the shortcut column, so
    // neither can be passed on as it is.
    HCMenu menu = menuOf({"Save & Close", "", "A\tB"});
    QStringList shownTexts;
    test::whenMenuShown([&](QMenu& shown) {
        for (QAction* action : shown.actions())
            shownTexts.append(action->text());
        shown.setActiveAction(shown.actions().at(1));
        QTest::keyClick(&shown, Qt::Key_Return);
    });
    const QPoint at = middleOfScreen();
    EXPECT_EQ(menu.open(at.x(), at.y()), &menu);
    EXPECT_EQ(menu.selectedItem, 1);
    // "&&" is how a menu shows a literal "&".
    EXPECT_EQ(shownTexts, (QStringList{"Save && Close", " ", "A B"}));
}

// Where the menu opens for each placement, relative to the point.
TEST(HCMenuTest, OpensAtTheLeftOfOrAboveThePointAsPlaced) {
    // Placement 7 has the bits of both 1 and 2 set, yet is expected to open as 0 does: it is not
    // read as a set of flags.
    const struct {
        int placement;
        bool left, above;
    } cases[] = {
        {0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {7, false, false}};
    for (const auto& c : cases) {
        HCMenu menu = menuOf({"Cut", "Copy", "Paste", "Delete"});
        menu.mousePlacement = c.placement;
        menu.selectedItem = -1; // nothing to place under the point
        QRect shownAt;
        test::whenMenuShown([&](QMenu& shown) { shownAt = shown.geometry(); });
        const QPoint at = middleOfScreen();
        menu.open(at.x(), at.y());
        SCOPED_TRACE(c.placement);
        // right() and bottom() are the last pixels inside the menu. Together the four checks also
        // fail a menu that lies across the point.
        EXPECT_EQ(shownAt.right() < at.x(), c.left);
        EXPECT_EQ(shownAt.bottom() < at.y(), c.above);
        EXPECT_EQ(shownAt.left() >= at.x(), !c.left);
        EXPECT_EQ(shownAt.top() >= at.y(), !c.above);
    }
}

TEST(HCMenuTest, OpensWithTheItemChosenLastUnderThePoint) {
    HCMenu menu = menuOf({"Cut", "Copy", "Paste", "Delete"});
    const QPoint at = middleOfScreen();
    // Item 0 would be under the point even if the menu's corner were simply put there; item 2
    // needs the menu moved up by two entries.
    for (int chosen : {0, 2}) {
        menu.selectedItem = chosen;
        QString underThePoint;
        test::whenMenuShown([&](QMenu& shown) {
            if (QAction* under = shown.actionAt(shown.mapFromGlobal(at + QPoint(2, 2))))
                underThePoint = under->text();
            QTest::keyClick(&shown, Qt::Key_Escape);
        });
        menu.open(at.x(), at.y());
        EXPECT_EQ(underThePoint, menu.items[chosen].text);
    }
}

} // namespace
} // namespace merxly::ui::widgets
