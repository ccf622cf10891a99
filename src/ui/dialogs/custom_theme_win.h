#pragma once

#include "settings/settings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::dialogs {

// Edits the twelve image settings of the two custom button themes: file
// paths under theme 6 (each row with a button that picks the file), URLs
// under theme 7. The fields are a working copy: only Save writes them, all
// twelve, as typed; Cancel writes nothing. There is no close box, so Save
// and Cancel are the only ways out; Return and Escape do nothing.
class CustomThemeWin final : public QDialog {
    Q_OBJECT
public:
    // The one open window, made when there is none; it deletes itself when
    // it closes, so each opening reads the settings afresh.
    static CustomThemeWin* instance(settings::Settings& settings);
    static CustomThemeWin* existing();

    ~CustomThemeWin() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit CustomThemeWin(settings::Settings& settings);

    void Event_Open();
    void SelectButton_Action(int index);
    void SaveButton1_Action();
    void CloseButton1_Action();

    settings::Settings& settings_;
    QLabel* mainText_ = nullptr;
    QList<QLabel*> labels_;
    QList<QLineEdit*> fields_;
    QList<QPushButton*> selectButtons_;
    bool closing_ = false;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::dialogs
