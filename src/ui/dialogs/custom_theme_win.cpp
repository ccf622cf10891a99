/*
 * Holds the one window in which the custom button images are entered, one row of widgets for each
 * kind of button. The constructor lays out the rows and Event_Open fills them from the settings,
 * adapting them to the theme stored at that moment. Until Save the text lives only in the fields.
 * Save and Cancel set closing_ before they close, and closeEvent turns down any close without it.
 */
#include "ui/dialogs/custom_theme_win.h"

#include "platform/guarded.h"
#include "platform/user_interaction.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "site/buttons/cart_buttons.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using merxly::settings::Settings;

namespace merxly::ui::dialogs {
namespace {

using site::buttons::Kind;

// A QPointer goes back to null by itself when the window is deleted, which is how instance() knows
// that it must make a new one.
QPointer<CustomThemeWin> theWindow;

// The rows from the top of the window down: the label, the image setting's
// kind, and the tops of the label and of the field with its button. The home
// row stands last although its kind comes earlier.
struct Row {
    const char* label;
    Kind kind;
    int labelTop;
    int fieldTop;
};
// Each kind needs a row here. The widget lists are sized by the number of kinds and filled only
// from this table, and Event_Open and Save use every place, so a kind without a row would leave a
// null pointer there.
constexpr Row kRows[] = {
    {"View Cart Button", Kind::ViewCart, 30, 29},
    {"Checkout Button", Kind::Checkout, 61, 60},
    {"Submit Button", Kind::Submit, 92, 91},
    {"Delete Button", Kind::Delete, 124, 123},
    {"Empty Cart Button", Kind::EmptyCart, 155, 154},
    {"Index Page Button", Kind::ViewIndex, 186, 185},
    {"Album Button", Kind::ViewAlbum, 218, 217},
    {"Next Page Button", Kind::NextPage, 249, 248},
    {"Previous Page Button", Kind::PreviousPage, 280, 279},
    {"Add to Cart Button", Kind::AddToCart, 307, 306},
    {"Change Button", Kind::Change, 335, 334},
    {"Home Button", Kind::Home, 364, 363},
};

// A field starts at 160 and ends at 476, just before its button at 485. The wide one ends at 635,
// over the place of the button, so it suits only a theme whose buttons are hidden.
constexpr int kFieldWidth = 316;
constexpr int kWideFieldWidth = 475;

QFont defaultSystemFont() {
    return ui::widgets::layoutFont(QStringLiteral("System"), 12);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry) {
    auto* button = ui::widgets::placeAt(new QPushButton(caption, parent), name, geometry);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return could then
    // press one of them.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFont(defaultSystemFont());
    return button;
}

} // namespace

// The settings passed in matter only when a window is made; one already open is returned with the
// settings it was built with.
CustomThemeWin* CustomThemeWin::instance(Settings& settings) {
    if (!theWindow)
        theWindow = new CustomThemeWin(settings);
    return theWindow;
}

// Gives null when no window is open, and does not make one.
CustomThemeWin* CustomThemeWin::existing() {
    return theWindow;
}

CustomThemeWin::CustomThemeWin(Settings& settings)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      settings_(settings) {
    setObjectName(QStringLiteral("CustomThemeWin"));
    setWindowTitle(QStringLiteral("Custom Theme Setup"));
    setFixedSize(671, 435);
    setAttribute(Qt::WA_DeleteOnClose);

    mainText_ =
        ui::widgets::placeAt(new QLabel(this), QStringLiteral("MainText"), QRect(12, 4, 633, 20));
    mainText_->setTextFormat(Qt::PlainText);
    mainText_->setFont(defaultSystemFont());
    mainText_->setText(QStringLiteral("Select the image to use for each button"));

    // Indexed by kind, whatever the row on screen.
    labels_.resize(site::buttons::kKindCount);
    fields_.resize(site::buttons::kKindCount);
    selectButtons_.resize(site::buttons::kKindCount);
    for (const Row& row : kRows) {
        // The place in the lists follows the kind and not the row, so that Event_Open, Save and
        // the select buttons can all go by kind.
        const int i = site::buttons::index(row.kind);
        auto* label = ui::widgets::placeAt(new QLabel(QLatin1String(row.label), this),
                                           QStringLiteral("StaticText1(%1)").arg(i),
                                           QRect(12, row.labelTop, 141, 20));
        label->setTextFormat(Qt::PlainText);
        label->setFont(defaultSystemFont());
        auto* field =
            ui::widgets::placeAt(new QLineEdit(this), QStringLiteral("URLPathField(%1)").arg(i),
                                 QRect(160, row.fieldTop, kFieldWidth, 21));
        field->setFont(defaultSystemFont());
        auto* select =
            makeButton(this, QStringLiteral("SelectButton(%1)").arg(i),
                       QStringLiteral("Select The Image"), QRect(485, row.fieldTop, 157, 21));
        select->hide();
        connect(select, &QPushButton::clicked, this, [this, i] { SelectButton_Action(i); });
        labels_[i] = label;
        fields_[i] = field;
        selectButtons_[i] = select;
    }
    // The home row is hidden as designed and shown by every opening.
    labels_[site::buttons::index(Kind::Home)]->hide();
    fields_[site::buttons::index(Kind::Home)]->hide();

    QPushButton* cancel = makeButton(this, QStringLiteral("CloseButton1"), QStringLiteral("Cancel"),
                                     QRect(12, 399, 69, 20));
    connect(cancel, &QPushButton::clicked, this, [this] { CloseButton1_Action(); });
    QPushButton* save = makeButton(this, QStringLiteral("SaveButton1"), QStringLiteral("Save"),
                                   QRect(576, 399, 69, 20));
    connect(save, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });

    Event_Open();
    // Made after Event_Open, so that it starts from fields that already hold the stored values.
    // CloseButton1_Action asks it before leaving.
    edits_ = new widgets::EditGuard(*this);
}

CustomThemeWin::~CustomThemeWin() = default;

// Runs once for each window, from the constructor, so the layout follows the theme stored then.
// With the file theme the fields stay 316 wide and the select buttons appear; with the URL theme
// the fields grow to 475, the buttons stay hidden and the heading asks for URLs.
void CustomThemeWin::Event_Open() {
    platform::guarded(QStringLiteral("error in CustomThemeWin.open"), false, [this] {
        const qint32 theme = settings_.get(keys::ButtonsForCart::CurrentTheme);
        for (int i = 0; i < site::buttons::kKindCount; ++i)
            fields_[i]->setText(settings_.get(site::buttons::imageSetting(Kind(i))));
        const bool selectable = theme == site::buttons::kCustomFiles;
        for (int i = 0; i < site::buttons::kKindCount; ++i) {
            if (theme == site::buttons::kCustomUrls)
                fields_[i]->resize(kWideFieldWidth, fields_[i]->height());
            selectButtons_[i]->setVisible(selectable);
        }
        if (!selectable)
            mainText_->setText(
                QStringLiteral("Enter the URL for each button including the http://"));
        labels_[site::buttons::index(Kind::Home)]->show();
        fields_[site::buttons::index(Kind::Home)]->show();
        return true;
    });
}

// Puts the chosen path in the field only; the setting changes at Save. When the user cancels the
// file choice there is no value and the field keeps its text.
void CustomThemeWin::SelectButton_Action(int index) {
    platform::guarded(QStringLiteral("error in customthemewin.selectbutton"), false, [&] {
        const std::optional<QString> chosen =
            platform::interaction().chooseOpenFile(QStringLiteral("Select the image to use"), {});
        if (chosen)
            fields_.at(index)->setText(*chosen);
        return true;
    });
}

// Writes every field, including empty ones. An image left empty makes ButtonsWin open this window
// again the next time a custom theme is chosen.
void CustomThemeWin::SaveButton1_Action() {
    platform::guarded(QStringLiteral("error in customthemewin.savebutton"), false, [this] {
        for (int i = 0; i < site::buttons::kKindCount; ++i)
            settings_.set(site::buttons::imageSetting(Kind(i)), fields_[i]->text());
        // Set before done() and close(), since closeEvent ignores a close while it is false.
        // done() also ends the exec() that ButtonsWin may be waiting in.
        closing_ = true;
        done(QDialog::Accepted);
        close();
        return true;
    });
}

void CustomThemeWin::CloseButton1_Action() {
    platform::guarded(QStringLiteral("error in customthemewin.closebutton"), false, [this] {
        // A refusal leaves the window open with the typed text untouched, and closing_ stays
        // false.
        if (!edits_->mayLeave())
            return true;
        closing_ = true;
        done(QDialog::Rejected);
        close();
        return true;
    });
}

// QDialog would take Escape as a reject and hide the window without asking about the edits, so
// these keys are accepted here and go no further.
void CustomThemeWin::keyPressEvent(QKeyEvent* event) {
    // Neither button is the default or the cancel button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CustomThemeWin::closeEvent(QCloseEvent* event) {
    // Only Save and Cancel close the window.
    if (!closing_) {
        // Ignoring the event keeps the window open, for example when the window system asks it to
        // close.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace merxly::ui::dialogs
