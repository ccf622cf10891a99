#pragma once

#include "ui/widgets/setting_bindings.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace merxly::ui::widgets {
class EditSelectAllArea;
class EditSelectAllField;
} // namespace merxly::ui::widgets

// Small pieces the pages of the site options window are made of, and the
// rules of its colour texts, style sheet classes and background preview.
namespace merxly::ui::options {

// A filled rectangle that shows a colour and reports clicks.
class ColourSwatch final : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(const QString& name, QWidget* parent = nullptr);
    void fill(const QColor& colour);
    QColor colour() const { return colour_; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::white;
};

// Controls under their names; captions are plain text.
template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}
QCheckBox* checkBox(const QString& name, const QString& caption);
// A check box whose long caption wraps beside it; a click on the caption
// clicks the box. The row is added to the layout, the box returned.
QCheckBox* wrappedCheckBox(QBoxLayout* layout, const QString& name, const QString& caption);
QRadioButton* radio(const QString& name, const QString& caption);
QPushButton* button(const QString& name, const QString& caption);
// A label; `name` may be empty for labels nothing refers to.
QLabel* label(const QString& name, const QString& text, bool wrap = false);
QComboBox* popup(const QString& name, const QStringList& items);
widgets::EditSelectAllField* field(const QString& name);
widgets::EditSelectAllArea* area(const QString& name);
QGroupBox* group(const QString& name, const QString& title);

// A colour text RRGGBB as a colour: red from the first two characters,
// green from the third and fourth, blue from the last two, each pair read
// by its leading hexadecimal digits (0 when it has none).
QColor colourFromText(const QString& text);
// A colour as RRGGBB in upper-case digits.
QString colourText(const QColor& colour);

// The class names a style sheet defines, each preceded by ":"
// (".a { } td, .b { }" gives ":a:td:b").
QString styleSheetClasses(const QString& sheet);

// The background picture repeated from the top left corner over a preview
// of the given size.
QImage tiledPreview(const QImage& picture, const QSize& size);

// Window-specific conversions of the binding table.
namespace bind {
// A padding or spacing pop-up ("none", "1" ... "15"): "none" or a text
// without a number chooses the first item; saving stores "" for "none",
// otherwise the item's text exactly.
widgets::SettingBinding cellSpacing(QWidget* control, settings::Key<QString> key);
widgets::bind::Binder cellSpacing(settings::Key<QString> key);
// The album page count pop-up ("4" ... "40"): the item of count / 4 - 1;
// saving stores the item's number.
widgets::SettingBinding albumCount(QWidget* control, settings::Key<qint32> key);
widgets::bind::Binder albumCount(settings::Key<qint32> key);
// A check box's or radio button's caption taken from a table entry.
widgets::SettingBinding buttonCaption(QWidget* control, settings::TableEntry<QString> entry);
// A step of the window's own, on `window` itself.
widgets::SettingBinding hook(QWidget* window, std::function<void(const settings::Settings&)> load,
                             std::function<void(settings::Settings&)> save);
} // namespace bind

} // namespace merxly::ui::options
