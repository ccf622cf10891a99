#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace merxly::ui::editor {

// The platform's fonts: "system" is the application font, "small" one point
// smaller; explicit sizes are meant for a 13-point system font and are
// brought down in the same proportion.
QFont systemFont(int points = 0);
QFont smallFont(int points = 0);

// Controls carrying their name and placed at fixed positions. Labels show
// their text as plain text; buttons never act as a default button.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
              const QFont& font);
QPushButton* button(QWidget* parent, const QString& name, const QString& text,
                    const QRect& geometry, const QFont& font);
// A button with a caption or picture, reached by Tab but not focused by a
// click.
QToolButton* bevel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                   const QFont& font);
// A select-all text field.
QLineEdit* field(QWidget* parent, const QString& name, const QRect& geometry);
// A number field: digits and "." only from the keyboard, "0" when left empty
// or holding a lone "."; text set by code is not filtered.
QLineEdit* numberField(QWidget* parent, const QString& name, const QRect& geometry);

} // namespace merxly::ui::editor
