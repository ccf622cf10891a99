/*
 * Ties small behaviours to a window through event filters and gives its labels one look.
 * connectHovers hangs a filter on each listed control, which writes to the shared message line as
 * the pointer comes and goes; clickOnReturn hangs one on the window that turns Return into a
 * click. Each filter is a child of the object it watches, so callers keep no pointer and delete
 * nothing.
 */
#include "ui/money/money_widgets.h"

#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace merxly::ui::money {

namespace {

class HoverFilter final : public QObject {
public:
    HoverFilter(QWidget& control, QLabel& line, Hover hover)
        : QObject(&control), line_(&line), hover_(std::move(hover)) {
        control.setAttribute(Qt::WA_Hover);
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (line_) {
            if (event->type() == QEvent::Enter && hover_.enter)
                line_->setText(*hover_.enter);
            else if (event->type() == QEvent::Leave && hover_.leave)
                line_->setText(*hover_.leave);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Becomes null when the label is deleted, so a control that outlives the line does not write
    // to it.
    QPointer<QLabel> line_;
    Hover hover_;
};

class ReturnFilter final : public QObject {
public:
    ReturnFilter(QWidget& window, QPushButton& button) : QObject(&window), button_(&button) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // With the button disabled or gone, the key travels on instead of being swallowed.
        if (event->type() == QEvent::KeyPress && button_ && button_->isEnabled()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                button_->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QPushButton> button_;
};

} // namespace

void clickOnReturn(QWidget& window, QPushButton& defaultButton) {
    new ReturnFilter(window, defaultButton);
}

QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
    auto* label = widgets::placeAt(new QLabel(text, parent), name, rect);
    // Without this QLabel guesses the format, and a text containing tags would show as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFont systemFont(int size) {
    return widgets::layoutFont(QStringLiteral("System"), size);
}

QStringList connectHovers(QWidget& window, QLabel& messageLine, const QList<Hover>& rows) {
    QStringList missing;
    for (const Hover& row : rows) {
        QWidget* control = row.control;
        // isAncestorOf follows the whole parent chain, so a control inside a group box counts as
        // part of the window.
        if (control == nullptr || !window.isAncestorOf(control))
            missing.append(control ? control->objectName() : QStringLiteral("no control"));
        else
            new HoverFilter(*control, messageLine, row);
    }
    return missing;
}

} // namespace merxly::ui::money
