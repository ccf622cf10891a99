/*
 * Collects a name, a description and optionally a picture, and hands them to the product editor as
 * a new Product, or passes a whole folder to it. The radio buttons decide through chooseKind()
 * which input is enabled. A picked image fills the name field and paths1_, which insert() later
 * reads, while a picked folder bypasses insert() and goes straight to the editor's loadFolder().
 * The editor is held through a QPointer, so it is checked before use.
 */
#include "ui/editor/add_product_dialog.h"

#include "model/editor/option_rows.h"
#include "model/editor/preview_transforms.h"
#include "model/file_types.h"
#include "platform/app_paths.h"
#include "platform/image_reading.h"
#include "platform/user_interaction.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/desktop.h"
#include "settings/settings.h"
#include "ui/editor/editor_widgets.h"
#include "ui/editor/product_editor.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using merxly::model::Product;
using merxly::model::ProductArrays;
using merxly::model::Project;
using merxly::model::editor::encodeCommonFlags;

namespace merxly::ui::editor {
namespace {

QRadioButton* radio(QWidget* parent, const QString& name, const QString& text,
                    const QRect& geometry) {
    return ui::widgets::placeAt(new QRadioButton(text, parent), name, geometry);
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text,
                    const QRect& geometry) {
    auto* box = ui::widgets::placeAt(new QCheckBox(text, parent), name, geometry);
    box->setFont(smallFont(10));
    return box;
}

} // namespace

// Qt::Window makes this a window of its own although the editor is its parent, so the editor still
// owns and destroys it.
AddProductDialog::AddProductDialog(ProductEditor* editor, Project& project)
    : QWidget(editor, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      editor_(editor), project_(project) {
    setObjectName(QStringLiteral("AddText"));
    // Closing also destroys the window, so a pointer to it must not be used after close() and each
    // opening needs a new object.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Add Text, Image, Folder"));
    setFixedSize(549, 343);

    textRadio_ =
        radio(this, QStringLiteral("TextRadio"), QStringLiteral("Text"), QRect(13, 9, 60, 20));
    imageRadio_ =
        radio(this, QStringLiteral("ImageRadio"), QStringLiteral("Image"), QRect(78, 9, 70, 20));
    folderRadio_ = radio(this, QStringLiteral("FolderRadio"), QStringLiteral("Folder of Images"),
                         QRect(153, 9, 138, 20));
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* kind : {textRadio_, imageRadio_, folderRadio_}) {
        kinds->addButton(kind);
        // Switching kinds toggles two radio buttons, one off and one on. Reacting only to the one
        // turned on runs chooseKind() once per switch.
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                chooseKind();
        });
    }
    imageButton_ = button(this, QStringLiteral("ImageButton"), QStringLiteral("Select Image"),
                          QRect(295, 7, 115, 22), systemFont());
    connect(imageButton_, &QPushButton::clicked, this, &AddProductDialog::selectImage);
    folderButton_ = button(this, QStringLiteral("FolderButton"), QStringLiteral("Select Folder"),
                           QRect(423, 7, 115, 22), systemFont());
    connect(folderButton_, &QPushButton::clicked, this, &AddProductDialog::selectFolder);
    label(this, QStringLiteral("StaticTextx(0)"), QStringLiteral("Product Name:"),
          QRect(13, 38, 110, 20), systemFont());
    nameField_ = field(this, QStringLiteral("NameField"), QRect(128, 37, 409, 20));
    nameField_->setFont(systemFont());
    descField_ = ui::widgets::placeAt(new ui::widgets::EditSelectAllArea(this),
                                      QStringLiteral("DescField"), QRect(13, 110, 330, 183));
    // Tab moves on to the next control instead of typing a tab character into the description.
    descField_->setTabChangesFocus(true);
    descField_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPushButton* closeButton = button(this, QStringLiteral("CloseButton1"), QStringLiteral("Close"),
                                      QRect(15, 305, 69, 22), systemFont());
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    QPushButton* insertClose =
        button(this, QStringLiteral("ICButton"), QStringLiteral("Insert - Close"),
               QRect(318, 305, 105, 22), systemFont());
    connect(insertClose, &QPushButton::clicked, this, [this] {
        // The window closes only after a successful insert, so a missing name leaves the typed
        // text in place for another try.
        if (insert(false))
            close();
    });
    QPushButton* insertNext =
        button(this, QStringLiteral("INButton"), QStringLiteral("Insert - Next"),
               QRect(433, 305, 105, 22), systemFont());
    connect(insertNext, &QPushButton::clicked, this, [this] { insert(true); });
    label(this, QStringLiteral("StaticTextx(2)"), QStringLiteral("Description"),
          QRect(13, 87, 90, 20), systemFont());
    ui::widgets::placeAt(new QGroupBox(QStringLiteral("Preview"), this),
                         QStringLiteral("GroupBox1"), QRect(358, 99, 187, 194));
    pCanvas_ = ui::widgets::placeAt(new QLabel(this), QStringLiteral("PCanvas"),
                                    QRect(375, 130, 150, 150));
    pCanvas_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pCanvas_->setFocusPolicy(Qt::NoFocus);
    QLabel* instructions = label(
        this, QStringLiteral("StaticTextx(1)"),
        QStringLiteral("For Text only just enter a product name. Click the Select Folder or select "
                       "image to add an image. The path to the image will be in the Product name. "
                       "Do not change this."),
        QRect(14, 60, 524, 30), systemFont(10));
    instructions->setWordWrap(true);
    shortBox_ = checkBox(this, QStringLiteral("checkbox1"),
                         QStringLiteral("File Name in Short Description"), QRect(98, 296, 215, 18));
    longBox_ = checkBox(this, QStringLiteral("CheckBox2"),
                        QStringLiteral("File Name in Long Description"), QRect(98, 318, 215, 18));

    // Centred on the screen, with the text choice in force.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // On a 1920 by 1080 screen at the origin the centre is (959, 539). Taking off half of 549
        // by 343, rounded down to (274, 171), puts the corner at (685, 368).
        const QRect area = screen->geometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // Kept last because checking the button runs chooseKind() at once, and that uses the name
    // field, both select buttons and the description field. Any of them not yet created would
    // still be a null pointer.
    textRadio_->setChecked(true);
}

// Enables only the input that fits the chosen kind. The name can be typed for text alone; for an
// image selectImage() fills it in.
void AddProductDialog::chooseKind() {
    const bool text = textRadio_->isChecked();
    const bool image = imageRadio_->isChecked();
    const bool folder = folderRadio_->isChecked();
    nameField_->setEnabled(text);
    imageButton_->setEnabled(image);
    folderButton_->setEnabled(folder);
    imageButton_->setDefault(image);
    folderButton_->setDefault(folder);
    // A disabled field can't take the focus, so for images and folders it goes to the description
    // instead.
    if (text)
        nameField_->setFocus();
    else
        descField_->setFocus();
}

void AddProductDialog::selectImage() {
    const std::optional<QString> chosen = platform::interaction().chooseOpenFile(
        QStringLiteral("Select Image"),
        model::FileTypes::dialogFilters(model::FileTypes::longImageList()));
    // An empty optional means that no file was chosen; the earlier name, path and preview then
    // stay as they are.
    if (!chosen)
        return;
    const QFileInfo file(*chosen);
    productName_ = file.fileName();
    paths1_ = file.absoluteFilePath();
    // setText() works on the disabled field too, which is how the file name reaches insert().
    // paths1_ must be set before getInfo(), which reads the picture from it.
    nameField_->setText(productName_);
    getInfo();
}

void AddProductDialog::getInfo() {
    const QImage picture = platform::readPicture(paths1_);
    if (picture.isNull()) {
        platform::showMessage(QStringLiteral("unable to open picture"));
        return;
    }
    const QSize size =
        model::editor::PreviewTransforms::addProductPreviewSize(picture.width(), picture.height());
    // The label takes exactly the size of the scaled picture. The proportions were settled when
    // that size was computed, so the scaling itself ignores them.
    pCanvas_->resize(size);
    pCanvas_->setPixmap(
        QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// The chooser starts in the last folder used, or else in the configured input folder, or else in
// the application's default one. The first that isn't empty wins.
void AddProductDialog::selectFolder() {
    QString start = project_.settings.get(keys::prefs::LastFolderHolder);
    if (start.isEmpty())
        start = project_.settings.get(keys::prefs::defaultInFolder);
    if (start.isEmpty())
        start = platform::AppPaths::defaultFolder();
    const std::optional<QString> folder =
        platform::interaction().chooseFolder(QStringLiteral("Select the folder of images"), start);
    if (!folder)
        return;
    // The folder and both checkbox choices are stored before loadFolder() runs, so whatever reads
    // these settings during the load sees the current values.
    project_.settings.set(keys::prefs::LastFolderHolder, *folder);
    project_.settings.set(keys::prefs::fileBox, shortBox_->isChecked());
    project_.settings.set(keys::prefs::filebox1, longBox_->isChecked());
    if (editor_) {
        editor_->loadFolder(*folder);
        editor_->show();
        editor_->raise();
    }
    close();
}

// Builds a Product from the fields and offers it to the editor. It returns false, with the fields
// untouched, when the name is empty, the editor is gone or addProduct() refuses. With next set, a
// successful insert empties the fields and keeps the window open for another product.
bool AddProductDialog::insert(bool next) {
    const QString name = nameField_->text();
    if (name.isEmpty()) {
        platform::showMessage(QStringLiteral("Missing Name Field\rPlease add a name"));
        return false;
    }
    if (!editor_)
        return false;
    const QString description = ui::widgets::EditSelectAllArea::stored(descField_);
    Product product;
    product.contents = name;
    // The typed description goes into sdesc, not desc. With shortBox_ checked the name comes
    // first: "Mug" and "Blue" give "Mug", a carriage return, then "Blue". desc gets the name and a
    // carriage return when longBox_ is checked, and is empty otherwise.
    product.sdesc = shortBox_->isChecked() ? name + u'\r' + description : description;
    product.desc = longBox_->isChecked() ? name + u'\r' : QString();
    // A path is stored only while the image choice is active, so a picture picked earlier doesn't
    // end up in a text product.
    product.paths = imageRadio_->isChecked() ? paths1_ : QString();
    // The new product takes the common options checked in the editor when
    // the editor shows a product, or when it will be the only product.
    const ProductArrays& arrays = editor_->products();
    // A list whose single row has no contents counts as empty. One blank row gives true, one row
    // named "Mug" gives false.
    const bool becomesOnly =
        arrays.isEmpty() || (arrays.size() == 1 && arrays.contents().first().isEmpty());
    if (editor_->showsProduct() || (next && becomesOnly))
        product.options = encodeCommonFlags(editor_->checkedCommonOptions(true));
    product.rotation = QStringLiteral("0");
    if (!editor_->addProduct(product))
        return false;
    if (next) {
        // Clearing the name makes the next insert fail until a new one is there. The chosen kind
        // and the checkboxes carry over.
        nameField_->clear();
        descField_->clear();
        pCanvas_->clear();
        nameField_->setFocus();
        show();
    }
    return true;
}

} // namespace merxly::ui::editor
