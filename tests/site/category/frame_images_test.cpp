/*
 * Checks the picture-frame GIF files on disk against the names that frameSourceName and
 * framePieces yield. For each set, the height of the top piece gives the thickness that the other
 * pieces are measured against. The raw bytes of the top pieces are gathered along the way and
 * compared across sets at the end.
 */
#include "platform/app_paths.h"
#include "site/category/picture_frame.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace merxly::site::category {
namespace {

// The five frame sets drawn at build time: eight GIF pieces each, corners
// square, edges as thick as the corners, and the sets look different.
TEST(FramePieces, FiveSetsOfEightGifPieces) {
    const QDir frames(platform::AppPaths::resourceFolder(QStringLiteral("frames")));
    ASSERT_TRUE(frames.exists());
    QSet<QByteArray> tops;
    for (int set = 1; set <= 5; ++set) {
        const QImage top(frames.filePath(frameSourceName(set, QStringLiteral("t"))));
        // A null image has height 0, so stopping here keeps a missing top piece from setting the
        // measure for the rest.
        ASSERT_FALSE(top.isNull()) << set;
        const int t = top.height();
        EXPECT_GT(t, 0);
        for (const QString& piece : framePieces()) {
            const QString file = frames.filePath(frameSourceName(set, piece));
            QFile bytes(file);
            ASSERT_TRUE(bytes.open(QIODevice::ReadOnly)) << qPrintable(file);
            const QByteArray data = bytes.readAll();
            EXPECT_TRUE(data.startsWith("GIF89a")) << qPrintable(file);
            if (piece == QStringLiteral("t"))
                tops.insert(data);
            const QImage image(file);
            ASSERT_FALSE(image.isNull()) << qPrintable(file);
            const bool across = piece == QStringLiteral("t") || piece == QStringLiteral("b");
            const bool down = piece == QStringLiteral("l") || piece == QStringLiteral("r");
            // Edges are one pixel long: with t = 12, "l" is 12 wide and 1 high, "t" is 1 wide and
            // 12 high, and a corner is 12 by 12.
            EXPECT_EQ(image.height(), down ? 1 : t) << qPrintable(file);
            EXPECT_EQ(image.width(), across ? 1 : t) << qPrintable(file);
        }
    }
    EXPECT_EQ(tops.size(), 5);
}

} // namespace
} // namespace merxly::site::category
