#include "imaging/watermark/watermark_renderer.h"
#include "imaging/watermark_hook.h"
#include "settings/factory_defaults.h"

#include "settings/keys/watermark.h"
#include "support/test_pictures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::imaging {
namespace {

namespace wk = keys::WaterVars;

TextLineSettings line(const QString& text, int position, int size) {
    TextLineSettings line;
    line.text = text;
    line.position = position;
    line.size = size;
    return line;
}

// The workers mark each picture from the run's starting positions. That is
// sound only while a picture's marks never depend on the positions the
// picture before left behind: marking a series of pictures of different
// sizes one after the other, each from its predecessor's positions, must
// give what marking each from the start gives.
TEST(WatermarkHookTest, KeptPositionsNeverMoveAMarkWithinARun) {
    const QImage overlay = test::detailedPicture({40, 30}, 3);
    const struct {
        const char* name;
        WatermarkSettings settings;
    } setups[] = {
        {"line 1 tiled, line 2 off the grid",
         [] {
             WatermarkSettings s;
             s.line1 = line("tile", 4, 14);
             s.line1.tile = true;
             s.line2 = line("off", 9, 16);
             return s;
         }()},
        {"both tiled and off the grid",
         [] {
             WatermarkSettings s;
             s.line1 = line("one", -1, 12);
             s.line1.tile = true;
             s.line2 = line("two", 9, 18);
             s.line2.tile = true;
             return s;
         }()},
        {"a shared cell, a tiled line 2, an overlay off the grid",
         [&overlay] {
             WatermarkSettings s;
             s.line1 = line("upper", 5, 20);
             s.line2 = line("lower", 5, 12);
             s.line2.tile = true;
             s.overlay = overlay;
             s.overlayPosition = 9;
             s.transparencyMode = true;
             return s;
         }()},
        {"a custom line, a tiled overlay on the grid",
         [&overlay] {
             WatermarkSettings s;
             s.line1 = line("here", 9, 20);
             s.line1.custom = true;
             s.line1.picX = "40";
             s.line1.picY = "60";
             s.overlay = overlay;
             s.overlayPosition = 8;
             s.overlayTile = true;
             return s;
         }()},
    };
    const QSize sizes[] = {{400, 300}, {230, 410}, {610, 180}, {90, 70}};
    for (const auto& setup : setups) {
        WatermarkPositions carried;
        for (int n = 0; n < 4; ++n) {
            const QImage picture = test::detailedPicture(sizes[n], n);
            const WatermarkResult chained = WaterMarkImg(picture, setup.settings, carried);
            const WatermarkResult fresh = WaterMarkImg(picture, setup.settings);
            ASSERT_FALSE(chained.picture.isNull()) << setup.name;
            EXPECT_TRUE(chained.picture == fresh.picture) << setup.name << ", picture " << n;
            carried = chained.positions;
        }
    }
}

TEST(WatermarkHookTest, MarksOnlyWhileWatermarkingIsOnAndFillsTheFilesTags) {
    QTemporaryDir dir;
    const QImage picture = test::detailedPicture({300, 200});
    const auto marked = [&](const Settings& settings, const QString& file) {
        return watermarkHook(settings)(picture, dir.filePath(file));
    };
    Settings settings = factorySettings();
    settings.set(wk::W1Text, QStringLiteral("<!--MerxFileName-->"));
    settings.set(wk::W1Size, 40);
    settings.set(wk::W1Position, 4);

    const MarkedPicture off = marked(settings, "a.jpg");
    EXPECT_EQ(off.picture, picture);

    settings.set(keys::shoppingcart::WATERMARKBox, true);
    const MarkedPicture a = marked(settings, "a.jpg");
    const MarkedPicture a2 = marked(settings, "a.jpg");
    const MarkedPicture longer = marked(settings, "a much longer name.jpg");
    ASSERT_EQ(a.picture.size(), picture.size());
    EXPECT_NE(a.picture, picture);
    EXPECT_EQ(a.picture, a2.picture);
    EXPECT_NE(a.picture, longer.picture); // each file's own name is drawn
    // The settings keep their tags for the next picture.
    EXPECT_EQ(settings.get(wk::W1Text), "<!--MerxFileName-->");
}

// The renderer's messages travel with the picture: a worker shows nothing.
TEST(WatermarkHookTest, BringsTheRenderersMessagesBack) {
    Settings settings = factorySettings();
    settings.set(keys::shoppingcart::WATERMARKBox, true);
    settings.set(wk::W1Text, QStringLiteral("."));
    settings.set(wk::W1Size, 1);
    settings.set(wk::w1tile, true);
    const MarkedPicture marked = watermarkHook(settings)(test::detailedPicture({500, 500}), {});
    EXPECT_FALSE(marked.picture.isNull());
    EXPECT_EQ(marked.messages, QStringList({"The watermark text would be repeated too often; only "
                                            "the first 20000 copies are drawn."}));
}

// A JPEG keeps no mask, so line 1's emboss mask is laid into the picture.
TEST(WatermarkHookTest, TheEmbossMaskIsLaidIntoThePicture) {
    Settings settings = factorySettings();
    settings.set(keys::shoppingcart::WATERMARKBox, true);
    settings.set(wk::W1Text, QStringLiteral("MMMM"));
    settings.set(wk::W1Size, 60);
    settings.set(wk::W1Position, 4);
    settings.set(wk::W1Emboss, true);
    QImage black(300, 200, QImage::Format_RGB32);
    black.fill(Qt::black);
    const WatermarkResult rendered = WaterMarkImg(black, watermarkSettings(settings));
    ASSERT_FALSE(rendered.mask.isNull());
    const QImage marked = watermarkHook(settings)(black, {}).picture;
    ASSERT_EQ(marked.size(), black.size());
    // Where the mask is grey the black picture lets the white ground through.
    int faded = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (qGray(rendered.mask.pixel(x, y)) > 0 && qGray(rendered.picture.pixel(x, y)) == 0)
                faded += qGray(marked.pixel(x, y)) > 0;
    EXPECT_GT(faded, 0);
}

} // namespace
} // namespace merxly::imaging
