#include "ui/widgets/window_behaviour.h"

#include "ui/widgets/discard_edits.h"
#include "ui/widgets/window_keys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace merxly::ui::widgets {
namespace {

// Room for the frame a window manager draws around a window: its title bar
// above, thin borders elsewhere.
constexpr int kTitleBar = 32;
constexpr int kBorder = 6;

bool isPlainWindow(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

bool plainKey(const QKeyEvent* key) {
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QPushButton* defaultButton(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible() && button->isEnabled() &&
            button->window() == &window)
            return button;
    return nullptr;
}

// The guard of a window that holds edits, which asks before they go.
EditGuard* editGuard(const QWidget& window) {
    for (QObject* child : window.children())
        if (auto* guard = dynamic_cast<EditGuard*>(child))
            return guard;
    return nullptr;
}

} // namespace

WindowBehaviour::WindowBehaviour(std::function<QWidget*()> mainWindow, QObject* parent)
    : QObject(parent), mainWindow_(std::move(mainWindow)) {}

QPushButton* WindowBehaviour::cancelButton(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisible() || !button->isEnabled() || button->window() != &window)
            continue;
        const QString caption = button->text().remove(u'&').trimmed();
        if (caption.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0 ||
            button->objectName().startsWith(QLatin1String("cancel"), Qt::CaseInsensitive))
            return button;
    }
    return nullptr;
}

void WindowBehaviour::placeOver(QWidget& window, QWidget* opener) {
    if (opener != nullptr && opener != &window) {
        window.winId();
        QWindow* handle = window.windowHandle();
        QWindow* over = opener->window()->windowHandle();
        if (handle != nullptr && over != nullptr && handle->transientParent() == nullptr &&
            window.parentWidget() == nullptr)
            handle->setTransientParent(over);
    }
    QScreen* screen = opener != nullptr ? opener->screen() : window.screen();
    if (screen == nullptr)
        return;
    // Inside the available area with room for the frame; a window too large
    // for that keeps to the area itself, its top left corner first.
    const QRect area = screen->availableGeometry();
    const QRect inner = area.adjusted(kBorder, kTitleBar, -kBorder, -kBorder);
    QRect frame = window.geometry();
    if (!window.testAttribute(Qt::WA_Moved) && opener != nullptr && opener != &window)
        frame.moveCenter(opener->window()->geometry().center());
    const auto clamp = [](int start, int length, int low, int high, int innerLow, int innerHigh) {
        if (length <= innerHigh - innerLow + 1)
            return std::clamp(start, innerLow, innerHigh - length + 1);
        if (length <= high - low + 1)
            return std::clamp(start, low, high - length + 1);
        return low;
    };
    frame.moveLeft(
        clamp(frame.left(), frame.width(), area.left(), area.right(), inner.left(), inner.right()));
    frame.moveTop(
        clamp(frame.top(), frame.height(), area.top(), area.bottom(), inner.top(), inner.bottom()));
    if (frame.topLeft() != window.geometry().topLeft())
        window.move(frame.topLeft() - (window.geometry().topLeft() - window.pos()));
}

void WindowBehaviour::rememberOpener(QWidget* window, QWidget* opener) {
    const auto gone = [window](const auto& entry) {
        return entry.first.isNull() || entry.second.isNull() || entry.first == window;
    };
    std::erase_if(openers_, gone);
    std::erase_if(before_, gone);
    if (opener == nullptr || opener == window)
        return;
    // A prompt that comes unasked (the update prompt) was opened by no one;
    // the window in use when it came gets the keyboard back.
    if (window->testAttribute(Qt::WA_ShowWithoutActivating))
        before_.emplace_back(window, opener);
    else
        openers_.emplace_back(window, opener);
}

QWidget* WindowBehaviour::openedBy(const QWidget* closing) const {
    QWidget* newest = nullptr;
    for (const auto& [window, opener] : openers_)
        if (opener == closing && !window.isNull() && window->isVisible())
            newest = window;
    return newest;
}

bool WindowBehaviour::eventFilter(QObject* watched, QEvent* event) {
    // Only these two are looked at. Every widget's every event passes here,
    // those of a project window being taken apart too, when asking for the
    // main window would name an object that is one no longer.
    if (!watched->isWidgetType() ||
        (event->type() != QEvent::Show && event->type() != QEvent::KeyPress &&
         event->type() != QEvent::Hide))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* main = mainWindow_ ? mainWindow_() : nullptr;
    if (event->type() == QEvent::Hide) {
        // A window that goes while it has the keyboard (or while no window
        // of the program has it) hands it to the window it was opened from,
        // not to whichever window the manager finds next (a browser
        // clicked meanwhile).
        // Hiding may have taken the activation away already.
        QWidget* active = QApplication::activeWindow();
        if (isPlainWindow(*widget) && widget != main && (active == widget || active == nullptr) &&
            !event->spontaneous()) {
            QWidget* opener = nullptr;
            if (const QWindow* handle = widget->windowHandle();
                handle != nullptr && handle->transientParent() != nullptr) {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top != widget && top->isVisible() &&
                        top->windowHandle() == handle->transientParent())
                        opener = top;
            }
            if (opener == nullptr && widget->parentWidget() != nullptr)
                opener = widget->parentWidget()->window();
            if (opener == nullptr)
                opener = main;
            // The window that had the keyboard when an unasked one came,
            // if it is still shown (the editor over the project window).
            bool cameUnasked = false;
            for (const auto& [window, before] : before_)
                if (window == widget && !before.isNull() && before->isVisible()) {
                    opener = before;
                    cameUnasked = true;
                }
            // A window it has just opened (Configure Category's editor) is
            // what the user goes on with: the window manager may not have
            // handed that one the keyboard yet, and raising the opener
            // would hide it.
            if (QWidget* opened = openedBy(widget))
                opener = opened;
            // Once the window is gone: going, it hands the keyboard away
            // itself.
            if (opener != nullptr && opener != widget && opener->isVisible())
                QTimer::singleShot(0, opener, [opener, cameUnasked, main] {
                    // Unless a window took the keyboard meanwhile; the
                    // window an unasked one belongs to, which a window
                    // manager hands it to, does not count.
                    const QWidget* now = QApplication::activeWindow();
                    if (opener->isVisible() && (now == nullptr || !now->isVisible() ||
                                                (cameUnasked && now == main && opener != main))) {
                        opener->raise();
                        opener->activateWindow();
                    }
                });
        }
        return false;
    }
    if (event->type() == QEvent::Show) {
        // The project window, at whatever size and place it comes back
        // with, fits inside the available area, its bottom edge too.
        if (widget == main && isPlainWindow(*widget) && !widget->isMaximized() &&
            !widget->isFullScreen()) {
            if (const QScreen* screen = widget->screen()) {
                const QRect inner =
                    screen->availableGeometry().adjusted(kBorder, kTitleBar, -kBorder, -kBorder);
                const QSize fitting = widget->size().boundedTo(inner.size());
                if (fitting != widget->size())
                    widget->resize(fitting.expandedTo(widget->minimumSize()));
            }
            placeOver(*widget, nullptr);
            return false;
        }
        if (isPlainWindow(*widget) && widget != main && !widget->isFullScreen()) {
            rememberOpener(widget, QApplication::activeWindow());
            // A window given its owner before it shows is placed over that
            // owner, not over whichever window happens to be in front.
            QWidget* opener = nullptr;
            if (const QWindow* handle = widget->windowHandle();
                handle != nullptr && handle->transientParent() != nullptr) {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top->windowHandle() == handle->transientParent())
                        opener = top;
            }
            if (opener == nullptr)
                opener = QApplication::activeWindow();
            if (opener == nullptr || opener == widget)
                opener = main;
            placeOver(*widget, opener);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);

    // Ctrl+W in a window that holds edits is its close box, whichever of
    // its controls has the keyboard (a text area or a list would keep it).
    if (isCloseKey(key) && widget->window() != main) {
        if (EditGuard* edits = editGuard(*widget->window())) {
            key->accept();
            edits->closeByKey();
            return true;
        }
    }

    // F10 opens the first menu of the menu bar, as the desktop does.
    if (key->key() == Qt::Key_F10 && plainKey(key) && widget->isWindow()) {
        QMenuBar* bar = nullptr;
        if (auto* mainWindow = qobject_cast<QMainWindow*>(widget))
            bar = mainWindow->menuBar();
        else if (widget == main && main != nullptr)
            bar = main->findChild<QMenuBar*>();
        if (bar != nullptr && !bar->actions().isEmpty()) {
            bar->setActiveAction(bar->actions().first());
            return true;
        }
        return false;
    }

    // Return on a push button presses it, as Space does.
    if (isDefaultKey(key)) {
        if (auto* button = qobject_cast<QPushButton*>(widget);
            button != nullptr && button->hasFocus() && !button->autoDefault()) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        // A Return no field took presses the default button of a window
        // that is not a dialog (a dialog does so itself).
        if (widget->isWindow() && qobject_cast<QDialog*>(widget) == nullptr) {
            if (QPushButton* button = defaultButton(*widget)) {
                button->click();
                return true;
            }
        }
        return false;
    }

    // Escape that no field took: the window's Cancel, or closing it. A
    // dialog does this itself; the project window stays.
    if (key->key() == Qt::Key_Escape && plainKey(key) && widget->isWindow() && widget != main &&
        isPlainWindow(*widget) && qobject_cast<QDialog*>(widget) == nullptr) {
        if (QPushButton* cancel = cancelButton(*widget))
            cancel->click();
        else if (EditGuard* edits = editGuard(*widget))
            edits->cancel();
        else
            widget->close();
        return true;
    }
    return false;
}

} // namespace merxly::ui::widgets
