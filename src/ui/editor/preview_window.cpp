#include "ui/editor/preview_window.h"

#include "ui/widgets/screen_placement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

namespace merxly::ui::editor {
namespace {

constexpr int kMargin = 10;
// Room kept for the title bar and borders before the window manager has
// told us how large they are.
constexpr QSize kFrameAllowance(16, 48);

} // namespace

PreviewWindow* PreviewWindow::instance() {
    static QPointer<PreviewWindow> window;
    if (!window)
        window = new PreviewWindow;
    return window;
}

PreviewWindow::PreviewWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // An open preview does not keep the application running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Preview window"));
    canvas_ = new QLabel(this);
    canvas_->setObjectName(QStringLiteral("Canvas1"));
    canvas_->setFocusPolicy(Qt::NoFocus);
    canvas_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas_->setGeometry(kMargin, kMargin, 100, 100);
    setFixedSize(300, 300);
}

void PreviewWindow::showPicture(const QImage& picture, QScreen* screen) {
    if (!screen)
        screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // A window whose frame is not known yet keeps room for one.
    const QSize known = frameGeometry().size() - size();
    const QSize frame = isVisible() && !known.isNull() ? known : kFrameAllowance;

    QImage shown = picture;
    if (available.isValid()) {
        const QSize room = available.size() - frame - QSize(2 * kMargin, 2 * kMargin);
        if (shown.width() > room.width() || shown.height() > room.height())
            shown = shown.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    }
    const QSize windowSize = shown.size() + QSize(2 * kMargin, 2 * kMargin);
    setFixedSize(windowSize);
    canvas_->setGeometry(kMargin, kMargin, shown.width(), shown.height());
    canvas_->setPixmap(QPixmap::fromImage(shown));

    if (available.isValid()) {
        // A new window opens in the middle of the screen; a shown one stays
        // where the user put it as far as the screen allows.
        const QSize outer = windowSize + frame;
        const QPoint place = isVisible()
                                 ? frameGeometry().topLeft()
                                 : available.center() - QPoint(outer.width(), outer.height()) / 2;
        widgets::placeFrameInside(*this, place, available);
    }
    show();
    raise();
    activateWindow();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    const bool closeKey = event->key() == Qt::Key_Escape ||
                          (event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier));
    if (closeKey) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace merxly::ui::editor
