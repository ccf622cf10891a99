/*
 * Collects what a new category needs: where its pictures come from, a name, a description and two
 * file-name options. A click on a source button sets the folder, directly or through the
 * pre-scaling hook, and every route ends in sourceSettled(), which unlocks the Configure Category
 * button. That button checks the entries, remembers them in the project's settings, sends them out
 * as a signal and closes the window. Leaving in another way goes through reject(), which asks
 * before edits are lost.
 */
#include "ui/project/new_category_dialog.h"

#include "base/text_helpers.h"
#include "platform/app_paths.h"
#include "platform/user_interaction.h"
#include "project/category_list.h"
#include "settings/keys/application/desktop.h"
#include "ui/widgets/check_mark.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/folder_path_label.h"
#include "ui/widgets/layout_font.h"
#include "ui/widgets/window_keys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using merxly::model::Project;
using merxly::settings::Settings;

namespace merxly::ui::project {
namespace {

QFont sizedFont(int points) {
    return ui::widgets::layoutFont({}, points);
}

template <typename Widget>
Widget* placedWithFont(Widget* widget, const QString& name, QRect rect, int points = 12) {
    ui::widgets::placeAt(widget, name, rect);
    // Zero points leaves the widget its own font, as the radio buttons and the check mark ask for.
    if (points > 0)
        widget->setFont(sizedFont(points));
    return widget;
}

QString indexedName(const char* name, int index) {
    return QString::fromLatin1(name) + u'(' + QString::number(index) + u')';
}

} // namespace

WinAddConfig::WinAddConfig(Project& project, QWidget* parent)
    : QDialog(parent), project_(project), defaultInFolder_(platform::AppPaths::defaultFolder()) {
    setObjectName(QStringLiteral("WinAddConfig"));
    setWindowTitle(QStringLiteral("Add / Configure New Category"));
    setFixedSize(542, 304);
    // The window deletes itself when it closes, so it must be made with new and not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    const char* const labels[] = {
        "1. Select the Folder of Images for Your Products:", "2. Enter a name for this category",
        "3. Enter a description for this category"};
    const QRect labelRects[] = {{20, 14, 336, 20}, {19, 95, 246, 20}, {19, 172, 193, 44}};
    for (int i = 0; i < 3; ++i) {
        auto* label = placedWithFont(new QLabel(QString::fromLatin1(labels[i]), this),
                                     indexedName("StaticTextx", i), labelRects[i]);
        // Only the third caption may wrap; its rectangle is 44 high where the others are 20.
        label->setWordWrap(i == 2);
    }

    sources_ = new QButtonGroup(this);
    // The first number is the button's id in the group, not its place on the screen.
    // sourceChosen() switches on these ids and setPrescaleHook() looks up id 0, so they must
    // change together.
    const std::tuple<int, const char*, QRect> radios[] = {
        {1, "Folder of Images", {314, 14, 158, 20}},
        {0, "Pre Scale folder of Images", {314, 37, 199, 20}},
        {2, "No Images", {314, 61, 199, 20}},
    };
    for (const auto& [index, caption, rect] : radios) {
        auto* radio = placedWithFont(new QRadioButton(QString::fromLatin1(caption), this),
                                     indexedName("RadioButton1", index), rect, 0);
        sources_->addButton(radio, index);
    }
    // idClicked also comes when the button already checked is clicked again, so a user who
    // cancelled the folder chooser can reopen it with the same button.
    connect(sources_, &QButtonGroup::idClicked, this, &WinAddConfig::sourceChosen);

    canvas_ = placedWithFont(new QLabel(this), QStringLiteral("Canvas1"), {484, 7, 29, 27}, 0);
    canvas_->setPixmap(ui::widgets::checkMarkPicture({27, 27}));
    // Stays hidden until sourceSettled() shows it as the sign that the first step is done.
    canvas_->hide();
    // Under the first step, the folder it settled on.
    folderPathLabel_ = placedWithFont(new ui::widgets::FolderPathLabel(this),
                                      QStringLiteral("FolderPath"), {20, 40, 288, 20}, 11);

    rollNameField_ = placedWithFont(new ui::widgets::EditSelectAllField(this),
                                    QStringLiteral("RollNameField"), {314, 93, 200, 22});
    checkBox1_ = placedWithFont(
        new QCheckBox(
            QStringLiteral("Include the file name in the short description for each product"),
            this),
        QStringLiteral("CheckBox1"), {19, 121, 413, 20});
    selectRollButton_ = placedWithFont(new QPushButton(QStringLiteral("Select"), this),
                                       QStringLiteral("SelectRollButton"), {444, 134, 69, 20});
    selectRollButton_->hide();
    connect(selectRollButton_, &QPushButton::clicked, this, &WinAddConfig::prescaleImages);
    checkBox2_ = placedWithFont(
        new QCheckBox(
            QStringLiteral("Include the file name in the long description for each product"), this),
        QStringLiteral("CheckBox2"), {20, 148, 412, 20});
    rollDescField_ = placedWithFont(new ui::widgets::EditSelectAllArea(this),
                                    QStringLiteral("RollDescField"), {216, 172, 298, 80});
    rollDescField_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* cancel = placedWithFont(new QPushButton(QStringLiteral("Cancel"), this),
                                  QStringLiteral("CancelButton1"), {27, 264, 69, 20});
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Return could
    // end up pressing Cancel.
    cancel->setAutoDefault(false);
    // close() leads to reject() through the dialog's close event, so the question about edits is
    // asked here too.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    configRollButton_ = placedWithFont(new QPushButton(QStringLiteral("Configure Category"), this),
                                       QStringLiteral("ConfigRollButton"), {385, 264, 137, 20});
    connect(configRollButton_, &QPushButton::clicked, this, &WinAddConfig::confirmCategory);

    // Until a source is settled, Return presses the hidden "Select".
    configRollButton_->setEnabled(false);
    configRollButton_->setDefault(false);
    selectRollButton_->setDefault(true);

    // The folder settled is an edit too, though no control holds it.
    edits_ = new widgets::EditGuard(
        *this, [this, opened = widgets::controlValues(*this), folder = folderPath_] {
            // The two values compared with were copied when this function was made. It must
            // therefore stay at the end of the constructor, where the controls exist and hold
            // their first values; a control changed by code after it would count as an edit.
            return folderPath_ != folder || widgets::controlValues(*this) != opened;
        });
}

void WinAddConfig::reject() {
    // Cancel, Escape, Ctrl+W and the close box all come here.
    if (handedOn_ || edits_->mayLeave())
        QDialog::reject();
}

// An empty hook disables the pre-scale choice, and a later call with a real one enables it again.
// The test reads the member, since the parameter has been moved from.
void WinAddConfig::setPrescaleHook(std::function<void(WinAddConfig&)> hook) {
    prescale_ = std::move(hook);
    if (QAbstractButton* prescale = sources_->button(0))
        prescale->setEnabled(bool(prescale_));
}

// Callers set the folder before calling this, because the label shows what is in folderPath_ now.
// It may run again when the user picks another source.
void WinAddConfig::sourceSettled() {
    canvas_->show();
    // kNoImages marks a category without pictures and is no folder, so the label gets an empty
    // path for it.
    folderPathLabel_->setPath(folderPath_ == kNoImages ? QString() : folderPath_);
    configRollButton_->setEnabled(true);
    // Hands the default over from the hidden Select to Configure Category, so that Return now
    // confirms.
    selectRollButton_->setDefault(false);
    configRollButton_->setDefault(true);
    // The name comes next; the folder chooser has closed over this window.
    activateWindow();
    rollNameField_->setFocus(Qt::OtherFocusReason);
}

void WinAddConfig::sourceChosen(int index) {
    switch (index) {
    case 0:
        // Nothing is settled here: the pre-scaling dialog sets the folder and calls
        // sourceSettled() on this window when its Add succeeds.
        prescaleImages();
        return;
    case 1: {
        const auto folder = platform::interaction().chooseFolder(
            QStringLiteral("Select the Folder of Images for Your Products"), defaultInFolder_);
        // A cancelled choice, or one that is no folder, leaves folderPath_ and the buttons as they
        // were.
        if (!folder || !QFileInfo(*folder).isDir())
            return;
        folderPath_ = base::GetFullPath(QFileInfo(*folder));
        sourceSettled();
        return;
    }
    case 2:
        // Takes the place of a folder path and travels on as the request's source.
        folderPath_ = kNoImages;
        sourceSettled();
        return;
    default:
        return;
    }
}

void WinAddConfig::prescaleImages() {
    // Without a hook the call does nothing. The hook gets this window, to which it passes the
    // chosen folder.
    if (prescale_)
        prescale_(*this);
}

// Checks the source, then the name, then that the name is new in the project. Each failure shows a
// message and returns with the window open, before any setting is written or the signal sent.
void WinAddConfig::confirmCategory() {
    if (folderPath_.isEmpty()) {
        platform::showMessage(QStringLiteral("Please select a folder with images"));
        // click() works on a hidden button as well and opens the pre-scaling dialog through
        // prescaleImages().
        selectRollButton_->click();
        return;
    }
    const QString name = rollNameField_->text();
    if (name.isEmpty()) {
        platform::showMessage(QStringLiteral("Please enter a name for the roll"));
        rollNameField_->setFocus();
        return;
    }
    // The editor saves a category by its name: a second category of the same
    // name would overwrite the first one's products.
    if (merxly::project::categories::indexOfName(project_, name) >= 0) {
        platform::showMessage(merxly::project::categories::duplicateNameMessage(name));
        rollNameField_->setFocus();
        return;
    }
    NewCategoryRequest request;
    request.name = name;
    request.source = folderPath_;
    request.description = ui::widgets::EditSelectAllArea::stored(rollDescField_);
    request.fileNameAsShortDescription = checkBox1_->isChecked();
    request.fileNameAsLongDescription = checkBox2_->isChecked();

    // Written before the signal, so that whoever receives it already finds the new values in the
    // project's settings.
    Settings& settings = project_.settings;
    settings.set(keys::prefs::NewRollName, request.name);
    settings.set(keys::prefs::NewRollPath, request.source);
    settings.set(keys::prefs::NewRollDesc, request.description);
    settings.set(keys::prefs::fileBox, request.fileNameAsShortDescription);
    settings.set(keys::prefs::filebox1, request.fileNameAsLongDescription);

    Q_EMIT configureCategory(request);
    // Handed on to the editor: nothing is lost.
    handedOn_ = true;
    // Leads to reject(), which lets the window go without a question only because handedOn_ is
    // already set. The deletion is deferred to the event loop, so returning from here is still in
    // order.
    close();
}

void WinAddConfig::keyPressEvent(QKeyEvent* event) {
    if (widgets::isCloseKey(event)) {
        reject();
        event->ignore();
        return;
    }
    // Escape is left to the base class, which calls the same reject().
    QDialog::keyPressEvent(event);
}

} // namespace merxly::ui::project
