#pragma once

#include "settings/settings.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::options {

class OptionsWindow;

// "Custom Logo Setup": chooses the picture and the link of the custom logo
// shown at the foot of every page. Its Save checks the picture and the link
// before it stores anything, then stores them at once (the options
// window's Cancel does not take them back) and switches the options
// window's logo choice to "Custom". One window at a time; it deletes itself
// when it closes.
class CustomLogoWin final : public QWidget {
    Q_OBJECT
public:
    // Shows the window, made on first use.
    static CustomLogoWin* open(settings::Settings& settings, OptionsWindow& options);
    static CustomLogoWin* existing();
    ~CustomLogoWin() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CustomLogoWin(settings::Settings& settings, OptionsWindow& options);
    void selectButton_Action();
    void saveButton_Action();
    void cancelbutton1_Action();

    settings::Settings& settings_;
    OptionsWindow& options_;
    QString imageFile_;
    QLineEdit* address_ = nullptr;
    QLabel* chosenMark_ = nullptr;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::options
