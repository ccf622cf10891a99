#pragma once

#include <QDialog>

namespace merxly::ui::dialogs {

// Asks the user to confirm New before the project's categories and products
// are thrown away. Nothing is saved from here: the prompt tells the user to
// cancel and save first.
class SavePromptWin final : public QDialog {
    Q_OBJECT
public:
    explicit SavePromptWin(QWidget* parent = nullptr);

    // The answer once the window has closed: true keeps the project (Cancel,
    // Escape or closing the window), false goes on with New ("Yes").
    bool promptSave() const { return promptSave_; }

    // Shows the prompt modally over parent; true only when the user answered
    // "Yes".
    static bool confirm(QWidget* parent);

public Q_SLOTS:
    void reject() override;

private:
    void cancelSaving();
    void chooseSaving();

    // Anything but "Yes" keeps the project.
    bool promptSave_ = true;
};

} // namespace merxly::ui::dialogs
