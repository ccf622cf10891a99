#pragma once

#include "settings/settings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QWidget;

// Windows copy settings into their controls when they open and back when
// they save through tables of bindings, one row per control, instead of a
// copy line per control each way.
namespace merxly::ui::widgets {

// One control of the window bound to one setting: how the setting is
// shown when the window opens and written back when it saves. The row holds
// the control the window made, so the control's object name is spelt only
// where it is made.
struct SettingBinding {
    QPointer<QWidget> control;
    std::function<void(QWidget& control, const settings::Settings& settings)> load;
    std::function<void(const QWidget& control, settings::Settings& settings)> save;
    // The setting's name, for the conversions of one setting.
    QString setting = {};
};

// The bindings of one window, loaded and saved in row order. A row whose
// control is not in the window (not made yet, already deleted, or made
// under another window) is a fault of the program, not of the merchant's
// settings: loading or saving stops the program with the names, so the
// window's first test to open it fails instead of a setting going unsaved.
class SettingBindings {
public:
    SettingBindings(QWidget& window, QList<SettingBinding> rows);

    void loadAll(const settings::Settings& settings) const;
    void saveAll(settings::Settings& settings) const;
    // Object names of rows whose control the window does not have ("no
    // control" for a row made before its control).
    QStringList missingControls() const;
    const QList<SettingBinding>& rows() const { return rows_; }

private:
    QWidget* find(const SettingBinding& row) const;

    QWidget& window_;
    QList<SettingBinding> rows_;
};

// The conversions between controls and settings the windows share. Each
// takes a typed key (a setting or a table entry) of the type it converts.
namespace bind {

// A check box or radio button (any QAbstractButton) and a Boolean.
template <settings::SettingKey K> SettingBinding checkBox(QWidget* control, K key);
// A line edit or multi-line text field and a text; a multi-line field shows
// the stored CR line breaks as LF and stores LF as CR.
template <settings::SettingKey K> SettingBinding text(QWidget* control, K key);
// As text, with blanks at both ends removed when the window opens.
template <settings::SettingKey K> SettingBinding trimmedText(QWidget* control, K key);
// A line edit showing a whole number; what is typed is stored by its
// leading number (0 when none).
template <settings::SettingKey K> SettingBinding numberText(QWidget* control, K key);
// A pop-up (QComboBox) and the index of its chosen item; a stored index
// outside the list chooses the first item.
template <settings::SettingKey K> SettingBinding index(QWidget* control, K key);
// A pop-up and a text holding the index as decimal text, read by its
// leading number.
template <settings::SettingKey K> SettingBinding indexAsText(QWidget* control, K key);
// A pop-up and the text of its chosen item; opening chooses the item of
// that text, letter case ignored (the first item when none matches).
template <settings::SettingKey K> SettingBinding itemText(QWidget* control, K key);
// A caption only: the setting's text is shown (labels stay plain text) and
// never written back.
template <settings::SettingKey K> SettingBinding caption(QWidget* control, K key);

// A binding still waiting for its control, so that the window binds the
// control where it makes it: `bind::text(key)` is `bind::text(control, key)`
// once the control is given.
using Binder = std::function<SettingBinding(QWidget* control)>;
template <settings::SettingKey K> Binder checkBox(K key);
template <settings::SettingKey K> Binder text(K key);
template <settings::SettingKey K> Binder trimmedText(K key);
template <settings::SettingKey K> Binder numberText(K key);
template <settings::SettingKey K> Binder index(K key);
template <settings::SettingKey K> Binder indexAsText(K key);
template <settings::SettingKey K> Binder itemText(K key);

} // namespace bind

// Makes `controls` follow `box` from now on: enabled while it is on (or,
// with `whenOff`, while it is off); applied once at once.
void enableWith(QAbstractButton& box, const QList<QWidget*>& controls, bool whenOff = false);

// As enableWith, for a table that names the box and its controls.
struct EnablingBinding {
    QString box;
    QStringList controls;
    bool whenOff = false;
};

// Connects each box so its controls follow it from now on, and applies
// every row once. Returns the object names that were not found.
QStringList bindEnabling(QWidget& window, const QList<EnablingBinding>& rows);

// Stops the program when `missing` names controls `window` lacks: `what`
// says which table named them.
void requireControls(const QWidget& window, const QStringList& missing, const char* what);

// Runs `handler` whenever `widget` loses the keyboard focus, whether or not
// its text changed (QLineEdit::editingFinished only fires on a change or
// Return).
void onFocusOut(QWidget& widget, std::function<void()> handler);

// --- implementation of the templates ---------------------------------------

namespace detail {
bool buttonChecked(const QWidget& control);
void setButtonChecked(QWidget& control, bool on);
QString controlText(const QWidget& control);
void setControlText(QWidget& control, const QString& text);
int comboIndex(const QWidget& control);
void setComboIndex(QWidget& control, int index);
QString comboText(const QWidget& control);
void setComboText(QWidget& control, const QString& text);
int leadingNumber(const QString& text);
} // namespace detail

namespace bind {

template <settings::SettingKey K> SettingBinding checkBox(QWidget* control, K key) {
    return {
        control,
        [key](QWidget& w, const settings::Settings& s) { detail::setButtonChecked(w, s.get(key)); },
        [key](const QWidget& w, settings::Settings& s) { s.set(key, detail::buttonChecked(w)); },
        key.name()};
}

template <settings::SettingKey K> SettingBinding text(QWidget* control, K key) {
    return {
        control,
        [key](QWidget& w, const settings::Settings& s) { detail::setControlText(w, s.get(key)); },
        [key](const QWidget& w, settings::Settings& s) { s.set(key, detail::controlText(w)); },
        key.name()};
}

template <settings::SettingKey K> SettingBinding trimmedText(QWidget* control, K key) {
    return {control,
            [key](QWidget& w, const settings::Settings& s) {
                detail::setControlText(w, s.get(key).trimmed());
            },
            [key](const QWidget& w, settings::Settings& s) { s.set(key, detail::controlText(w)); },
            key.name()};
}

template <settings::SettingKey K> SettingBinding numberText(QWidget* control, K key) {
    return {control,
            [key](QWidget& w, const settings::Settings& s) {
                detail::setControlText(w, QString::number(s.get(key)));
            },
            [key](const QWidget& w, settings::Settings& s) {
                s.set(key, detail::leadingNumber(detail::controlText(w)));
            },
            key.name()};
}

template <settings::SettingKey K> SettingBinding index(QWidget* control, K key) {
    return {
        control,
        [key](QWidget& w, const settings::Settings& s) { detail::setComboIndex(w, s.get(key)); },
        [key](const QWidget& w, settings::Settings& s) { s.set(key, detail::comboIndex(w)); },
        key.name()};
}

template <settings::SettingKey K> SettingBinding indexAsText(QWidget* control, K key) {
    return {control,
            [key](QWidget& w, const settings::Settings& s) {
                detail::setComboIndex(w, detail::leadingNumber(s.get(key)));
            },
            [key](const QWidget& w, settings::Settings& s) {
                s.set(key, QString::number(detail::comboIndex(w)));
            },
            key.name()};
}

template <settings::SettingKey K> SettingBinding itemText(QWidget* control, K key) {
    return {control,
            [key](QWidget& w, const settings::Settings& s) { detail::setComboText(w, s.get(key)); },
            [key](const QWidget& w, settings::Settings& s) { s.set(key, detail::comboText(w)); },
            key.name()};
}

template <settings::SettingKey K> SettingBinding caption(QWidget* control, K key) {
    return {
        control,
        [key](QWidget& w, const settings::Settings& s) { detail::setControlText(w, s.get(key)); },
        {},
        key.name()};
}

template <settings::SettingKey K> Binder checkBox(K key) {
    return [key](QWidget* control) { return checkBox(control, key); };
}

template <settings::SettingKey K> Binder text(K key) {
    return [key](QWidget* control) { return text(control, key); };
}

template <settings::SettingKey K> Binder trimmedText(K key) {
    return [key](QWidget* control) { return trimmedText(control, key); };
}

template <settings::SettingKey K> Binder numberText(K key) {
    return [key](QWidget* control) { return numberText(control, key); };
}

template <settings::SettingKey K> Binder index(K key) {
    return [key](QWidget* control) { return index(control, key); };
}

template <settings::SettingKey K> Binder indexAsText(K key) {
    return [key](QWidget* control) { return indexAsText(control, key); };
}

template <settings::SettingKey K> Binder itemText(K key) {
    return [key](QWidget* control) { return itemText(control, key); };
}

} // namespace bind
} // namespace merxly::ui::widgets
