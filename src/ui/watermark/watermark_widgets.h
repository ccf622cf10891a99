#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace merxly::ui::watermark {

// A rectangle filled with the colour it stands for, with a one-pixel black
// border; a press followed by a release anywhere counts as a click.
class ColourSwatch final : public QWidget {
    Q_OBJECT
public:
    explicit ColourSwatch(const QColor& colour, QWidget* parent = nullptr);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor colour_;
    bool pressed_ = false;
};

// Shows a ready-made picture at its top left corner, at the picture's own
// size; painting draws and changes nothing else.
class PictureCanvas final : public QWidget {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace merxly::ui::watermark
