#pragma once

#include "settings/settings.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/setting_bindings.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace merxly::ui::widgets {
class EditGuard;
class WindowOpener;
} // namespace merxly::ui::widgets

namespace merxly::ui::ordermethods {

// One check of Save: when `fails` says so, its message is shown, the focus
// goes to `field`, and nothing is stored.
struct SaveCheck {
    QPointer<QWidget> field;
    std::function<bool()> fails;
    QString message;
};

// What the help line shows while the pointer is over a control, and what it
// shows once the pointer has left it.
struct HoverHelp {
    QPointer<QWidget> control;
    QString entering;
    QString leaving;
};

// The frame every order-method settings dialog is built on. The window is
// made when it is first shown and deleted when it closes, so each opening
// reads the settings afresh; while open it keeps what the user typed. Open
// copies the settings into the controls through the window's bindings,
// Save runs the checks in their order (the first failure shows one message,
// puts the focus into its field and stores nothing), stores every binding
// and closes; Cancel, Escape and the close box close without storing, after
// asking once something was changed.
class SettingsDialog : public QWidget {
    Q_OBJECT
public:
    SettingsDialog(settings::Settings& settings, const QString& windowName, const QString& title,
                   QSize size, bool resizable = false);

    // The object name of the first failing check's control, or empty when
    // all pass.
    QString failingCheck() const;
    // Save as the Save button runs it; false when a check failed.
    bool save();
    // Cancel as its button runs it; false when the user keeps editing.
    bool cancel();

    QLabel* helpLine() const { return helpLine_; }
    settings::Settings& settings() const { return settings_; }

    // Builders for the controls; each control carries its name.
    QLabel* label(const QString& name, const QString& text, QWidget* parent = nullptr);
    widgets::EditSelectAllField* field(const QString& name, QWidget* parent = nullptr);
    // An edit field whose characters are not shown and whose text never goes
    // to the clipboard.
    widgets::EditSelectAllField* maskedField(const QString& name, QWidget* parent = nullptr);
    QLineEdit* plainField(const QString& name, QWidget* parent = nullptr);
    QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent = nullptr);
    QRadioButton* radio(const QString& name, const QString& caption, QWidget* parent = nullptr);
    QPushButton* button(const QString& name, const QString& caption, QWidget* parent = nullptr);
    QGroupBox* group(const QString& name, const QString& caption, QWidget* parent = nullptr);
    QLabel* makeHelpLine(const QString& name, const QString& initial, QWidget* parent = nullptr);
    // A control made from its setting, named after it ("f" and the setting's
    // name after its module: shoppingcart.authLogin is fauthLogin) and bound
    // to it, so that a setting cannot be bound to another control: a field
    // for a text (its characters hidden when `secret`), a check box for a
    // yes/no.
    widgets::EditSelectAllField* fieldFor(const settings::Key<QString>& key, bool secret = false,
                                          QWidget* parent = nullptr);
    QCheckBox* fieldFor(const settings::Key<bool>& key, const QString& caption,
                        QWidget* parent = nullptr);

    // The window's own layout, top to bottom.
    QVBoxLayout* body() const { return body_; }
    // A row of widgets (nullptr entries stretch).
    static QHBoxLayout* row(QBoxLayout* into, std::initializer_list<QWidget*> widgets);

    // Makes the bottom strip: Cancel at the left, Save at the right (the
    // default button). Escape presses Cancel only when asked. Returns Cancel.
    QPushButton* addButtons(const QString& saveName = QStringLiteral("SaveButton1"),
                            const QString& cancelName = QStringLiteral("CancelButton1"),
                            bool escapeCancels = false, QWidget* between = nullptr);
    // The strip's buttons, once it is made.
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    void setBindings(QList<widgets::SettingBinding> rows);
    const QList<widgets::SettingBinding>& bindings() const { return bindingRows_; }
    void addBindings(const QList<widgets::SettingBinding>& rows);
    void setChecks(QList<SaveCheck> checks) { checks_ = std::move(checks); }
    // `box` enables `controls` while it is on (or, with `whenOff`, off).
    void setEnabling(QAbstractButton* box, const QList<QWidget*>& controls, bool whenOff = false);
    void setHover(const QList<HoverHelp>& rows);
    void addCheck(SaveCheck check) { checks_.append(std::move(check)); }

    // Copies the settings into the controls; windows run it at the end of
    // their constructor, after their bindings are set. A binding, check,
    // enabling or hover row whose control is not in the window stops the
    // program here (see SettingBindings).
    void load();
    // Steps a window runs after loading and after storing.
    virtual void afterLoad() {}
    virtual void afterStore() {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    settings::Settings& settings_;

private:
    // `control` is in this window.
    bool holds(const QWidget* control) const;

    QVBoxLayout* body_;
    QLabel* helpLine_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QList<widgets::SettingBinding> bindingRows_;
    QList<SaveCheck> checks_;
    QHash<QObject*, HoverHelp> hover_;
    // The enabling and hover rows' controls that are not in the window.
    QStringList missing_;
    widgets::EditGuard* edits_ = nullptr;
};

// A check that fails while the field's text is the empty text (blanks count
// as text).
SaveCheck emptyCheck(QLineEdit* field, const QString& message, std::function<bool()> unless = {});
// A check that fails while the field's text holds no "@".
SaveCheck atCheck(QLineEdit* field, const QString& message, std::function<bool()> unless = {});

} // namespace merxly::ui::ordermethods
