#include "ui/editor/preview_window.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace merxly {
namespace {

TEST(PreviewWindowTest, OneWindowShowsEachPictureWithATenPixelMargin) {
    QPointer<PreviewWindow> window = PreviewWindow::instance();
    EXPECT_EQ(window->objectName(), QStringLiteral("PreviewWindow"));
    EXPECT_EQ(window->canvas()->objectName(), QStringLiteral("Canvas1"));
    window->showPicture(QImage(120, 80, QImage::Format_RGB32));
    EXPECT_EQ(window->size(), QSize(140, 100));
    EXPECT_EQ(window->canvas()->geometry(), QRect(10, 10, 120, 80));
    window->showPicture(QImage(30, 200, QImage::Format_RGB32));
    EXPECT_EQ(PreviewWindow::instance(), window.data());
    EXPECT_EQ(window->size(), QSize(50, 220));
    EXPECT_EQ(window->canvas()->pixmap().size(), QSize(30, 200));

    QTest::keyClick(window.data(), Qt::Key_W);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(window->isVisible());
    delete window.data();
}

} // namespace
} // namespace merxly
