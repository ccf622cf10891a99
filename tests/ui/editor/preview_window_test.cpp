/*
 * Checks the enlargement window, a single shared instance that resizes itself to the picture it is
 * given plus a margin of ten pixels per side. Pictures too large for the screen are scaled down,
 * and a window lying partly outside is brought back when it shows the next picture. Since the
 * instance outlives a test, each test deletes it, and the next call of instance() makes a new one.
 */
#include "ui/editor/preview_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace merxly::ui::editor {
namespace {

TEST(PreviewWindowTest, OneWindowShowsEachPictureWithATenPixelMargin) {
    QPointer<PreviewWindow> window = PreviewWindow::instance();
    EXPECT_EQ(window->objectName(), QStringLiteral("PreviewWindow"));
    EXPECT_EQ(window->canvas()->objectName(), QStringLiteral("Canvas1"));
    window->showPicture(QImage(120, 80, QImage::Format_RGB32));
    // 120 + 2 * 10 is 140 and 80 + 2 * 10 is 100; the second picture below gives 50 by 220 in the
    // same way.
    EXPECT_EQ(window->size(), QSize(140, 100));
    EXPECT_EQ(window->canvas()->geometry(), QRect(10, 10, 120, 80));
    window->showPicture(QImage(30, 200, QImage::Format_RGB32));
    EXPECT_EQ(PreviewWindow::instance(), window.data());
    EXPECT_EQ(window->size(), QSize(50, 220));
    EXPECT_EQ(window->canvas()->pixmap().size(), QSize(30, 200));

    // W alone must do nothing. With Control it closes the window, even when Shift is held as well.
    QTest::keyClick(window.data(), Qt::Key_W);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(window->isVisible());
    delete window.data();
}

TEST(PreviewWindowTest, EscapeClosesTheWindow) {
    QPointer<PreviewWindow> window = PreviewWindow::instance();
    window->showPicture(QImage(40, 40, QImage::Format_RGB32));
    QTest::keyClick(window.data(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    delete window.data();
}

// Pictures larger than the screen in one or both directions are scaled down
// with their proportions kept, and the whole window stays on the screen.
TEST(PreviewWindowTest, APictureLargerThanTheScreenIsFittedIntoItsAvailableArea) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    // The sizes come from the screen in use, so the cases exceed it in the intended direction on
    // any display. On an area of 800 by 600 "tall" is 400 by 1200 and "wide" is 2400 by 200.
    const struct {
        const char* what;
        QSize picture;
    } cases[] = {
        {"tall", QSize(available.width() / 2, available.height() * 2)},
        {"wide", QSize(available.width() * 3, available.height() / 3)},
        {"both", QSize(available.width() * 2, available.height() * 2)},
    };
    for (const auto& c : cases) {
        QPointer<PreviewWindow> window = PreviewWindow::instance();
        window->showPicture(QImage(c.picture, QImage::Format_RGB32), screen);
        EXPECT_TRUE(available.contains(window->frameGeometry())) << c.what;
        const QSize shown = window->canvas()->pixmap().size();
        EXPECT_EQ(window->canvas()->size(), shown) << c.what;
        EXPECT_EQ(window->size(), shown + QSize(20, 20)) << c.what;
        // Strictly smaller, because the margins and the window frame must fit into the same area.
        EXPECT_LT(shown.height(), available.height()) << c.what;
        EXPECT_LT(shown.width(), available.width()) << c.what;
        const double ratio = double(c.picture.width()) / c.picture.height();
        // Width and height are rounded to whole pixels, so the proportions may differ by up to two
        // percent.
        EXPECT_NEAR(double(shown.width()) / shown.height(), ratio, ratio * 0.02) << c.what;
        delete window.data();
    }
}

TEST(PreviewWindowTest, AWindowMovedOffTheScreenComesBackWhenItShowsTheNextPicture) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    QPointer<PreviewWindow> window = PreviewWindow::instance();
    window->showPicture(QImage(50, 50, QImage::Format_RGB32), screen);
    EXPECT_TRUE(available.contains(window->frameGeometry()));
    // Leaves just a corner of about 20 pixels on the screen, so the larger picture that follows
    // would lie outside unless the window is moved.
    window->move(available.right() - 20, available.bottom() - 20);
    window->showPicture(QImage(200, 150, QImage::Format_RGB32), screen);
    EXPECT_TRUE(available.contains(window->frameGeometry()));
    delete window.data();
}

} // namespace
} // namespace merxly::ui::editor
