#pragma once

#include <QToolBar>

namespace merxly::app {

// The project window's toolbar: New, Save, Load, HTML Options, Javascript,
// Shipping, three spacers and Help. It only reports clicks; the project
// window decides what each item does.
class ToolbarMP final : public QToolBar {
    Q_OBJECT
public:
    explicit ToolbarMP(QWidget* parent = nullptr);

Q_SIGNALS:
    // A push button was clicked; name is its item name ("ToolItemSave").
    void itemClicked(const QString& name);
};

} // namespace merxly::app
