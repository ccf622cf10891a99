/*
 * Matches one key event at a time: closing accepts further modifiers beside Control, while the
 * default key tolerates only the keypad flag.
 */
#include "ui/widgets/window_keys.h"

#include <QKeyEvent>

namespace merxly::ui::widgets {

bool isCloseKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier);
}

bool isDefaultKey(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace merxly::ui::widgets
