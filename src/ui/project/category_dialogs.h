#pragma once

#include "model/roll.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace merxly::ui::widgets {
class EditGuard;
class EditNumField;
class EditSelectAllArea;
class EditSelectAllField;
} // namespace merxly::ui::widgets

namespace merxly::ui::project {

class ProjectWindow;
class WinAddConfig;

// "Set Category Properties" (CategoryWin): the name and description of one
// category. Save writes them into the category; Cancel, Escape and Ctrl+W
// leave it as it was, after asking once something was changed.
class CategoryWin final : public QDialog {
    Q_OBJECT
public:
    explicit CategoryWin(model::Roll& roll, QWidget* parent = nullptr);

    void save();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    model::Roll& roll_;
    widgets::EditGuard* edits_ = nullptr;
    widgets::EditSelectAllField* nameField_;
    widgets::EditSelectAllArea* descField_;
};

// "Select Folder of Images" (winAdd2): the folder a new category is made
// from, either as it is or as smaller copies written into an output folder
// when Add is pressed. Either way the new-category dialog is then armed.
class WinAdd2 final : public QDialog {
    Q_OBJECT
public:
    // `everyPictureType`: every picture type Qt reads is scaled, else only
    // JPEG and GIF files.
    WinAdd2(WinAddConfig& target, bool everyPictureType, QWidget* parent = nullptr);

    // The handlers, also pressed by code.
    void selectSource();
    void selectOutput();
    void selectUnscaled();
    void add();

    QString sourceFolder() const { return folderpath_; }
    QString outputFolder() const { return scaledFolderpath_; }
    bool scaled() const { return scaled_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The chosen folder's full path, or nothing when the choice was
    // cancelled or names no folder.
    std::optional<QString> chooseFolder() const;
    void addImages();
    void scaleFolder();

    WinAddConfig& target_;
    bool everyPictureType_;
    QString folderpath_;
    bool scaled_ = false;
    QString scaledFolderpath_;
    widgets::EditNumField* sizeField_;
    // The captions that show the chosen source and output folders.
    QLabel* sourceCaption_;
    QLabel* outputCaption_;
    QLabel* msgText_;
    QProgressBar* progress_;
    QPushButton* addButton_;
};

// Gives the project window its "Properties" window and the new-category
// dialog its pre-scaling dialog.
void attachCategoryDialogs(ProjectWindow& window, bool everyPictureType);

} // namespace merxly::ui::project
