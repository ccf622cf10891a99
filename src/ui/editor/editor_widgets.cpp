/*
 * Factory functions that create a control, give it its name, place and font, and return it owned
 * by its parent. Fonts are derived from the application font, scaled so that sizes written for a
 * 13-point design keep their proportions, and never go below 7 points when a size is computed.
 */
#include "ui/editor/editor_widgets.h"

#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

namespace merxly::ui::editor {
namespace {

constexpr qreal kDesignPoints = 13.0;

qreal basePoints() {
    // pointSizeF() is -1 for a font whose size was set in pixels; 10 stands in for it so the
    // scaling below stays meaningful.
    const qreal points = QGuiApplication::font().pointSizeF();
    return points > 0 ? points : 10;
}

template <typename W> W* named(W* widget, const QString& name, const QRect& geometry) {
    return ui::widgets::placeAt(widget, name, geometry);
}

} // namespace

QFont systemFont(int points) {
    QFont font = QGuiApplication::font();
    // With a 9-point application font, 13 gives 9, while 10 gives about 6.9 and is raised to 7.
    // Zero leaves the application font unchanged.
    if (points > 0)
        font.setPointSizeF(std::max(7.0, basePoints() * points / kDesignPoints));
    return font;
}

QFont smallFont(int points) {
    QFont font = QGuiApplication::font();
    // Without an explicit size a 10-point application font becomes 9. With points at 10 it becomes
    // about 7.7.
    font.setPointSizeF(
        std::max(7.0, points > 0 ? basePoints() * points / kDesignPoints : basePoints() - 1));
    return font;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
              const QFont& font) {
    auto* label = named(new QLabel(text, parent), name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text,
                    const QRect& geometry, const QFont& font) {
    auto* button = named(new QPushButton(text, parent), name, geometry);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

QToolButton* bevel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                   const QFont& font) {
    auto* button = named(new QToolButton(parent), name, geometry);
    button->setText(text);
    button->setFont(font);
    // Reached by Tab like every other control, but a click leaves the
    // focus in the field being typed in.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QLineEdit* field(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* field = named(new ui::widgets::EditSelectAllField(parent), name, geometry);
    field->setFont(smallFont());
    return field;
}

QLineEdit* numberField(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* number = named(new ui::widgets::EditNumField(parent), name, geometry);
    number->setFont(smallFont());
    return number;
}

} // namespace merxly::ui::editor
