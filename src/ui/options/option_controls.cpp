/*
 * Supplies building blocks for option pages: factories for named controls, a clickable colour
 * swatch, text and picture helpers, and bindings between controls and settings. The factories
 * return controls without a parent, so the caller has to give them an owner, usually through a
 * layout. A binding pairs a control with a function that loads a setting into it and one that
 * saves it back; either may be left empty.
 */
#include "ui/options/option_controls.h"

#include "base/hex_colour.h"
#include "ui/widgets/edit_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace merxly::ui::options {

ColourSwatch::ColourSwatch(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setFixedSize(40, 20);
}

void ColourSwatch::fill(const QColor& colour) {
    colour_ = colour;
    update();
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled())
        Q_EMIT clicked();
    QFrame::mousePressEvent(event);
}

void ColourSwatch::paintEvent(QPaintEvent* event) {
    {
        // The block ends this painter before QFrame::paintEvent opens its own, since a widget
        // allows one active painter at a time. The frame comes last so that the fill does not
        // cover it.
        QPainter painter(this);
        QColor shown = colour_;
        // A disabled swatch is drawn faded, as the other controls are.
        if (!isEnabled())
            shown.setAlpha(90);
        painter.fillRect(rect(), shown);
    }
    QFrame::paintEvent(event);
}

QCheckBox* checkBox(const QString& name, const QString& caption) {
    return named(new QCheckBox(caption), name);
}

namespace {

// Stands in for the caption of a check box, which cannot wrap its own text. A left press calls
// click(), so the box toggles and sends its usual signals.
class BoxCaption final : public QLabel {
public:
    BoxCaption(const QString& text, QCheckBox* box) : box_(box) {
        setTextFormat(Qt::PlainText);
        setText(text);
        setWordWrap(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && box_->isEnabled())
            box_->click();
    }

private:
    QCheckBox* box_;
};

} // namespace

// Returns only the box; the row and the caption go into the layout. The box has no text of its
// own, so the accessible name carries the caption to screen readers.
QCheckBox* wrappedCheckBox(QBoxLayout* layout, const QString& name, const QString& caption) {
    auto* row = new QHBoxLayout;
    QCheckBox* box = named(new QCheckBox, name);
    box->setAccessibleName(caption);
    row->addWidget(box, 0, Qt::AlignTop);
    row->addWidget(new BoxCaption(caption, box), 1);
    layout->addLayout(row);
    return box;
}

QRadioButton* radio(const QString& name, const QString& caption) {
    return named(new QRadioButton(caption), name);
}

QPushButton* button(const QString& name, const QString& caption) {
    return named(new QPushButton(caption), name);
}

QLabel* label(const QString& name, const QString& text, bool wrap) {
    auto* shown = new QLabel;
    shown->setTextFormat(Qt::PlainText);
    shown->setText(text);
    shown->setWordWrap(wrap);
    if (!name.isEmpty())
        shown->setObjectName(name);
    return shown;
}

QComboBox* popup(const QString& name, const QStringList& items) {
    auto* combo = named(new QComboBox, name);
    combo->addItems(items);
    return combo;
}

widgets::EditSelectAllField* field(const QString& name) {
    return named(new widgets::EditSelectAllField, name);
}

widgets::EditSelectAllArea* area(const QString& name) {
    return named(new widgets::EditSelectAllArea, name);
}

QGroupBox* group(const QString& name, const QString& title) {
    auto* box = new QGroupBox(title);
    if (!name.isEmpty())
        box->setObjectName(name);
    return box;
}

// The colour texts of the site settings read and write as the watermark's
// do: slices by position, leading hexadecimal digits of each pair.
QColor colourFromText(const QString& text) {
    return base::colour::fromHexText(text);
}

QString colourText(const QColor& colour) {
    return base::colour::toHexText(colour);
}

// Returns the selectors of the groups in order, each after a colon and without its leading dot:
// ".a, .b { } h1 { }" gives ":a:b:h1". Each pass takes the text before the next opening brace,
// then cuts the sheet after the next closing one.
QString styleSheetClasses(const QString& sheet) {
    QString rest = sheet;
    QString classes;
    // Counted once up front, so the loop ends even when a closing brace is missing and rest stops
    // shrinking.
    const qsizetype groups = rest.count(u'{');
    for (qsizetype n = 0; n < groups; ++n) {
        const qsizetype open = rest.indexOf(u'{');
        QString selectors = (open < 0 ? rest : rest.left(open)).trimmed();
        // A comment before the selectors is dropped up to its end.
        while (selectors.contains(QStringLiteral("*/")))
            selectors = selectors.mid(selectors.indexOf(QStringLiteral("*/")) + 2).trimmed();
        for (QString piece : selectors.split(u',')) {
            piece = piece.trimmed();
            if (piece.contains(QStringLiteral("/*")))
                continue;
            if (piece.startsWith(u'.'))
                piece.remove(0, 1);
            classes += u':' + piece;
        }
        const qsizetype close = rest.indexOf(u'}');
        rest = (close < 0 ? rest : rest.mid(close + 1)).trimmed();
    }
    return classes;
}

QImage tiledPreview(const QImage& picture, const QSize& size) {
    QImage preview(size, QImage::Format_ARGB32);
    preview.fill(Qt::transparent);
    // A picture without width or height would give the loops below a step of zero, and they would
    // never end.
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return preview;
    QPainter painter(&preview);
    // Tiles start at the top left and the painter clips the last ones: a 40 by 40 picture on a 100
    // by 50 preview is drawn at x 0, 40, 80 and y 0, 40.
    for (int y = 0; y < size.height(); y += picture.height())
        for (int x = 0; x < size.width(); x += picture.width())
            painter.drawImage(x, y, picture);
    return preview;
}

namespace bind {

// Loading uses the stored number as the row index, with "none" as row 0, while saving writes the
// row's text. The two agree only if row n shows the number n: "3" selects row 3, which has to read
// 3. Row 0 or no selection is saved as empty text.
widgets::SettingBinding cellSpacing(QWidget* control, settings::Key<QString> key) {
    return {control,
            [key](QWidget& w, const settings::Settings& s) {
                const QString stored = s.get(key);
                const int index = stored.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0
                                      ? 0
                                      : settings::decodeInteger(stored);
                widgets::detail::setComboIndex(w, index);
            },
            [key](const QWidget& w, settings::Settings& s) {
                s.set(key, widgets::detail::comboIndex(w) <= 0 ? QString()
                                                               : widgets::detail::comboText(w));
            }};
}

// The rows have to read 4, 8, 12 and so on: a stored 12 selects row 12 / 4 - 1 = 2, and saving
// decodes that row's text. The division truncates, so 10 selects row 1.
widgets::SettingBinding albumCount(QWidget* control, settings::Key<qint32> key) {
    return {control,
            [key](QWidget& w, const settings::Settings& s) {
                widgets::detail::setComboIndex(w, s.get(key) / 4 - 1);
            },
            [key](const QWidget& w, settings::Settings& s) {
                s.set(key, settings::decodeInteger(widgets::detail::comboText(w)));
            }};
}

// The empty save function makes this binding load only.
widgets::SettingBinding buttonCaption(QWidget* control, settings::TableEntry<QString> entry) {
    return {control,
            [entry](QWidget& w, const settings::Settings& s) {
                widgets::detail::setControlText(w, s.get(entry));
            },
            {}};
}

widgets::bind::Binder cellSpacing(settings::Key<QString> key) {
    return [key](QWidget* control) { return cellSpacing(control, key); };
}

widgets::bind::Binder albumCount(settings::Key<qint32> key) {
    return [key](QWidget* control) { return albumCount(control, key); };
}

widgets::SettingBinding hook(QWidget* window, std::function<void(const settings::Settings&)> load,
                             std::function<void(settings::Settings&)> save) {
    widgets::SettingBinding row;
    row.control = window;
    // An empty function is not wrapped, since calling it through the lambda would throw
    // std::bad_function_call.
    if (load)
        row.load = [load](QWidget&, const settings::Settings& s) { load(s); };
    if (save)
        row.save = [save](const QWidget&, settings::Settings& s) { save(s); };
    return row;
}

} // namespace bind

} // namespace merxly::ui::options
