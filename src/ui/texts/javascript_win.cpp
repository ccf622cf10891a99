/*
 * Shows the options for the JavaScript image protection: a check box and a right-click message.
 * The constructor lays out the controls at fixed places and fills both from the settings. Saving
 * takes two steps: save changes the title and starts a timer, and store, run by that timer, writes
 * the values and closes the window. Until store runs, edits exist only in the controls.
 */
#include "ui/texts/javascript_win.h"

#include "settings/keys/page/logo_and_cells.h"
#include "ui/texts/text_window_parts.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace merxly::ui::texts {
namespace {

using widgets::placeAt;

// The trailing space separates the title from the ".. Saving" that save appends.
const QString kTitle = QStringLiteral("JavaScript Options ");

// Returns the label so that a caller can change the word wrap set here, as the one-line browser
// note does.
QLabel* staticText(QWidget* parent, int index, const QString& text, QRect rect, int points) {
    auto* label =
        placeAt(new QLabel(text, parent), QStringLiteral("StaticTextx(%1)").arg(index), rect);
    label->setWordWrap(true);
    label->setFont(widgets::layoutFont({}, points));
    return label;
}

} // namespace

JavaScriptWin::JavaScriptWin(settings::Settings& settings, const QWidget* projectWindow,
                             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowMinimizeButtonHint),
      settings_(settings) {
    setObjectName(QStringLiteral("JavaScriptWin"));
    setWindowTitle(kTitle);
    // Closing also destroys the window, so it has to be created with new, and pointers to it
    // become invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(540, 202);

    // Created before the controls it surrounds: siblings stack in order of creation, so they lie
    // above it and get the mouse clicks.
    auto* frame = placeAt(new QFrame(this), QStringLiteral("Rectangle1"), {10, 8, 520, 150});
    frame->setFrameShape(QFrame::Box);
    protectBox_ =
        placeAt(new QCheckBox(QStringLiteral("Use Javascript to Protect Full Size Images"), this),
                QStringLiteral("ProtectBox"), {20, 16, 276, 20});
    staticText(this, 1, QStringLiteral("Will not protect on most Macintosh browsers"),
               {298, 16, 228, 20}, 10)
        ->setWordWrap(false);
    staticText(this, 0, QStringLiteral("Right Click Message"), {20, 44, 90, 36}, 12);
    rightField_ = placeAt(new widgets::EditSelectAllArea(this), QStringLiteral("RightField"),
                          {115, 42, 405, 52});
    staticText(this, 2,
               QStringLiteral("This option will make it so that most users will not be able to "
                              "right click to save an image.\nNote:   This is not a lock tight "
                              "system, but one of the best. Does not work if javascript is "
                              "turned off, on certain web browsers, and on certain platforms "
                              "(such as Macintosh)."),
               {20, 100, 500, 52}, 10);
    auto* cancel = placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                           QStringLiteral("CancelButton1"), {20, 170, 80, 22});
    staticText(this, 3,
               QStringLiteral("Try to make you message short and with quotes, commas,and "
                              "returns."),
               {112, 165, 316, 32}, 10);
    auto* saveButton = placeAt(new QPushButton(QStringLiteral("Save"), this),
                               QStringLiteral("SaveButton"), {440, 170, 80, 22});
    // Outside a QDialog this flag does not make the Enter key press the button; keyPressEvent
    // handles the default key.
    saveButton->setDefault(true);
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Without this the timer would fire again and again instead of storing once for each save.
    timer1_->setSingleShot(true);
    timer1_->setInterval(kSaveDelayMs);

    // edits_ is read at the click, not here, so this connection can be made before the guard
    // exists.
    connect(cancel, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(saveButton, &QPushButton::clicked, this, &JavaScriptWin::save);
    connect(timer1_, &QTimer::timeout, this, &JavaScriptWin::store);

    placeOverProjectWindow(*this, projectWindow, true);
    rightField_->setPlainText(settings_.get(keys::prefs::JSRightClickMsg));
    protectBox_->setChecked(settings_.get(keys::prefs::JSProtect));
    // Made last, when both controls already hold their stored values.
    edits_ = new widgets::EditGuard(*this);
}

void JavaScriptWin::save() {
    // Built from kTitle, not from the current title, so saving twice does not append the suffix
    // twice. Starting a running timer restarts it, so both presses lead to one store.
    setWindowTitle(kTitle + QStringLiteral(".. Saving"));
    timer1_->start();
}

void JavaScriptWin::store() {
    settings_.set(keys::prefs::JSProtect, protectBox_->isChecked());
    QString message = rightField_->toPlainText();
    // Line breaks are removed without a replacement, so the message is stored as one line:
    // "No\ncopying" becomes "Nocopying".
    message.remove(u'\r');
    message.remove(u'\n');
    settings_.set(keys::prefs::JSRightClickMsg, message);
    close();
}

// Gets the keys that the focused control left unhandled. The close key leaves without calling
// store, and the default key takes the same path as the Save button.
void JavaScriptWin::keyPressEvent(QKeyEvent* event) {
    if (isCloseKey(event)) {
        close();
        event->ignore();
        return;
    }
    if (isDefaultKey(event)) {
        save();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace merxly::ui::texts
