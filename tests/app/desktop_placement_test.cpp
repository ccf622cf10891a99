#include "app_fixture.h"

#include "ui/editor/product_editor.h"
#include "ui/project/new_category_dialog.h"

#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <optional>
#include <string>

namespace merxly::app {
namespace {

// A window manager tells a window's frame only some time after the window
// shows, and a window placed before that must still keep its title bar on
// the screen. Run by ctest on a virtual 1280x800 screen that openbox
// manages (support/with-window-manager.sh); skipped on other platforms.
class DesktopPlacementTest : public test::AppTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a window manager: run under support/with-window-manager.sh";
        startApp();
    }

    // The frame the window manager drew around the window, as the manager
    // tells it on the window; none until it has framed it. Qt may learn the
    // frame late, or under load not at all, so the test asks the manager.
    static std::optional<QMargins> managerFrame(const QWidget& window) {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(window.winId()),
                     QStringLiteral("_NET_FRAME_EXTENTS")});
        if (!xprop.waitForFinished(10000))
            return {};
        // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
        static const QRegularExpression extents(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
        const QRegularExpressionMatch m =
            extents.match(QString::fromLatin1(xprop.readAllStandardOutput()));
        if (!m.hasMatch())
            return {};
        return QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(),
                        m.captured(4).toInt());
    }

    // The window's frame on the screen, once the manager has drawn it.
    static std::optional<QRect> frameOnScreen(const QWidget& window) {
        std::optional<QMargins> margins;
        if (!QTest::qWaitFor([&] { return (margins = managerFrame(window)).has_value(); }, 20000))
            return {};
        return window.geometry().marginsAdded(*margins);
    }

    static std::string text(const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    }
};

TEST_F(DesktopPlacementTest, TheEditorOpensWithItsTitleBarOnTheScreen) {
    ui::project::ProjectWindow* project = app->projectWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(project, 20000));
    ASSERT_TRUE(frameOnScreen(*project)) << "no window manager framed the project window";
    const QRect area = project->screen()->availableGeometry();
    const struct {
        const char* what;
        std::optional<QPoint> projectAt; // the project window's frame
    } cases[] = {
        {"where the desktop put the project window", {}},
        {"the project window near the bottom right", area.bottomRight() - QPoint(300, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.projectAt) {
            project->move(*c.projectAt);
            // Where the manager puts it: Qt may not know the frame it moves.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const std::optional<QRect> frame = frameOnScreen(*project);
                    return frame && (frame->topLeft() - *c.projectAt).manhattanLength() <= 40;
                },
                20000));
        }
        ui::project::NewCategoryRequest request;
        request.name = QStringLiteral("Hats");
        project->hooks().openNewCategoryEditor(request);
        QPointer<ui::editor::ProductEditor> editor = ui::editor::ProductEditor::existing();
        ASSERT_FALSE(editor.isNull());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, 20000));
        ASSERT_TRUE(frameOnScreen(*editor)) << "no window manager framed the editor";
        // Its whole frame, title bar included, inside the area.
        std::optional<QRect> frame;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                frame = frameOnScreen(*editor);
                return frame && area.contains(*frame);
            },
            5000))
            << (frame ? text(*frame) : std::string("no frame")) << " outside " << text(area);
        delete editor.data();
    }
}

} // namespace
} // namespace merxly::app
