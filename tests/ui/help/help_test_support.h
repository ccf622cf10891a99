#pragma once

#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace merxly::ui::help {

// Records the addresses a window hands to the desktop.
struct OpenedUrls {
    QList<QUrl> urls;
    auto opener() {
        return [this](const QUrl& url) {
            urls.append(url);
            return true;
        };
    }
};

// Saves a picture of the window into the folder named by
// MERXLY_SCREENSHOT_DIR (run under xvfb-run with QT_QPA_PLATFORM=xcb to see
// it as the X server draws it); skipped when the variable is not set.
inline void screenshot(QWidget& window, const char* file) {
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    EXPECT_TRUE(shot.save(QDir(folder).filePath(QLatin1String(file))));
}

} // namespace merxly::ui::help
