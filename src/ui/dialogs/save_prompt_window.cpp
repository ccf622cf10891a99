/*
 * Builds a fixed-size prompt and turns its closing into one flag, promptSave_. The Cancel button
 * and reject() both go through cancelSaving(), which sets it, and only the "Yes" button goes
 * through chooseSaving(), which clears it. confirm() runs the whole exchange on a local window and
 * returns the flag inverted.
 */
#include "ui/dialogs/save_prompt_window.h"

#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QLabel>
#include <QPushButton>

namespace merxly::ui::dialogs {
namespace {

QLabel* makeText(QWidget* parent, int element, const QString& text, const QRect& geometry,
                 int fontSize) {
    auto* label = ui::widgets::placeAt(new QLabel(text, parent),
                                       QStringLiteral("StaticTextx(%1)").arg(element), geometry);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::widgets::layoutFont(QStringLiteral("System"), fontSize));
    return label;
}

} // namespace

SavePromptWin::SavePromptWin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("SavePromptWin"));
    setWindowTitle(QStringLiteral("Make New dEder"));
    setFixedSize(339, 85);
    setModal(true);

    QLabel* question =
        makeText(this, 0, QStringLiteral("Are You Sure That You Want To Make a New dEder?"),
                 QRect(20, 12, 305, 21), 12);
    question->setWordWrap(true);

    QPushButton* cancel = ui::widgets::placeButton(this, "CancelButton1", QStringLiteral("Cancel"),
                                                   QRect(14, 55, 69, 20));
    connect(cancel, &QPushButton::clicked, this, [this] { cancelSaving(); });

    QPushButton* yes =
        ui::widgets::placeButton(this, "SaveButton", QStringLiteral("Yes"), QRect(251, 55, 69, 20));
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, [this] { chooseSaving(); });

    makeText(this, 1, QStringLiteral("Hit cancel if you need to save"), QRect(20, 31, 285, 20), 10);
}

bool SavePromptWin::confirm(QWidget* parent) {
    SavePromptWin prompt(parent);
    // exec() blocks until the window closes, so the flag read below is final. The exec() result
    // isn't needed.
    prompt.exec();
    return !prompt.promptSave();
}

void SavePromptWin::reject() {
    cancelSaving();
}

void SavePromptWin::cancelSaving() {
    promptSave_ = true;
    // The base class version is named explicitly, as the override would call cancelSaving() again
    // without end.
    QDialog::reject();
}

// Despite the name nothing is saved here: clearing the flag makes confirm() return true.
void SavePromptWin::chooseSaving() {
    promptSave_ = false;
    accept();
}

} // namespace merxly::ui::dialogs
