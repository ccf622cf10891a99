#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <memory>

namespace merxly::test {

// Calls act with the widget that find() returns, once it is there. For
// windows and menus that block in their own event loop (QMenu::exec,
// QDialog::exec): schedule the act, then start them. Gives up after five
// seconds.
inline void whenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> act) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, find, act] {
        QWidget* widget = find();
        if (widget == nullptr || !widget->isVisible()) {
            if (clock->elapsed() > 5000) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        act(*widget);
    });
    timer->start(5);
}

// Acts on the next pop-up menu, then closes it if the act left it open.
inline void whenMenuShown(std::function<void(QMenu&)> act) {
    whenShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
              [act](QWidget& widget) {
                  auto& menu = static_cast<QMenu&>(widget);
                  act(menu);
                  if (QApplication::activePopupWidget() == &menu)
                      menu.close();
              });
}

// Acts on the next modal window.
inline void whenModalShown(std::function<void(QWidget&)> act) {
    whenShown([] { return QApplication::activeModalWidget(); }, std::move(act));
}

} // namespace merxly::test
