/*
 * Lets the user pick a picture and a link, keeps both in the window until Save, then stores them
 * and updates the options window. open() reuses the one live window, which instance() tracks.
 * Select changes only imageFile_ and the check mark; Save checks path, link and picture in turn,
 * then writes the settings and closes. Cancel asks the edit guard first and puts the options
 * window back on the built-in logo when no custom picture is stored.
 */
#include "ui/options/custom_logo_win.h"

#include "model/file_types.h"
#include "platform/guarded.h"
#include "platform/image_reading.h"
#include "platform/user_interaction.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/run_values.h"
#include "site/pages/logo.h"
#include "ui/options/options_window.h"
#include "ui/widgets/check_mark.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace merxly::ui::options {

namespace {

// The QPointer turns null by itself when the closed window is deleted, so the next open() makes a
// new one instead of using a dangling pointer.
QPointer<CustomLogoWin>& instance() {
    static QPointer<CustomLogoWin> window;
    return window;
}

QLabel* text(QWidget* parent, int index, const QString& shown, const QRect& rect,
             bool small = false) {
    auto* label =
        widgets::placeAt(new QLabel(parent), QStringLiteral("StaticTextx(%1)").arg(index), rect);
    label->setTextFormat(Qt::PlainText);
    label->setText(shown);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (small) {
        QFont font = label->font();
        font.setPixelSize(10);
        label->setFont(font);
    }
    return label;
}

} // namespace

// While a window exists it is only brought to the front; it keeps the settings and options window
// it was made with, and the arguments of this call are not used.
CustomLogoWin* CustomLogoWin::open(settings::Settings& settings, OptionsWindow& options) {
    if (!instance())
        instance() = new CustomLogoWin(settings, options);
    instance()->show();
    instance()->raise();
    instance()->activateWindow();
    return instance();
}

CustomLogoWin* CustomLogoWin::existing() {
    return instance();
}

// CustomizeWindowHint drops the default title bar buttons and only the minimise button is added
// back, so there is no close button. The window has no parent and keeps plain references, so
// settings and options have to outlive it.
CustomLogoWin::CustomLogoWin(settings::Settings& settings, OptionsWindow& options)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint),
      settings_(settings), options_(options) {
    setObjectName(QStringLiteral("CustomLogoWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Custom Logo Setup"));
    setFixedSize(404, 168);
    QFont system = font();
    system.setPixelSize(12);
    setFont(system);

    using widgets::placeAt;
    text(this, 0,
         QStringLiteral("To use a custom logo, just select the image that you want to use for your "
                        "logo and enter the where you want your users to go to when they click on "
                        "the logo"),
         {8, 8, 388, 45});
    auto* save = placeAt(new QPushButton(QStringLiteral("Save"), this),
                         QStringLiteral("saveButton"), {322, 138, 69, 22});
    save->setDefault(true);
    auto* cancel = placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                           QStringLiteral("cancelbutton1"), {8, 138, 69, 22});
    address_ = placeAt(new widgets::EditSelectAllField(this), QStringLiteral("addressField"),
                       {96, 90, 295, 22});
    text(this, 2, QStringLiteral("Link Address:"), {8, 93, 85, 20});
    auto* select = placeAt(new QPushButton(QStringLiteral("Select"), this),
                           QStringLiteral("selectButton"), {327, 58, 69, 22});
    text(this, 1, QStringLiteral("Select the image to use for your custom logo:"), {8, 52, 276, 33})
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    chosenMark_ = placeAt(new QLabel(this), QStringLiteral("Canvas1"), {286, 52, 34, 33});
    chosenMark_->setPixmap(widgets::checkMarkPicture(QSize(30, 30)));
    chosenMark_->hide();
    text(this, 3, QStringLiteral("such as http://www.example.com or mailto:sales@example.com"),
         {8, 115, 383, 18}, true);
    text(this, 4, QStringLiteral("The logo can be a JPEG, PNG, GIF or BMP picture"),
         {89, 136, 226, 30}, true);

    connect(select, &QPushButton::clicked, this, &CustomLogoWin::selectButton_Action);
    connect(save, &QPushButton::clicked, this, &CustomLogoWin::saveButton_Action);
    connect(cancel, &QPushButton::clicked, this, &CustomLogoWin::cancelbutton1_Action);

    imageFile_ = settings_.get(keys::prefs::CustomLogoPath);
    if (!imageFile_.isEmpty())
        chosenMark_->show();
    address_->setText(settings_.get(keys::prefs::CustomLogoLink));
    // The chosen picture is no control: it counts beside the link.
    edits_ = new widgets::EditGuard(*this, [this, picked = imageFile_, link = address_->text()] {
        return imageFile_ != picked || address_->text() != link;
    });
}

CustomLogoWin::~CustomLogoWin() = default;

void CustomLogoWin::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers().testFlag(Qt::ControlModifier) && event->key() == Qt::Key_W) {
        close();
        return;
    }
    // A plain QWidget window does not press its default button on Return as a QDialog does, so
    // Save is called here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        saveButton_Action();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CustomLogoWin::selectButton_Action() {
    const auto chosen = platform::interaction().chooseOpenFile(
        QStringLiteral("Select a your custom logo image"),
        model::FileTypes::dialogFilters(QStringLiteral("image/jpeg;image/gif")));
    // A cancelled dialog keeps the earlier choice and its mark.
    if (!chosen)
        return;
    imageFile_ = *chosen;
    chosenMark_->show();
}

void CustomLogoWin::saveButton_Action() {
    platform::guarded(QStringLiteral("Error in CustomLogoWin SaveButton"), false, [this] {
        // Everything is checked before anything is stored.
        if (imageFile_.isEmpty()) {
            platform::showMessage(QStringLiteral("please select your logo image"));
            return false;
        }
        if (address_->text().isEmpty()) {
            platform::showMessage(QStringLiteral("Please enter your logo link"));
            return false;
        }
        // The picture is read here, not when it is chosen, so a file that has since gone or cannot
        // be decoded stops the save with the window still open.
        const QImage picture = platform::readPicture(imageFile_);
        if (picture.isNull()) {
            platform::showMessage(QStringLiteral("please select your logo image"));
            return false;
        }
        settings_.setPicture(keys::prefs::CustomLogoCanvas, picture);
        options_.showLogo(picture);
        // The absolute form keeps the stored path independent of the working directory.
        settings_.set(keys::prefs::CustomLogoPath, QFileInfo(imageFile_).absoluteFilePath());
        settings_.set(keys::prefs::CustomLogoLink, address_->text());
        options_.selectLogo(2);
        close();
        return true;
    });
}

void CustomLogoWin::cancelbutton1_Action() {
    if (!edits_->mayLeave())
        return;
    // This tests the stored picture, not imageFile_: one chosen but not saved does not count. With
    // a picture stored earlier, the options window is left as it is.
    if (settings_.picture(keys::prefs::CustomLogoCanvas).isNull()) {
        options_.selectLogo(0);
        options_.showLogo(site::pages::builtInLogo());
    }
    close();
}

} // namespace merxly::ui::options
