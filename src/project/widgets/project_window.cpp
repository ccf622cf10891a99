/*
 * Names and titles the main window and opens it at its smallest allowed size.
 */
#include "project/widgets/project_window.h"

namespace merxly {

ProjectWindow::ProjectWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Main2"));
    setWindowTitle(QStringLiteral("Merxly Professional by Merxly Labs"));
    setMinimumSize(823, 620);
    resize(823, 620);
}

} // namespace merxly
