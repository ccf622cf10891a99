/*
 * Shares hover help and window placement between the text windows; add() registers a control, and
 * eventFilter() then looks up its text on each Enter and Leave.
 */
#include "ui/texts/text_window_parts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace merxly::ui::texts {

HelpStrip::HelpStrip(QLabel& strip) : QObject(&strip), strip_(strip) {}

void HelpStrip::add(QWidget* control, const QString& text) {
    texts_.insert(control, text);
    control->setAttribute(Qt::WA_Hover);
    control->installEventFilter(this);
}

bool HelpStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        const auto text = texts_.constFind(watched);
        if (text != texts_.constEnd())
            strip_.setText(*text);
    } else if (event->type() == QEvent::Leave && texts_.contains(watched)) {
        strip_.clear();
    }
    // The base filter returns false, so the control still receives its own events.
    return QObject::eventFilter(watched, event);
}

void placeOverProjectWindow(QWidget& window, const QWidget* projectWindow, bool centred) {
    if (projectWindow == nullptr)
        return;
    const QRect main = projectWindow->geometry();
    int left = main.left();
    // A window wider than the project window gets a negative offset: left 100 with widths 700 and
    // 790 gives 55.
    if (centred)
        left = int(main.left() + (main.width() - window.width()) / 2.0);
    window.setGeometry(QRect(QPoint(left, main.top()), window.size()));
}

} // namespace merxly::ui::texts
