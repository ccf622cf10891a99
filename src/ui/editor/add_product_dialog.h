#pragma once

#include "model/project.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace merxly::ui::editor {

class ProductEditor;

// The add-product window ("Add Text, Image, Folder") of the product editor:
// adds a text product, an image product or a folder of images to the
// category being edited. Modeless; it belongs to the editor and closes with
// it.
class AddProductDialog : public QWidget {
    Q_OBJECT
public:
    AddProductDialog(ProductEditor* editor, model::Project& project);

    // The picture last picked with "Select Image": its file name and path.
    const QString& ProductName() const { return productName_; }
    const QString& paths1() const { return paths1_; }

private:
    void chooseKind();
    void selectImage();
    void selectFolder();
    // Appends the product; false when nothing was appended.
    bool insert(bool next);
    void getInfo();

    QPointer<ProductEditor> editor_;
    model::Project& project_;
    QString productName_;
    QString paths1_;

    QRadioButton* textRadio_ = nullptr;
    QRadioButton* imageRadio_ = nullptr;
    QRadioButton* folderRadio_ = nullptr;
    QPushButton* imageButton_ = nullptr;
    QPushButton* folderButton_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QPlainTextEdit* descField_ = nullptr;
    QLabel* pCanvas_ = nullptr;
    QCheckBox* shortBox_ = nullptr;
    QCheckBox* longBox_ = nullptr;
};

} // namespace merxly::ui::editor
