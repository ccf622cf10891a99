#pragma once

#include "ui/widgets/window_keys.h"
#include <QHash>
#include <QObject>
#include <QString>

class QKeyEvent;
class QLabel;
class QWidget;

namespace merxly::ui::texts {

// A help line that shows a control's text while the mouse is over it and is
// emptied when the mouse leaves; controls without a text leave it alone.
class HelpStrip final : public QObject {
    Q_OBJECT
public:
    explicit HelpStrip(QLabel& strip);
    void add(QWidget* control, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel& strip_;
    QHash<QObject*, QString> texts_;
};

using widgets::isCloseKey;
using widgets::isDefaultKey;

// Puts the window's top edge level with the project window's and its left
// edge at the project window's, or centred over it when `centred`.
void placeOverProjectWindow(QWidget& window, const QWidget* projectWindow, bool centred);

} // namespace merxly::ui::texts
