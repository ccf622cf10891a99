#include "ui/editor/preview_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace merxly {
namespace {

constexpr int kMargin = 10;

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

void PreviewWindow::showPicture(const QImage& picture) {
    setFixedSize(picture.width() + 2 * kMargin, picture.height() + 2 * kMargin);
    canvas_->setGeometry(kMargin, kMargin, picture.width(), picture.height());
    canvas_->setPixmap(QPixmap::fromImage(picture));
    show();
    raise();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace merxly
