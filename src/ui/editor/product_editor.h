#pragma once

#include "model/editor/category_editing.h"
#include "model/editor/option_rows.h"
#include "model/project.h"
#include "model/roll.h"
#include "ui/project/new_category_dialog.h"
#include "ui/watermark/tag_insert_editor.h"

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace merxly::ui::editor {

class AddProductDialog;
class OrderBox;

// The product editor: the window in which the products of one category are
// listed, ordered, described, given options, costs and a rotation, and
// saved into the project. It works on the working arrays of the category in
// hand and shows only what they hold: every command changes the arrays
// through the row operations and then fills the list again. Save writes the
// category that was opened (or adds a new one) and the common options;
// Cancel writes nothing. The window has no close box: Save and Cancel are
// the ways out. It deletes itself when closed.
class ProductEditor : public QWidget {
    Q_OBJECT
public:
    // The one editor window, built when none is open. `projectWindow` places
    // it (at its top-left corner, kept inside the available screen) and owns
    // it: the editor is a window of its own that belongs to the project
    // window. Its title names the category in hand.
    static ProductEditor* instance(model::Project& project, QWidget* projectWindow = nullptr);
    // The open editor window, or null.
    static ProductEditor* existing();

    explicit ProductEditor(model::Project& project, QWidget* projectWindow = nullptr);
    ~ProductEditor() override;

    // Opens a category of the project for editing: its products are copied
    // into the working arrays and the first one is shown.
    void openCategory(const std::shared_ptr<model::Roll>& roll);
    // Starts a new category as the new-category dialog describes it: from
    // the images of its folder, or, for " - ", empty with the add-product
    // window open to add products by hand.
    void openNewCategory(const ui::project::NewCategoryRequest& request);
    // Adds the pictures of a folder as products after the category's own
    // (the add-product window's folder button, a folder dropped on the
    // window), and shows the first product.
    void loadFolder(const QString& folder);
    // Appends a product made in the add-product window and shows it. False
    // when the product shown cannot be left (a checked option without cost).
    bool addProduct(const model::Product& product);

    // The products of the category in hand: the working arrays the editor
    // changes and Save writes. They are the editor's own, so work that uses
    // the project's arrays meanwhile (a publish run) cannot change them.
    const model::ProductArrays& products() const { return arrays_; }
    // The category opened for editing; null for a new category.
    std::shared_ptr<model::Roll> openedCategory() const { return opened_; }
    // Index of the product shown; meaningful while showsProduct().
    int currentProduct() const { return lb_; }
    bool showsProduct() const;
    // The common options checked on the screen. With trimCosts the cost
    // fields of the checked ones lose their surrounding blanks.
    model::editor::CommonFlags checkedCommonOptions(bool trimCosts);

    // How the tag-insert editor of the short description is shown modally.
    void setTagEditorRun(ui::watermark::ModalRun run) { tagEditorRun_ = std::move(run); }
    void EXIFButton_Action();

Q_SIGNALS:
    // After "Save Category" has written the category into the project;
    // `added` when it is a new entry at the end of the category list.
    void categorySaved(std::shared_ptr<merxly::model::Roll> roll, bool added);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Page { Description = 0, Common = 1, Common2 = 2, Common3 = 3, Individual = 4 };

    void createControls();
    void createOptionFields(const std::array<QWidget*, 5>& pages);
    void createPreviewAndNavigation();
    void createSaveButtons();
    void createTopBar();
    void createDescriptionPage(QWidget* page);
    void createCommonPage(QWidget* page, int pageIndex);
    void createIndividualPage(QWidget* page);
    void setupBindings();
    void openWindow();
    void placeOnScreen();
    void setupTabOrder();
    // Enables the controls of the product shown while there is one.
    void updateProductControls();
    static QString titleFor(const QString& categoryName);
    QPoint onPage(int windowX, int windowY) const;
    void placeLocked();

    // The list and the product shown.
    void rebuildList();
    void selectCurrentRow();
    void showProduct(int index);
    void clearShown();
    void showCurrentWithoutPicture(const model::Product& product);
    void getInfo();
    void recosts(int index);
    model::Product productFromFields() const;
    void storeShown();
    bool leaveShown();
    bool checkCosts();
    bool refusesProjectTags(const model::Product& product);
    // The pressed rotation button, -1 when none is.
    int rotationButtonIndex() const;
    QString rotationFromButtons() const;
    void pressRotationButton(int button, bool releaseOthers);
    void setRotation2(int index, bool withPicture);
    void turnPreview(int button);
    void setCanvasPicture(const QImage& picture);

    // Handlers.
    bool rowClicked(int row);
    void arrowInList(int step);
    void rowDropped(int from, int dropPlace);
    void urlsDropped(const QList<QUrl>& urls);
    void selectionChanged();
    void bevelRight();
    void bevelLeft();
    void bevelUp();
    void bevelDown();
    void bevelDelete();
    void pageBy(int step);
    void moveShown(std::optional<int> (*move)(model::ProductArrays&, int));
    void renameProduct();
    void changeImage();
    void saveCategory();
    // Cancel and Escape: closes at once when nothing was changed since the
    // category was opened, else asks first.
    void cancelEditing();
    // What Save would write now; the changes since the category was opened.
    model::editor::CategorySave pending() const;
    bool hasChanges() const;
    void deleteAll();
    void showAddProduct();
    void giveAll();
    void setPageBoxes(int firstOption, bool checked);
    void openEnlargement();
    void showShippingColumns(bool includeIndividual);
    void clearAndClose();
    // What closing leaves behind: an empty editor, the category finished.
    void clearEditing();

    model::Project& project_;
    QPointer<QWidget> projectWindow_;
    std::shared_ptr<model::Roll> opened_;
    // The name, description and folder of the category in hand.
    model::editor::CategoryHeader header_;
    model::ProductArrays arrays_;
    int lb_ = 0;
    bool showing_ = false;
    bool mayClose_ = false;
    bool shown_ = false;
    bool selecting_ = false;
    // The product's picture as shown in the preview, before any turn.
    QImage holdPic_;
    QPointer<AddProductDialog> addProduct_;
    // What Save would have written when the category was opened (or when
    // another product was shown without a change); none while closed.
    std::optional<model::editor::CategorySave> openedAs_;

    OrderBox* orderBox_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QLineEdit* sDescField_ = nullptr;
    QPlainTextEdit* descField_ = nullptr;
    QPushButton* changeButton_ = nullptr;
    QPushButton* exifButton_ = nullptr;
    ui::watermark::ModalRun tagEditorRun_ = ui::watermark::showModal;
    QPushButton* imageButton_ = nullptr;
    QLabel* sizeText_ = nullptr;
    QLabel* pathText_ = nullptr;
    QLabel* heightText_ = nullptr;
    QLabel* widthText_ = nullptr;
    QGroupBox* rotationGroup_ = nullptr;
    std::array<QToolButton*, 4> rotationButtons_{};
    QGroupBox* previewGroup_ = nullptr;
    QLabel* pCanvas_ = nullptr;
    std::array<QToolButton*, 5> navigationButtons_{};
    QComboBox* spanPop_ = nullptr;
    QPushButton* addTextButton_ = nullptr;
    QPushButton* deleteAllButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* giveAllButton_ = nullptr;
    // "Remove All" and "Check All" of the pages Common, Common2 and Common3.
    std::array<std::array<QToolButton*, 2>, 3> pageButtons_{};
    std::array<QCheckBox*, model::editor::kCommonOptionCount> optionBox_{};
    std::array<QLineEdit*, model::editor::kCommonOptionCount> optionField_{};
    std::array<QLineEdit*, model::editor::kCommonOptionCount> costField_{};
    std::array<QLineEdit*, model::editor::kCommonOptionCount> shipField_{};
    std::array<QCheckBox*, model::editor::kIndividualOptionCount> iOptionBox_{};
    std::array<QLineEdit*, model::editor::kIndividualOptionCount> iOptionField_{};
    std::array<QLineEdit*, model::editor::kIndividualOptionCount> iCostField_{};
    std::array<QLineEdit*, model::editor::kIndividualOptionCount> iShipField_{};
    // "Shipping" heads of the pages Common, Common2, Common3 and Individual.
    std::array<QLabel*, 4> shippingHeads_{};
};

} // namespace merxly::ui::editor
