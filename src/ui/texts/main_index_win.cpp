/*
 * Builds a plain window over six settings: for the text above and the text below the category
 * table, an edit area, a line-break box and a common-text box. The constructor creates the
 * controls, ties them to their keys in bindings_, fills them from the settings and only then adds
 * the edit guard. Edits stay in the controls until save() writes them back through the same
 * bindings and closes the window.
 */
#include "ui/texts/main_index_win.h"

#include "settings/keys/page/product_table.h"
#include "ui/texts/text_window_parts.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace merxly::ui::texts {
namespace {

namespace sc = keys::shoppingcart;
namespace bind = widgets::bind;

// Hands the widget back with its own type, so that a control can be created, named and passed on
// in one expression.
template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

MainIndexWin::MainIndexWin(settings::Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("MainIndexWin"));
    setWindowTitle(QStringLiteral("Category Configuration Page"));
    // Closing also deletes the window, so it has to be created with new, and a pointer to it must
    // not be used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(619, 454);

    auto* note = named(new QLabel(QStringLiteral("This text will only show up on the main index "
                                                 "page for your site (output folder / "
                                                 "index.html)."),
                                  this),
                       QStringLiteral("StaticTextx(0)"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    widgets::EditSelectAllArea* fields[2] = {};
    QCheckBox* htmlBoxes[2] = {};
    QCheckBox* alsoBoxes[2] = {};
    // Each row holds the heading, the name of the line-break box, the name of the common-text box,
    // that box's label and the name of the edit area. Row 0 is the text above and row 1 the text
    // below; the help lines and bindings further down rely on these indexes.
    const char* const blocks[2][5] = {
        {"Above Table Text (this text will go above the category table) ", "AboveBox", "aboveBox2",
         "Show the common above text also on this page.", "AboveField"},
        {"Below Table Text (this text will go below the category table) ", "BelowBox", "BelowBox2",
         "Show the common below text also on this page.", "BelowField"},
    };
    for (int i = 0; i < 2; ++i) {
        const auto& block = blocks[i];
        auto* row = new QHBoxLayout;
        row->addWidget(named(new QLabel(QString::fromLatin1(block[0]), this),
                             QStringLiteral("StaticTextx(%1)").arg(i + 1)));
        row->addStretch(1);
        layout->addLayout(row);
        auto* boxes = new QHBoxLayout;
        htmlBoxes[i] =
            named(new QCheckBox(QStringLiteral("Replace Carriage returns with <BR>"), this),
                  QString::fromLatin1(block[1]));
        boxes->addWidget(htmlBoxes[i]);
        alsoBoxes[i] = named(new QCheckBox(QString::fromLatin1(block[3]), this),
                             QString::fromLatin1(block[2]));
        boxes->addWidget(alsoBoxes[i]);
        boxes->addStretch(1);
        layout->addLayout(boxes);
        fields[i] = named(new widgets::EditSelectAllArea(this), QString::fromLatin1(block[4]));
        layout->addWidget(fields[i], 1);
    }
    auto* cancel =
        named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("CancelButton1"));
    auto* msgText = named(new QLabel(this), QStringLiteral("MsgText"));
    msgText->setWordWrap(true);
    msgText->setTextFormat(Qt::PlainText);
    // Room for two lines is kept even while the strip is empty, so that a short help text can
    // appear without moving the layout.
    msgText->setMinimumHeight(2 * fontMetrics().lineSpacing());
    auto* saveButton =
        named(new QPushButton(QStringLiteral("Save"), this), QStringLiteral("SaveButton1"));
    saveButton->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cancel);
    bottom->addWidget(msgText, 1);
    bottom->addWidget(saveButton);
    layout->addLayout(bottom);

    // The strip becomes a child of msgText and is deleted with it, so no pointer is kept.
    auto* help = new HelpStrip(*msgText);
    help->add(fields[0], QStringLiteral("This is text that will go above the category table"));
    help->add(fields[1], QStringLiteral("This is text that will go below the category table"));
    help->add(htmlBoxes[0], QStringLiteral("This is above text includes HTML formatting (Merxly "
                                           "will not also format)"));
    help->add(htmlBoxes[1], QStringLiteral("This is below text includes HTML formatting (Merxly "
                                           "will not also format)"));

    // edits_ is still null here; the lambda reads it at the click, after the constructor has set
    // it.
    connect(cancel, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(saveButton, &QPushButton::clicked, this, &MainIndexWin::save);
    bindings_.emplace(*this, QList<widgets::SettingBinding>{
                                 bind::text(fields[0], sc::EventAboveText),
                                 bind::text(fields[1], sc::EventBelowText),
                                 bind::checkBox(htmlBoxes[0], sc::EventAboveHTMLBox),
                                 bind::checkBox(htmlBoxes[1], sc::EventBelowHTMLBox),
                                 bind::checkBox(alsoBoxes[0], sc::EventAboveAlsoBox),
                                 bind::checkBox(alsoBoxes[1], sc::EventBelowAlsoBox),
                             });
    bindings_->loadAll(settings_);
    edits_ = new widgets::EditGuard(*this);
}

void MainIndexWin::save() {
    bindings_->saveAll(settings_);
    close();
}

// Keys arrive here when the focused control has not taken them. The default key has to be handled
// by hand, because Qt presses a default button for the whole window only in a QDialog, and this is
// a plain QWidget.
void MainIndexWin::keyPressEvent(QKeyEvent* event) {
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
