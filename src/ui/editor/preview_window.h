#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QScreen;

namespace merxly::ui::editor {

// A window that shows one picture with a 10-pixel margin, at its own size
// when it fits the screen and scaled down to fit the screen's available
// area when it does not. There is one at a time: the accessor builds it when
// none is open, and closing it (close box, Ctrl+W or Escape) discards it.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    static PreviewWindow* instance();

    // Sizes the window and its canvas to the picture, fitted to the
    // available area of `screen` (the window's own screen when null), and
    // shows the window wholly inside that area.
    void showPicture(const QImage& picture, QScreen* screen = nullptr);

    QLabel* canvas() const { return canvas_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreviewWindow();

    QLabel* canvas_ = nullptr;
};

} // namespace merxly::ui::editor
