/*
 * Asks whether to look for updates now. Both buttons first store the "Do Not Show This Again"
 * choice and then close the dialog; Check also opens the update window in between and starts its
 * post by clicking a button there. Closing by the title bar or Ctrl+W runs neither handler, so a
 * tick is then not stored.
 */
#include "ui/help/update_check_win.h"

#include "project/update_prompt_switch.h"
#include "ui/help/help_common.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/window_opener.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace merxly::ui::help {

using widgets::placeAt;

CheckUpdateWin::CheckUpdateWin(widgets::WindowOpener& opener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      opener_(opener) {
    setObjectName(QStringLiteral("CheckUpdateWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Auto Update"));
    setFixedSize(440, 95);

    auto* text = placeAt(new QLabel(QStringLiteral("Merxly Would Like to Check for Updates"), this),
                         QStringLiteral("StaticText1"), {20, 12, 400, 22});
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    checkBox1_ = placeAt(new QCheckBox(QStringLiteral("Do Not Show This Again"), this),
                         QStringLiteral("CheckBox1"), {20, 60, 220, 22});
    auto* check = placeAt(new QPushButton(QStringLiteral("Check"), this),
                          QStringLiteral("CheckButton"), {262, 58, 78, 26});
    auto* skip = placeAt(new QPushButton(QStringLiteral("Skip"), this),
                         QStringLiteral("SkipButton"), {348, 58, 78, 26});
    check->setAutoDefault(false);
    // Skip has the default role and the focus, so Return pressed straight away starts no check.
    skip->setDefault(true);
    skip->setAutoDefault(true);
    skip->setFocus();
    connect(check, &QPushButton::clicked, this, &CheckUpdateWin::CheckButton_Action);
    connect(skip, &QPushButton::clicked, this, &CheckUpdateWin::SkipButton_Action);
    closeOnCtrlW(this);
}

// An unticked box writes nothing; it does not switch the prompt back on.
void CheckUpdateWin::writeSwitchWhenTicked() {
    if (checkBox1_->isChecked())
        merxly::project::switchUpdatePromptOff();
}

void CheckUpdateWin::CheckButton_Action() {
    writeSwitchWhenTicked();
    if (QWidget* window = opener_.open(QStringLiteral("UpdateProjectWin"))) {
        // The button is found by its object name, which UpdateProjectWin gives to its hidden check
        // button, so the two names must change together. click() works on a hidden button as long
        // as it is enabled. If no window or button is found, the dialog just closes.
        if (auto* start = window->findChild<QAbstractButton*>(QStringLiteral("PushButton1")))
            start->click();
    }
    close();
}

void CheckUpdateWin::SkipButton_Action() {
    writeSwitchWhenTicked();
    close();
}

} // namespace merxly::ui::help
