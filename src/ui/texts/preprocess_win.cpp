/*
 * Edits one stored text in a single area and can insert one of two ready PHP blocks into it. The
 * setting uses CR line ends while the area works with LF, so text is converted on each crossing:
 * showStored() on loading, stored() on saving, and insert() for a snippet. Inserting changes the
 * area only; the setting is written in save(), which then closes the window.
 */
#include "ui/texts/preprocess_win.h"

#include "settings/keys/ordering/order_records.h"
#include "site/pages/login_page.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace merxly::ui::texts {

PreprocessWin::PreprocessWin(settings::Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("PreprocessWin"));
    setWindowTitle(QStringLiteral("Preprocessing Text"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(525, 375);
    resize(525, 375);

    auto* explanation =
        new QLabel(QStringLiteral("This is any text that will go before the first html tag. "
                                  "Usually this is for preprocessing using php or asp."),
                   this);
    explanation->setObjectName(QStringLiteral("StaticText1"));
    explanation->setWordWrap(true);
    auto* popLabel = new QLabel(QStringLiteral("Some Premade Functions:"), this);
    popLabel->setObjectName(QStringLiteral("StaticText2"));
    insertPop_ = new QComboBox(this);
    insertPop_->setObjectName(QStringLiteral("InsertPop"));
    // The position of an item is the number snippet() receives, so a new or moved item needs the
    // matching change there.
    insertPop_->addItems({QStringLiteral("Require password (php only)"),
                          QStringLiteral("Show All php errors (php only)")});
    insertPop_->setCurrentIndex(0);
    auto* insertButton = new QPushButton(QStringLiteral("Insert"), this);
    insertButton->setObjectName(QStringLiteral("insertbutton"));
    field_ = new widgets::EditSelectAllArea(this);
    field_->setObjectName(QStringLiteral("fpreprocessingText"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closebutton1"));
    auto* saveButton = new QPushButton(QStringLiteral("Save"), this);
    saveButton->setObjectName(QStringLiteral("savebutton1"));
    for (QPushButton* button : {insertButton, close, saveButton})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    auto* row = new QHBoxLayout;
    row->addWidget(popLabel);
    row->addWidget(insertPop_, 1);
    row->addWidget(insertButton);
    layout->addLayout(row);
    layout->addWidget(field_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(close);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    layout->addLayout(buttons);

    connect(insertButton, &QPushButton::clicked, this, &PreprocessWin::insert);
    // The lambda looks up edits_ when the button is clicked, so it may be connected before the
    // guard exists.
    connect(close, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(saveButton, &QPushButton::clicked, this, &PreprocessWin::save);

    // Line breaks show as such and are stored as the pages' CR line ends,
    // so an inserted login page stays the very text the site options window
    // recognises as its own.
    field_->showStored(settings_.get(keys::shoppingcart::PreprocessingText));
    // Close, Escape, Ctrl+W and the close box ask before a changed text goes.
    edits_ = new widgets::EditGuard(*this);
}

// Builds the block with CR line ends, the form the setting uses. The login password is read from
// the settings at the moment of the call and becomes part of the text, so a password changed later
// does not alter a block already inserted. Numbers other than 0, including the -1 of a pop-up
// without a selection, give the error-reporting block.
QString PreprocessWin::snippet(int item, const settings::Settings& settings) {
    if (item == 0)
        return site::pages::joinLoginPage(settings.get(keys::shoppingcart::PHPloginPass));
    return QStringLiteral("<?php \r"
                          "error_reporting (E_ALL);  //Turn this on for full error reporting\r"
                          "?> \r");
}

void PreprocessWin::insert() {
    QString text = snippet(insertPop_->currentIndex(), settings_);
    // CR LF pairs have to go first: "a\r\nb\rc" becomes "a\nb\nc", whereas replacing the single
    // CRs first would turn the pair into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    field_->insertPlainText(text);
}

void PreprocessWin::save() {
    // stored() is the counterpart of the showStored() used on loading; the plain text of the area
    // would carry LF line ends into the setting.
    settings_.set(keys::shoppingcart::PreprocessingText, field_->stored());
    close();
}

} // namespace merxly::ui::texts
