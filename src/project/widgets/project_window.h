#pragma once

#include <QMainWindow>

namespace merxly {

// The project window: the application's main window, which carries the
// menu bar and the category list.
class ProjectWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ProjectWindow(QWidget* parent = nullptr);
};

} // namespace merxly
