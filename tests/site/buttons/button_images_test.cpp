/*
 * Checks the button pictures that come with the program and how they reach a published site. The
 * first tests read the theme files themselves: format, size, transparency, and that no two are the
 * same. The others send buttons through placeButton, which returns the button's text, copies its
 * picture into the page's folder and notes the kind in a ButtonsCopied, so that later buttons of
 * that kind do not copy again. Output and Problems collect the results.
 */
#include "site/buttons/button_copies.h"
#include "site/buttons/cart_buttons.h"

#include "platform/app_paths.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::site::buttons {
namespace {

class ButtonImages : public test::TempHomeTest {
protected:
    static QString themeFile(int theme, Kind kind) {
        const QString buttons = platform::AppPaths::resourceFolder(QStringLiteral("buttons"));
        return QDir(buttons).filePath(themeFolderName(theme) + u'/' + builtInFileName(kind));
    }
    // A file that cannot be opened gives empty bytes. In the comparison of themes and kinds two
    // such files would be equal, so missing pictures fail there as well.
    static QByteArray bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(ButtonImages, EveryThemeHoldsEveryKindAsAGifThatFitsThePreview) {
    ASSERT_FALSE(platform::AppPaths::resourceFolder(QStringLiteral("buttons")).isEmpty());
    for (int theme = 1; theme <= 5; ++theme) {
        for (int k = 0; k < kKindCount; ++k) {
            const QString path = themeFile(theme, Kind(k));
            SCOPED_TRACE(path.toStdString());
            ASSERT_TRUE(bytes(path).startsWith("GIF89a"));
            QImageReader reader(path);
            // Taken from the file's header before read() decodes the picture, so the two sizes can
            // be compared.
            const QSize declared = reader.size();
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(image.size(), declared);
            EXPECT_LE(image.width(), 160);
            EXPECT_LE(image.height(), 52);
            // The face is opaque where the label stands.
            EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        }
    }
}

TEST_F(ButtonImages, RoundedThemesHaveTransparentCorners) {
    for (const int theme : {2, 3, 4}) {
        const QImage image(themeFile(theme, Kind::Home));
        ASSERT_FALSE(image.isNull()) << theme;
        // The first and the last pixel stand for the four corners.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << theme;
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0) << theme;
    }
}

TEST_F(ButtonImages, TheFiveThemesAndTheTwelveKindsDiffer) {
    for (int k = 0; k < kKindCount; ++k) {
        for (int a = 1; a <= 5; ++a) {
            // Starting b above a compares each pair once: five themes make 10 pairs for a kind.
            for (int b = a + 1; b <= 5; ++b)
                EXPECT_NE(bytes(themeFile(a, Kind(k))), bytes(themeFile(b, Kind(k))))
                    << builtInFileName(Kind(k)).toStdString() << " in themes " << a << ", " << b;
        }
    }
    for (int theme = 1; theme <= 5; ++theme) {
        for (int k = 0; k < kKindCount; ++k) {
            for (int l = k + 1; l < kKindCount; ++l)
                EXPECT_NE(bytes(themeFile(theme, Kind(k))), bytes(themeFile(theme, Kind(l))))
                    << theme;
        }
    }
}

TEST_F(ButtonImages, PublishingInAnotherThemeReplacesThePictures) {
    const QString site = path("site");
    ASSERT_TRUE(QDir().mkpath(site));
    // Both runs write into the same folder, so the second meets the pictures of the first under
    // the same names.
    FolderOutput output(site);
    Problems problems;
    const QString buttons = platform::AppPaths::resourceFolder(QStringLiteral("buttons"));
    Settings settings;
    for (const int theme : {2, 4}) {
        settings.set(keys::ButtonsForCart::CurrentTheme, theme);
        const ButtonSettings s = readButtonSettings(settings, buttons);
        // It must start empty in each run. If it were kept, both kinds would already be marked and
        // the pictures of theme 2 would stay.
        ButtonsCopied copied; // a new run
        placeButton(ButtonViewCartCreate(s, 0, ""), output, "cat0", copied, problems);
        placeButton(ButtonAddToCartCreate(s, "", 1, "1"), output, "cat0", copied, problems);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.report().toStdString();
    for (const Kind kind : {Kind::ViewCart, Kind::AddToCart})
        EXPECT_EQ(bytes(site + "/cat0/" + builtInFileName(kind)), bytes(themeFile(4, kind)))
            << builtInFileName(kind).toStdString();
}

// The merchant's file (theme 6) makes it visible whether a second button
// copied again: the file changes between the calls.
class ButtonCopies : public test::TempHomeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("mine")));
        setSource("first");
        s.theme = kCustomFiles;
        s.images[index(Kind::Checkout)] = path("mine/go.gif");
        // This file is never created, so copying it fails.
        s.images[index(Kind::Delete)] = path("mine/missing.gif");
    }
    void setSource(const QByteArray& content) {
        // WriteOnly empties an existing file first, so nothing of the former content is left
        // behind.
        QFile file(path("mine/go.gif"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Empty when nothing was copied under this name.
    QByteArray copiedBytes() const { return output.files().value("cat1/go.gif"); }

    ButtonSettings s;
    MemoryOutput output;
    // Lives as long as the test, so it carries the marks from one placeButton call to the next
    // until it is cleared.
    ButtonsCopied copied;
    Problems problems;
};

TEST_F(ButtonCopies, TheThreeCheckoutButtonsCopyTheirImageOncePerStretch) {
    EXPECT_EQ(placeButton(ButtonCheckoutCreate(s, 0, ""), output, "cat1", copied, problems),
              ButtonCheckoutCreate(s, 0, "").text);
    EXPECT_EQ(copiedBytes(), "first");
    setSource("second");
    // Both order form buttons share Kind::Checkout with the button placed above. The kind is
    // already marked, so the output keeps "first" although the source now holds "second".
    placeButton(ButtonCheckout1Create(s, "checkout1.html"), output, "cat1", copied, problems);
    placeButton(ButtonCheckout1CreatePOST(s, "checkout1.php"), output, "cat1", copied, problems);
    EXPECT_EQ(copiedBytes(), "first");
    EXPECT_TRUE(copied[Kind::Checkout]);
    EXPECT_FALSE(copied[Kind::ViewCart]);

    // Clearing the marks begins a new stretch, and the next button copies again.
    copied.clear();
    placeButton(ButtonCheckout1Create(s, "checkout1.html"), output, "cat1", copied, problems);
    EXPECT_EQ(copiedBytes(), "second");
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(ButtonCopies, AFailedCopyIsReportedOnceAndTheButtonStays) {
    const QString first = placeButton(ButtonDeleteCreate(s), output, "cat1", copied, problems);
    const QString second = placeButton(ButtonDeleteCreate(s), output, "cat1", copied, problems);
    EXPECT_TRUE(first.contains("missing.gif"));
    EXPECT_EQ(first, second);
    // A failed copy marks its kind too, which is why the second button adds no second message.
    EXPECT_EQ(problems.texts().size(), 1) << problems.report().toStdString();
    EXPECT_TRUE(copied[Kind::Delete]);
}

TEST_F(ButtonCopies, AFailedButtonPassesItsMessagesOnAndCopiesNothing) {
    // Without a path the button itself cannot be made, which is another failure than a missing
    // file: the text is empty and the kind stays unmarked, so a later button of this kind would
    // try again.
    s.images[index(Kind::Home)].clear();
    EXPECT_TRUE(
        placeButton(ButtonEventHomeCreate(s, 0), output, "cat1", copied, problems).isEmpty());
    EXPECT_EQ(problems.texts(), QStringList({"unable to find Home Button custom image",
                                             "Error in ButtonEventHomeCreate"}));
    EXPECT_FALSE(copied[Kind::Home]);
    EXPECT_TRUE(output.files().isEmpty());
}

} // namespace
} // namespace merxly::site::buttons
