#pragma once

#include <QDialog>

class QCheckBox;

namespace merxly::ui::widgets {
class WindowOpener;
}

namespace merxly::ui::help {

// The prompt offered once shortly after start-up: "Check" opens the update
// check and starts it, "Skip" does not; with "Do Not Show This Again"
// ticked either button first switches the prompt off for later runs.
class CheckUpdateWin : public QDialog {
    Q_OBJECT
public:
    explicit CheckUpdateWin(widgets::WindowOpener& opener, QWidget* parent = nullptr);

    void CheckButton_Action();
    void SkipButton_Action();

private:
    void writeSwitchWhenTicked();

    widgets::WindowOpener& opener_;
    QCheckBox* checkBox1_;
};

} // namespace merxly::ui::help
