#pragma once

#include "model/project.h"

#include <QDialog>
#include <QString>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace merxly::ui::widgets {
class EditGuard;
class FolderPathLabel;
} // namespace merxly::ui::widgets

namespace merxly::ui::project {

// What the new-category dialog hands to the product editor.
struct NewCategoryRequest {
    QString name;
    QString description;
    // A folder's full path, or " - " for a category without images.
    QString source;
    bool fileNameAsShortDescription = false; // prefs.fileBox
    bool fileNameAsLongDescription = false;  // prefs.filebox1
};

// "Add / Configure New Category" (WinAddConfig): the user settles where the
// products come from, names and describes the category, and "Configure
// Category" hands it to the product editor. The category enters the project
// only when the editor saves it.
class WinAddConfig : public QDialog {
    Q_OBJECT
public:
    // The source of a category without images.
    static inline const QString kNoImages = QStringLiteral(" - ");

    explicit WinAddConfig(model::Project& project, QWidget* parent = nullptr);

    // The settled image source; empty while none is.
    QString folderPath() const { return folderPath_; }
    // For the image pre-scaling dialog: sets the source, or shows the check
    // mark and enables "Configure Category" (making it the default button)
    // once its add step is done.
    void setFolderPath(const QString& path) { folderPath_ = path; }
    void sourceSettled();

    // Opens the image pre-scaling dialog ("Pre Scale folder of Images" and
    // the hidden "Select" button); nothing happens until one is set.
    // Without a pre-scaling dialog, the choice that opens it is disabled.
    void setPrescaleHook(std::function<void(WinAddConfig&)> hook);
    // The folder the folder chooser starts in.
    void setDefaultInFolder(const QString& folder) { defaultInFolder_ = folder; }

    // The handlers, also pressed by code.
    void sourceChosen(int index);
    void confirmCategory();
    void prescaleImages();
    // Cancel, Escape, Ctrl+W and the close box: asks before edits go.
    void reject() override;

Q_SIGNALS:
    // "Configure Category" passed its checks; the dialog closes after it.
    void configureCategory(const merxly::ui::project::NewCategoryRequest& request);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    model::Project& project_;
    widgets::EditGuard* edits_ = nullptr;
    bool handedOn_ = false;
    QString folderPath_;
    QString defaultInFolder_;
    std::function<void(WinAddConfig&)> prescale_;
    QButtonGroup* sources_;
    QLabel* canvas_;
    ui::widgets::FolderPathLabel* folderPathLabel_;
    QLineEdit* rollNameField_;
    QCheckBox* checkBox1_;
    QCheckBox* checkBox2_;
    QPlainTextEdit* rollDescField_;
    QPushButton* selectRollButton_;
    QPushButton* configRollButton_;
};

} // namespace merxly::ui::project
