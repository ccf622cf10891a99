/*
 * Provides the base window for order-method settings: factories for named controls, and the cycle
 * of loading, checking, storing and closing. A window is built by creating controls and adding
 * bindings, checks, enabling and hover rows. Its load step then verifies that the controls these
 * rely on are inside the window, fills in the settings and remembers the state for Cancel. Save
 * runs the checks in order and writes only if none fails.
 */
#include "ui/ordermethods/settings_dialog.h"

#include "platform/user_interaction.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace merxly::ui::ordermethods {

using widgets::EditSelectAllField;

namespace {

// A field that has been destroyed reads as empty text, so a check on it fails, unless waived, and
// does not touch a dangling pointer.
QString fieldText(const QPointer<QLineEdit>& field) {
    return field ? field->text() : QString();
}

QString controlName(const QWidget* control) {
    return control ? control->objectName() : QStringLiteral("no control");
}

// Password mode hides the characters and keeps the text off the clipboard
// for Copy; Cut would still delete the selection, so both keys are refused
// outright, and the context menu offers neither.
class MaskedField final : public EditSelectAllField {
public:
    using EditSelectAllField::EditSelectAllField;

protected:
    bool event(QEvent* e) override {
        // Accepting the override makes Qt deliver the keys to this field as an ordinary key press
        // instead of triggering a shortcut; keyPressEvent then swallows them.
        if (e->type() == QEvent::ShortcutOverride && revealing(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return EditSelectAllField::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (revealing(e)) {
            e->accept();
            return;
        }
        EditSelectAllField::keyPressEvent(e);
    }

private:
    static bool revealing(const QKeyEvent* e) {
        return e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut);
    }
};

} // namespace

SettingsDialog::SettingsDialog(settings::Settings& settings, const QString& windowName,
                               const QString& title, QSize size, bool resizable)
    : QWidget(nullptr, Qt::Window), settings_(settings), body_(new QVBoxLayout(this)) {
    setObjectName(windowName);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    if (resizable) {
        resize(size);
        setMinimumSize(size);
    } else {
        setFixedSize(size);
    }
    body_->setContentsMargins(12, 10, 12, 10);
    body_->setSpacing(6);
}

QLabel* SettingsDialog::label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent ? parent : this);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

EditSelectAllField* SettingsDialog::field(const QString& name, QWidget* parent) {
    auto* f = new EditSelectAllField(parent ? parent : this);
    f->setObjectName(name);
    return f;
}

namespace {
QString controlName(const QString& setting) {
    // Drops the part before the first dot and puts f in front: a.b gives fb, and a.b.c gives fb.c.
    // A name without a dot gives just f.
    return u'f' + setting.section(u'.', 1);
}
} // namespace

EditSelectAllField* SettingsDialog::fieldFor(const settings::Key<QString>& key, bool secret,
                                             QWidget* parent) {
    const QString name = controlName(key.name());
    EditSelectAllField* control = secret ? maskedField(name, parent) : field(name, parent);
    addBindings({widgets::bind::text(control, key)});
    return control;
}

QCheckBox* SettingsDialog::fieldFor(const settings::Key<bool>& key, const QString& caption,
                                    QWidget* parent) {
    QCheckBox* control = checkBox(controlName(key.name()), caption, parent);
    addBindings({widgets::bind::checkBox(control, key)});
    return control;
}

EditSelectAllField* SettingsDialog::maskedField(const QString& name, QWidget* parent) {
    auto* f = new MaskedField(parent ? parent : this);
    f->setObjectName(name);
    f->setEchoMode(QLineEdit::Password);
    return f;
}

QLineEdit* SettingsDialog::plainField(const QString& name, QWidget* parent) {
    auto* f = new QLineEdit(parent ? parent : this);
    f->setObjectName(name);
    return f;
}

QCheckBox* SettingsDialog::checkBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QCheckBox(caption, parent ? parent : this);
    b->setObjectName(name);
    return b;
}

QRadioButton* SettingsDialog::radio(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent ? parent : this);
    b->setObjectName(name);
    return b;
}

QPushButton* SettingsDialog::button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent ? parent : this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QGroupBox* SettingsDialog::group(const QString& name, const QString& caption, QWidget* parent) {
    auto* g = new QGroupBox(caption, parent ? parent : this);
    g->setObjectName(name);
    return g;
}

QLabel* SettingsDialog::makeHelpLine(const QString& name, const QString& initial, QWidget* parent) {
    // One help line is remembered, so a second call sends later hover texts to the new label.
    helpLine_ = label(name, initial, parent);
    helpLine_->setWordWrap(true);
    helpLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return helpLine_;
}

QHBoxLayout* SettingsDialog::row(QBoxLayout* into, std::initializer_list<QWidget*> widgets) {
    auto* r = new QHBoxLayout;
    for (QWidget* w : widgets) {
        if (w)
            r->addWidget(w);
        else
            r->addStretch(1);
    }
    into->addLayout(r);
    return r;
}

QPushButton* SettingsDialog::addButtons(const QString& saveName, const QString& cancelName,
                                        bool escapeCancels, QWidget* between) {
    QPushButton* cancelButton = cancelButton_ = button(cancelName, QStringLiteral("Cancel"));
    QPushButton* saveButton = saveButton_ = button(saveName, QStringLiteral("Save"));
    saveButton->setDefault(true);
    body_->addStretch(1);
    auto* strip = new QHBoxLayout;
    strip->addWidget(cancelButton);
    strip->addStretch(1);
    if (between) {
        // The middle widget gets four of the six stretch shares, and the gaps beside it one each.
        strip->addWidget(between, 4);
        strip->addStretch(1);
    }
    strip->addWidget(saveButton);
    body_->addLayout(strip);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    if (escapeCancels) {
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, cancelButton, &QPushButton::click);
    }
    // Return in a single-line field presses Save, as the default button.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::returnPressed, saveButton, &QPushButton::click);
    return cancelButton;
}

void SettingsDialog::setBindings(QList<widgets::SettingBinding> rows) {
    // Replaces every row so far, including those added by fieldFor or addBindings, so a call to
    // this has to come before them.
    bindingRows_ = std::move(rows);
}

void SettingsDialog::addBindings(const QList<widgets::SettingBinding>& rows) {
    bindingRows_ += rows;
}

bool SettingsDialog::holds(const QWidget* control) const {
    return control && isAncestorOf(control);
}

void SettingsDialog::setEnabling(QAbstractButton* box, const QList<QWidget*>& controls,
                                 bool whenOff) {
    // A control that is null or outside the window is left out of the wiring and its name is noted
    // for load to report. The others are still wired, provided the box itself is held.
    QList<QWidget*> held;
    for (QWidget* control : controls) {
        if (holds(control))
            held.append(control);
        else
            missing_.append(controlName(control));
    }
    if (holds(box))
        widgets::enableWith(*box, held, whenOff);
    else
        missing_.append(controlName(box));
}

void SettingsDialog::setHover(const QList<HoverHelp>& rows) {
    for (const HoverHelp& row : rows) {
        if (QWidget* control = row.control.data(); holds(control)) {
            hover_.insert(control, row);
            control->installEventFilter(this);
        } else {
            missing_.append(controlName(control));
        }
    }
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and goes on to the base class, so the control still reacts to the
    // pointer. Until makeHelpLine has run, hovering changes nothing.
    if (helpLine_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const auto found = hover_.constFind(watched);
        if (found != hover_.constEnd())
            helpLine_->setText(event->type() == QEvent::Enter ? found->entering : found->leaving);
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsDialog::load() {
    // Works on a copy, so a repeated load does not pile up the names of unheld check fields.
    QStringList missing = missing_;
    for (const SaveCheck& check : checks_)
        if (!holds(check.field))
            missing.append(controlName(check.field));
    widgets::requireControls(*this, missing, "checks, enabling or hover rows");
    widgets::SettingBindings(*this, bindingRows_).loadAll(settings_);
    // Runs before the edit guard is made or told to remember, so changes made in this hook belong
    // to the starting state.
    afterLoad();
    if (edits_ == nullptr)
        edits_ = new widgets::EditGuard(*this);
    else
        edits_->remember();
}

QString SettingsDialog::failingCheck() const {
    // Follows the same order as save, but shows no message and moves no focus. If all checks pass,
    // the result is empty.
    for (const SaveCheck& check : checks_) {
        if (check.fails())
            return controlName(check.field);
    }
    return {};
}

bool SettingsDialog::save() {
    // All checks must pass before anything is stored, so a refused Save leaves the bound settings
    // as they were and the window open. Only the first failure is shown, and its field, if there
    // is one, gets the focus.
    for (const SaveCheck& check : checks_) {
        if (check.fails()) {
            platform::showMessage(check.message);
            if (check.field)
                check.field->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    widgets::SettingBindings(*this, bindingRows_).saveAll(settings_);
    // This hook finds the bound settings already written. It comes before close because the window
    // has delete-on-close set and is destroyed once control returns to the event loop.
    afterStore();
    close();
    return true;
}

bool SettingsDialog::cancel() {
    // Before the first load there is no edit guard, so the window is closed directly.
    return edits_ != nullptr ? edits_->cancel() : close();
}

SaveCheck emptyCheck(QLineEdit* field, const QString& message, std::function<bool()> unless) {
    return {field,
            [edit = QPointer<QLineEdit>(field), unless] {
                // The text is not trimmed, so a single space counts as filled in. A true result
                // from unless waives the check; without an unless function it applies at each run.
                return (!unless || !unless()) && fieldText(edit).isEmpty();
            },
            message};
}

SaveCheck atCheck(QLineEdit* field, const QString& message, std::function<bool()> unless) {
    return {field,
            [edit = QPointer<QLineEdit>(field), unless] {
                // Looks only for an @ somewhere in the text: shop fails and a@b passes. Empty text
                // fails too.
                return (!unless || !unless()) && !fieldText(edit).contains(u'@');
            },
            message};
}

} // namespace merxly::ui::ordermethods
