/*
 * Copies values between a window's controls and the settings by running a table of rows, and
 * supplies the conversions those rows call. Both passes check the whole table before they copy
 * anything, so a missing control stops the program with no row half done. The conversions pick
 * their behaviour by the control's actual class; an unsuitable control is left alone when written
 * and gives a neutral value when read. The remaining helpers tie controls to a button's state or
 * to a loss of focus, and last as long as the widget they watch.
 */
#include "ui/widgets/setting_bindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace merxly::ui::widgets {

// The window is held by reference and must outlive the bindings.
SettingBindings::SettingBindings(QWidget& window, QList<SettingBinding> rows)
    : window_(window), rows_(std::move(rows)) {}

QWidget* SettingBindings::find(const SettingBinding& row) const {
    QWidget* control = row.control.data();
    // The QPointer turns null when its control is deleted. isAncestorOf also demands the same
    // top-level window, so a control inside a child dialog does not count.
    if (control == &window_ || (control && window_.isAncestorOf(control)))
        return control;
    return nullptr;
}

void SettingBindings::loadAll(const settings::Settings& settings) const {
    requireControls(window_, missingControls(), "setting bindings");
    // A row may lack a conversion, and calling an empty std::function would throw.
    for (const SettingBinding& row : rows_)
        if (QWidget* control = find(row); control && row.load)
            row.load(*control, settings);
}

void SettingBindings::saveAll(settings::Settings& settings) const {
    requireControls(window_, missingControls(), "setting bindings");
    // Caption rows have no save function and are passed over here.
    for (const SettingBinding& row : rows_)
        if (const QWidget* control = find(row); control && row.save)
            row.save(*control, settings);
}

QStringList SettingBindings::missingControls() const {
    QStringList missing;
    for (const SettingBinding& row : rows_)
        if (!find(row))
            missing.append(row.control ? row.control->objectName() : QStringLiteral("no control"));
    return missing;
}

void requireControls(const QWidget& window, const QStringList& missing, const char* what) {
    if (missing.isEmpty())
        return;
    // qFatal ends the program, so callers may rely on every control being present once this
    // returns.
    qFatal("The %s of window \"%s\" name controls it lacks: %s", what,
           qUtf8Printable(window.objectName()), qUtf8Printable(missing.join(QStringLiteral(", "))));
}

void enableWith(QAbstractButton& box, const QList<QWidget*>& controls, bool whenOff) {
    // The lambda keeps plain pointers, so the controls must live as long as the box can be
    // toggled. With whenOff set and the box on, true != true disables them.
    const auto apply = [controls, whenOff](bool on) {
        for (QWidget* control : controls)
            control->setEnabled(on != whenOff);
    };
    QObject::connect(&box, &QAbstractButton::toggled, &box, apply);
    // toggled reports changes only, so the present state has to be applied by hand.
    apply(box.isChecked());
}

QStringList bindEnabling(QWidget& window, const QList<EnablingBinding>& rows) {
    QStringList missing;
    for (const EnablingBinding& row : rows) {
        auto* box = window.findChild<QAbstractButton*>(row.box);
        // The controls of a row without its box are not looked up, so only the box's name is
        // reported for it.
        if (!box) {
            missing.append(row.box);
            continue;
        }
        QList<QWidget*> controls;
        for (const QString& name : row.controls) {
            if (auto* control = window.findChild<QWidget*>(name))
                controls.append(control);
            else
                missing.append(name);
        }
        // Controls that were found are connected even when others of the row are missing.
        enableWith(*box, controls, row.whenOff);
    }
    return missing;
}

namespace {

class FocusOutFilter final : public QObject {
public:
    // The watched widget becomes the parent, which deletes the filter along with it.
    FocusOutFilter(QWidget& widget, std::function<void()> handler)
        : QObject(&widget), handler_(std::move(handler)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && handler_)
            handler_();
        // The base class returns false, so the widget still handles the event, after the handler
        // has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

QString toShown(const QString& stored) {
    QString text = stored;
    // The pairs go first: replacing single CRs first would turn "a\r\nb" into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// A text stored with CR LF comes back with CR alone after being shown and saved.
QString toStored(const QString& shown) {
    QString text = shown;
    text.replace(u'\n', u'\r');
    return text;
}

} // namespace

void onFocusOut(QWidget& widget, std::function<void()> handler) {
    // Not a leak: the filter belongs to the widget.
    new FocusOutFilter(widget, std::move(handler));
}

namespace detail {

bool buttonChecked(const QWidget& control) {
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    return button && button->isChecked();
}

void setButtonChecked(QWidget& control, bool on) {
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setChecked(on);
}

// Only the multi-line fields convert line breaks; the other kinds return their text as it is.
QString controlText(const QWidget& control) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&control))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
        return toStored(plain->toPlainText());
    if (const auto* rich = qobject_cast<const QTextEdit*>(&control))
        return toStored(rich->toPlainText());
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    return {};
}

void setControlText(QWidget& control, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(&control)) {
        line->setText(text);
        // setText leaves the cursor at the end, which would scroll a long text's beginning out of
        // view.
        line->setCursorPosition(0);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) {
        plain->setPlainText(toShown(text));
    } else if (auto* rich = qobject_cast<QTextEdit*>(&control)) {
        rich->setPlainText(toShown(text));
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        // Otherwise the label would guess the format and could render a setting's text as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(text);
    }
}

// Also -1 when the combo box has no current item; loading a stored -1 chooses the first item.
int comboIndex(const QWidget& control) {
    const auto* combo = qobject_cast<const QComboBox*>(&control);
    return combo ? combo->currentIndex() : -1;
}

void setComboIndex(QWidget& control, int index) {
    auto* combo = qobject_cast<QComboBox*>(&control);
    if (!combo || combo->count() == 0)
        return;
    // With three items, a stored 5 chooses item 0.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

QString comboText(const QWidget& control) {
    const auto* combo = qobject_cast<const QComboBox*>(&control);
    return combo ? combo->currentText() : QString();
}

void setComboText(QWidget& control, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(&control);
    if (!combo || combo->count() == 0)
        return;
    // MatchFixedString compares whole texts without regard to case: "red" finds "Red" but not
    // "Dark red".
    const int found = combo->findText(text, Qt::MatchFixedString);
    combo->setCurrentIndex(found >= 0 ? found : 0);
}

// Typed numbers and indexes stored as text both pass through here, so they are read by the same
// rules.
int leadingNumber(const QString& text) {
    return settings::decodeInteger(text);
}

} // namespace detail
} // namespace merxly::ui::widgets
