#include "app_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTextStream>
#include <QWindow>
#include <functional>

namespace merxly::app {
namespace {

// Pictures of the whole screen with each window as the window manager placed
// it, opened from the window the user opens it from, into the folder named by
// MERXLY_SCREENSHOT_DIR; beside them, geometry.txt gives each window's frame,
// the screen's area and the window it belongs to. Run under
// xvfb-run with a window manager on the same display and QT_QPA_PLATFORM=xcb.
class DesktopScreenshotsTest : public test::AppTest {
protected:
    void SetUp() override {
        folder_ = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
        if (folder_.isEmpty())
            GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
        ASSERT_TRUE(QDir().mkpath(folder_));
        startApp();
        settle(app->projectWindow());
    }

    // Lets the window manager map, place and raise the window.
    static void settle(QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->raise();
        window->activateWindow();
        QTest::qWait(600);
    }

    void shoot(QWidget* window, const QString& file) {
        QScreen* screen = QGuiApplication::primaryScreen();
        EXPECT_TRUE(screen->grabWindow(0).save(QDir(folder_).filePath(file)));
        QFile log(QDir(folder_).filePath(QStringLiteral("geometry.txt")));
        ASSERT_TRUE(log.open(QIODevice::Append | QIODevice::Text));
        QTextStream out(&log);
        const QRect frame = window->frameGeometry();
        const QRect area = screen->availableGeometry();
        const QWindow* parent =
            window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
        out << file << ": frame " << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x'
            << frame.height() << " area " << area.width() << 'x' << area.height()
            << (area.contains(frame) ? " inside" : " OUTSIDE") << " transient-for "
            << (parent ? parent->title() : QStringLiteral("none")) << '\n';
    }

    // The window `name` opened from `opener`, shot, and closed.
    void open(QWidget* opener, const char* name, const QString& file,
              const std::function<void(QWidget&)>& prepare = {}) {
        SCOPED_TRACE(name);
        opener->raise();
        opener->activateWindow();
        QApplication::setActiveWindow(opener);
        QTest::qWait(200);
        QPointer<QWidget> window = app->showWindow(QString::fromLatin1(name));
        ASSERT_FALSE(window.isNull());
        settle(window);
        if (prepare) {
            prepare(*window);
            QTest::qWait(400);
        }
        shoot(window, file);
        if (window && window != opener)
            window->close();
        QTest::qWait(200);
    }

    QString folder_;
};

TEST_F(DesktopScreenshotsTest, WindowsAsTheDesktopPlacesThem) {
    QWidget* project = app->projectWindow();
    shoot(project, QStringLiteral("project.png"));
    QWidget* options = app->showWindow(QStringLiteral("Main"));
    settle(options);
    shoot(options, QStringLiteral("options.png"));
    for (const char* name : {"PHPEmail", "PayPal", "formMailWin", "CouponWin", "SalesWin",
                             "ASPEmail", "PHPprint", "PayPalProWin"})
        open(options, name, QString::fromLatin1(name) + QStringLiteral(".png"));
    open(options, "GoogleWin", QStringLiteral("GoogleWin.png"));
    open(options, "ShipWin", QStringLiteral("ShipWin-order-cost.png"), [](QWidget& ship) {
        ship.findChild<QRadioButton*>(QStringLiteral("SomeShip2Button"))->setChecked(true);
    });
    options->close();
    open(project, "ExampleSiteWin", QStringLiteral("ExampleSiteWin.png"));
    // After Load, the project window shows the example's own output folder.
    open(project, "ExampleSiteWin", QStringLiteral("ExampleSiteWin-loaded.png"),
         [](QWidget& w) { w.findChild<QPushButton*>(QStringLiteral("PushButton1"))->click(); });
    open(project, "CheckUpdateWin", QStringLiteral("CheckUpdateWin.png"));
    open(project, "HelpWin", QStringLiteral("HelpWin.png"));
    open(project, "Assistant", QStringLiteral("Assistant.png"));
    open(project, "watermark", QStringLiteral("watermark-position.png"), [](QWidget& w) {
        w.findChild<QTabBar*>(QStringLiteral("TabPanel1Tabs"))->setCurrentIndex(0);
        auto* position = w.findChild<QComboBox*>(QStringLiteral("PopupMenu1"));
        position->setCurrentIndex(position->findText(QStringLiteral("Middle Center")));
        position->showPopup();
    });
    open(project, "watermark", QStringLiteral("watermark-fonts.png"), [](QWidget& w) {
        w.findChild<QTabBar*>(QStringLiteral("TabPanel1Tabs"))->setCurrentIndex(0);
        w.findChild<QComboBox*>(QStringLiteral("FontsPop"))->showPopup();
    });
    open(project, "watermark", QStringLiteral("watermark-tips.png"), [](QWidget& w) {
        w.findChild<QTabBar*>(QStringLiteral("TabPanel1Tabs"))->setCurrentIndex(6);
    });
    open(project, "CustomWiz", QStringLiteral("CustomWiz.png"));
    open(project, "AdHocWin", QStringLiteral("AdHocWin.png"));
}

} // namespace
} // namespace merxly::app
