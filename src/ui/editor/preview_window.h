#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace merxly {

// A window that shows one picture at its own size, with a 10-pixel margin.
// There is one at a time: the accessor builds it when none is open, and
// closing it (close box or Ctrl+W) discards it.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    static PreviewWindow* instance();

    // Sizes the window and its canvas to the picture and shows it.
    void showPicture(const QImage& picture);

    QLabel* canvas() const { return canvas_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreviewWindow();

    QLabel* canvas_ = nullptr;
};

} // namespace merxly
