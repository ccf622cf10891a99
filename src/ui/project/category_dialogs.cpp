/*
 * Holds two modal dialogs of the project window and the function that hooks them in. One edits a
 * category's name and description, working on the category itself and writing to it only on Save.
 * The other picks the folder a new category is made from: it hands the folder to the new-category
 * window, makes smaller copies first when scaling was chosen, and then tells that window its
 * source is settled. The hooks create each dialog on the stack and run it to its end, so the
 * objects passed by reference need to live only for that call.
 */
#include "ui/project/category_dialogs.h"

#include "base/text_helpers.h"
#include "imaging/prescale.h"
#include "platform/guarded.h"
#include "platform/user_interaction.h"
#include "ui/project/new_category_dialog.h"
#include "ui/project/project_window.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"
#include "ui/widgets/window_keys.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace merxly::ui::project {
namespace {

using widgets::placeAt;

// Returns the widget it was given, so that a control can be made, named, placed and given its font
// in one expression.
template <typename Widget>
Widget* placed(Widget* widget, const QString& name, QRect rect, int points = 12) {
    placeAt(widget, name, rect);
    widget->setFont(widgets::layoutFont({}, points));
    return widget;
}

// Gives names such as "StaticTextx(1)" for the name "StaticTextx" and the index 1.
QString indexed(const char* name, int index) {
    return QString::fromLatin1(name) + u'(' + QString::number(index) + u')';
}

using widgets::isCloseKey;

} // namespace

// Keeps a reference to the category, which must outlive the dialog. The fields start as copies of
// its texts, so nothing typed reaches it before save().
CategoryWin::CategoryWin(model::Roll& roll, QWidget* parent) : QDialog(parent), roll_(roll) {
    setObjectName(QStringLiteral("CategoryWin"));
    setWindowTitle(QStringLiteral("Set Category Properties"));
    setFixedSize(356, 243);
    // CustomizeWindowHint leaves only the title-bar parts named here, so the window has a title
    // and a minimize button but asks for no close button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowMinimizeButtonHint);
    setModal(true);

    placed(new QLabel(QStringLiteral("Name:"), this), indexed("StaticTextx", 1), {20, 14, 78, 20});
    placed(new QLabel(QStringLiteral("Description:"), this), indexed("StaticTextx", 0),
           {20, 41, 78, 20});
    nameField_ = placed(new widgets::EditSelectAllField(this), QStringLiteral("EditField1"),
                        {110, 13, 226, 22});
    descField_ = placed(new widgets::EditSelectAllArea(this), QStringLiteral("EditField2"),
                        {110, 46, 226, 111});
    auto* cancel = placed(new QPushButton(QStringLiteral("Cancel"), this),
                          QStringLiteral("PushButton1"), {20, 208, 69, 20});
    auto* save = placed(new QPushButton(QStringLiteral("Save"), this),
                        QStringLiteral("PushButton2"), {215, 213, 69, 20});
    save->setDefault(true);
    // The connection names QDialog::reject, but the function is virtual, so a click runs the
    // override below and its question about unsaved edits.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &CategoryWin::save);

    nameField_->setText(roll_.RollMainName);
    // showStored() and the stored() call in save() belong together: the description goes in
    // through one and comes back through the other.
    descField_->showStored(roll_.RollMainDesc);
    // Made after both fields are filled, so that filling them is not taken for an edit by the
    // user.
    edits_ = new widgets::EditGuard(*this);
}

// Cancel, Escape and the close key all end here. When mayLeave() says no, the base call is skipped
// and the dialog stays open with its texts.
void CategoryWin::reject() {
    if (edits_->mayLeave())
        QDialog::reject();
}

// Closes through accept(), which does not pass through reject(), so saving never brings up the
// question about unsaved edits.
void CategoryWin::save() {
    roll_.RollMainName = nameField_->text();
    roll_.RollMainDesc = descField_->stored();
    accept();
}

void CategoryWin::keyPressEvent(QKeyEvent* event) {
    if (isCloseKey(event)) {
        reject();
        event->ignore();
        return;
    }
    // Escape is handled in the base class, which calls reject() as well.
    QDialog::keyPressEvent(event);
}

// The target is the new-category window that receives the folder. It must outlive this dialog,
// since the select handlers and addImages() call into it directly.
WinAdd2::WinAdd2(WinAddConfig& target, bool everyPictureType, QWidget* parent)
    : QDialog(parent), target_(target), everyPictureType_(everyPictureType) {
    setObjectName(QStringLiteral("winAdd2"));
    setWindowTitle(QStringLiteral("Select Folder of Images"));
    setFixedSize(458, 301);
    setModal(true);

    auto* intro = placed(new QLabel(QStringLiteral("To speed up the creation process, you can "
                                                   "choose to scale the images first. This will "
                                                   "scale the images and save them to a new "
                                                   "folder. "),
                                    this),
                         indexed("StaticTextx", 0), {20, 14, 418, 46});
    intro->setWordWrap(true);
    placed(new QGroupBox(QStringLiteral("Scale Images"), this), indexed("GroupBoxx", 0),
           {20, 59, 418, 125});
    sourceCaption_ = placed(new QLabel(QStringLiteral("Select the Folder of Images"), this),
                            indexed("StaticTextx", 1), {37, 78, 302, 25});
    auto* sel = placed(new QPushButton(QStringLiteral("Select"), this), QStringLiteral("SelButton"),
                       {358, 80, 69, 20});
    outputCaption_ =
        placed(new QLabel(QStringLiteral("Select the Output Folder for Scaled Images"), this),
               indexed("StaticTextx", 2), {37, 110, 302, 25});
    auto* selScaled = placed(new QPushButton(QStringLiteral("Select"), this),
                             QStringLiteral("SelScaledButton"), {358, 110, 69, 20});
    placed(new QLabel(QStringLiteral("Set the Scaled Height or Width*:"), this),
           indexed("StaticTextx", 3), {37, 139, 290, 21});
    sizeField_ =
        placed(new widgets::EditNumField(this), QStringLiteral("EditField1"), {369, 138, 51, 22});
    placed(
        new QLabel(QStringLiteral("* Scales to the larger side (width or height) in pixels"), this),
        indexed("StaticTextx", 4), {37, 164, 383, 15});
    placed(new QGroupBox(QStringLiteral("Un-Scaled Images"), this), indexed("GroupBoxx", 1),
           {20, 193, 418, 70});
    placed(new QLabel(QStringLiteral("Select the Folder of Images"), this),
           indexed("StaticTextx", 5), {37, 215, 302, 20});
    auto* unsel = placed(new QPushButton(QStringLiteral("Select"), this),
                         QStringLiteral("UnSelButton"), {358, 215, 69, 20});
    // Return presses this button by default, which takes a folder as it is and goes straight on to
    // Add.
    unsel->setDefault(true);
    placed(new QLabel(QStringLiteral("You can also scale the images every time the deder is "
                                     "created"),
                      this),
           indexed("StaticTextx", 6), {37, 241, 395, 15}, 11);
    msgText_ = placed(new QLabel(this), QStringLiteral("MsgText"), {101, 263, 256, 18}, 11);
    // The text contains a folder name, which must appear as it is even if it looks like markup.
    msgText_->setTextFormat(Qt::PlainText);
    progress_ =
        placeAt(new QProgressBar(this), QStringLiteral("ProgressBar1"), {101, 282, 256, 12});
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    // Shown only while scaleFolder() runs.
    progress_->hide();
    auto* cancel = placed(new QPushButton(QStringLiteral("Cancel"), this),
                          QStringLiteral("CancelButton1"), {20, 269, 69, 20});
    addButton_ = placed(new QPushButton(QStringLiteral("Add"), this), QStringLiteral("AddButton"),
                        {369, 269, 69, 20});
    // Group boxes are drawn first, so the controls they frame stay on top.
    for (auto* box : findChildren<QGroupBox*>())
        box->lower();

    connect(sel, &QPushButton::clicked, this, &WinAdd2::selectSource);
    connect(selScaled, &QPushButton::clicked, this, &WinAdd2::selectOutput);
    connect(unsel, &QPushButton::clicked, this, &WinAdd2::selectUnscaled);
    connect(addButton_, &QPushButton::clicked, this, &WinAdd2::add);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// On an empty result selectSource() and selectOutput() change nothing, so an earlier choice
// survives a cancelled one.
std::optional<QString> WinAdd2::chooseFolder() const {
    const auto folder = platform::interaction().chooseFolder(QString(), QString());
    if (!folder || !QFileInfo(*folder).isDir())
        return std::nullopt;
    return base::GetFullPath(QFileInfo(*folder));
}

// The chosen folder shows beside its caption at once, shortened in the
// middle to the caption's width.
static void showChosenFolder(QLabel& label, const QString& caption, const QString& folder) {
    // The tooltip has the whole path, since the visible text may lose its middle.
    label.setToolTip(folder);
    label.setText(label.fontMetrics().elidedText(caption + QStringLiteral(": ") + folder,
                                                 Qt::ElideMiddle, label.width()));
}

// Only remembers where the pictures come from and switches to scaling. The target is not told of
// this folder, because the category is to be made from the copies.
void WinAdd2::selectSource() {
    if (const auto folder = chooseFolder()) {
        folderpath_ = *folder;
        scaled_ = true;
        showChosenFolder(*sourceCaption_, QStringLiteral("Select the Folder of Images"), *folder);
    }
}

void WinAdd2::selectOutput() {
    if (const auto folder = chooseFolder()) {
        scaledFolderpath_ = *folder;
        // The target gets the output folder, where the scaled copies will be.
        target_.setFolderPath(*folder);
        scaled_ = true;
        showChosenFolder(*outputCaption_,
                         QStringLiteral("Select the Output Folder for Scaled Images"), *folder);
    }
}

void WinAdd2::selectUnscaled() {
    if (const auto folder = chooseFolder()) {
        target_.setFolderPath(*folder);
        // Switches scaling off even if a source and an output folder were picked before, so that
        // the click below makes addImages() skip the scaling.
        scaled_ = false;
    }
    addButton_->click();
}

void WinAdd2::add() {
    platform::guarded(QStringLiteral("Error on add roll of images button"), false, [this] {
        addImages();
        return true;
    });
}

// When scaling, the output folder is checked first, then the source, then that the two differ. The
// first failure shows its message and returns with the dialog still open and the choices kept.
// Only after that are the copies made, the target told and the dialog closed.
void WinAdd2::addImages() {
    if (scaled_) {
        if (scaledFolderpath_.isEmpty()) {
            platform::showMessage(QStringLiteral("Please select a folder for the scaled images"));
            return;
        }
        if (folderpath_.isEmpty()) {
            platform::showMessage(QStringLiteral("Please select the folder of images"));
            return;
        }
        // The copies keep the names of the pictures they are made from, so
        // in the same folder they would replace them.
        if (imaging::sameFolder(folderpath_, scaledFolderpath_)) {
            platform::showMessage(
                QStringLiteral("The scaled images cannot be saved in the folder of images. "
                               "Please select another folder for the scaled images"));
            return;
        }
        scaleFolder();
    }
    // The target already has its folder from setFolderPath(); this makes it show the path and
    // enable its Configure Category button.
    target_.sourceSettled();
    accept();
}

// Runs on the window's own thread and returns when the whole folder is done. The callback is the
// only place where progress reaches the screen.
void WinAdd2::scaleFolder() {
    progress_->show();
    const QString folderName = QFileInfo(folderpath_).fileName();
    // The fraction is cut off, not rounded: "640.7" gives 640.
    const int size = int(sizeField_->text().toDouble());
    const imaging::PrescaleResult result = imaging::prescaleFolder(
        folderpath_, scaledFolderpath_, size, everyPictureType_, [&](int entry, int entries) {
            msgText_->setText(QStringLiteral("File ") + folderName +
                              QStringLiteral("  - Scaling and creating image"));
            // Whole percent, rounded down: entry 3 of 12 gives 25, entry 1 of 3 gives 33.
            progress_->setValue(entry * 100 / entries);
            // Paints at once. An update() would wait for the event loop, which does not run while
            // the pictures are scaled.
            repaint();
        });
    msgText_->clear();
    progress_->hide();
    // The messages collected during the run are shown one by one, after the progress display is
    // gone.
    for (const QString& message : result.messages)
        platform::showMessage(message);
}

void WinAdd2::keyPressEvent(QKeyEvent* event) {
    if (isCloseKey(event)) {
        reject();
        event->ignore();
        return;
    }
    // Escape goes to the base class, which rejects the dialog. There is no edit guard here, so it
    // closes without a question.
    QDialog::keyPressEvent(event);
}

// The first hook refers to the window itself, so it must not be called once the window is gone.
// The picture-type choice is copied into the second hook and stays fixed from here on.
void attachCategoryDialogs(ProjectWindow& window, bool everyPictureType) {
    ProjectWindowHooks& hooks = window.hooks();
    hooks.showCategoryProperties = [&window](const std::shared_ptr<model::Roll>& roll) {
        platform::guarded(QStringLiteral("Error in edit roll"), false, [&] {
            CategoryWin dialog(*roll, &window);
            dialog.exec();
            merxly::project::CategoryListModel& rows = window.categoryModel();
            // The row is looked up after the dialog has closed, by the category object and not by
            // its name, which Save may just have changed. The refresh also runs after Cancel,
            // where the category is unchanged.
            for (int row = 0; row < rows.rowCount(); ++row) {
                if (rows.rollAt(row) == roll)
                    rows.rollChanged(row);
            }
            return true;
        });
    };
    hooks.showPrescaleDialog = [everyPictureType](WinAddConfig& target) {
        // The new-category window is both the receiver of the folder and the parent, so the dialog
        // opens over it.
        WinAdd2 dialog(target, everyPictureType, &target);
        dialog.exec();
    };
    // Comes last, when both hooks are set.
    window.enableHookedButtons();
}

} // namespace merxly::ui::project
