#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace merxly::ui::widgets {

// Places child widgets at fixed rectangles of a parent designed at one size
// and keeps each at its distance to the parent edges it is anchored to when
// the parent is resized: anchored left and right it stretches, right only it
// moves, neither it stays; the same for top and bottom.
class AnchoredPlacement : public QObject {
public:
    enum Anchor { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };

    AnchoredPlacement(QWidget* parent, QSize designSize);

    void place(QWidget* widget, QRect designRect, int anchors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        QWidget* widget;
        QRect rect;
        int anchors;
    };
    void apply();

    QWidget* parent_;
    QSize designSize_;
    std::vector<Item> items_;
};

} // namespace merxly::ui::widgets
