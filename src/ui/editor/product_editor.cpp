/*
 * Edits one category of products in a single window: a list of rows, tabbed pages of fields for
 * the product in hand, a preview of its picture and buttons to page, move and delete. The working
 * data is arrays_; lb_ is the index of the product in the fields, and showing_ tells whether the
 * fields stand for a product at all. Moving on follows one path: leaveShown checks the fields and
 * writes them into arrays_, rebuildList refills the list, and showProduct loads the fields from
 * the new index. Unsaved edits are found by comparing pending(), a snapshot of the arrays and
 * fields, with openedAs_, the snapshot taken at opening. Saving and cancelling both end in
 * clearEditing, which empties the window and lets it close without a question.
 */
#include "ui/editor/product_editor.h"

#include "model/product_section.h"

#include "model/editor/category_editing.h"
#include "model/editor/folder_loading.h"
#include "model/editor/preview_transforms.h"
#include "model/editor/product_rows.h"
#include "model/file_types.h"
#include "model/product_section.h"
#include "platform/image_reading.h"
#include "platform/progress.h"
#include "platform/user_interaction.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/desktop.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/settings.h"
#include "ui/editor/add_product_dialog.h"
#include "ui/editor/editor_widgets.h"
#include "ui/editor/navigation_icons.h"
#include "ui/editor/order_box.h"
#include "ui/editor/preview_window.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/screen_placement.h"
#include "ui/widgets/window_keys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <algorithm>

using merxly::model::Product;
using merxly::model::ProductArrays;
using merxly::model::Project;
using merxly::model::Roll;
using merxly::model::editor::CategorySave;
using merxly::model::editor::CommonFlags;
using merxly::model::editor::commonOptionsFrom;
using merxly::model::editor::CommonOptionTable;
using merxly::model::editor::encodeCommonFlags;
using merxly::model::editor::encodeOptionFlags;
using merxly::model::editor::finishEditing;
using merxly::model::editor::FolderLoadOptions;
using merxly::model::editor::FolderLoadResult;
using merxly::model::editor::hasCost;
using merxly::model::editor::IndividualFields;
using merxly::model::editor::IndividualFlags;
using merxly::model::editor::joinIndividualFields;
using merxly::model::editor::kCommonOptionCount;
using merxly::model::editor::kIndividualOptionCount;
using merxly::model::editor::kNoFolder;
using merxly::model::editor::loadFolder;
using merxly::model::editor::optionsOf;
using merxly::model::editor::ProductOptions;
using merxly::model::editor::replaceCommonFlags;
using merxly::model::editor::SavedCategory;

namespace merxly::ui::editor {
namespace {

// The window size the fixed coordinates below are written for. placeLocked shifts the controls
// tied to the right and bottom edges by the difference between the current size and this one, so a
// changed value here moves them all.
constexpr QSize kDesignSize(750, 580);
// Longest name, in characters, that renameProduct accepts for a product with an image path: 27
// pass, 28 are refused. A product whose path is empty is not held to it.
constexpr int kNameLimit = 27;

// The one place that knows the open editor. A QPointer turns null by itself when the window is
// destroyed, so after a close the next instance() builds a new editor instead of returning a dead
// pointer. It is handed out by reference so that the constructor can fill it.
QPointer<ProductEditor>& currentEditor() {
    static QPointer<ProductEditor> editor;
    return editor;
}

// Builds object names with an index in brackets: "OptionField" and 3 give "OptionField(3)".
QString indexedName(const char* name, int index) {
    return QString::fromLatin1(name) + u'(' + QString::number(index) + u')';
}

template <typename W> W* namedAt(W* widget, const QString& name, const QRect& geometry) {
    return ui::widgets::placeAt(widget, name, geometry);
}

// A path of one space counts as no picture, just like an empty one.
bool hasPicture(const Product& product) {
    return !product.paths.isEmpty() && product.paths != QLatin1String(" ");
}

// A picture as it is meant to be seen: turned upright as its EXIF
// orientation says. The format is taken from the contents when the
// extension misleads.
QImage readUpright(const QString& path) {
    // The second pass runs only when the first gave no image, with a fresh reader that ignores the
    // file's suffix. If both fail the result is a null image, which the callers have to test for.
    for (const bool fromContent : {false, true}) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        reader.setDecideFormatFromContent(fromContent);
        const QImage picture = reader.read();
        if (!picture.isNull())
            return picture;
    }
    return {};
}

const char* const kRotationButtonNames[] = {"Bevel0", "Bevel90", "Bevel180", "Bevel270"};
// Runs parallel to the button names: index i is the same button in both arrays and in
// rotationButtons_. setRotation2 also uses the number of a Rotation value directly as a button
// index, so the order here has to agree with the order of the enum.
const model::editor::PreviewTransforms::Rotation kButtonRotations[] = {
    model::editor::PreviewTransforms::Rotation::None,
    model::editor::PreviewTransforms::Rotation::Clockwise,
    model::editor::PreviewTransforms::Rotation::Half,
    model::editor::PreviewTransforms::Rotation::CounterClockwise};

} // namespace

// The object made by `new` is not kept here, because the constructor registers itself in
// currentEditor(). The arguments matter only when an editor is built; one that is already open is
// returned as it is, with the project it was built for.
ProductEditor* ProductEditor::instance(Project& project, QWidget* projectWindow) {
    if (!currentEditor())
        new ProductEditor(project, projectWindow);
    return currentEditor();
}

ProductEditor* ProductEditor::existing() {
    return currentEditor();
}

ProductEditor::ProductEditor(Project& project, QWidget* projectWindow)
    : QWidget(projectWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      project_(project), projectWindow_(projectWindow) {
    // instance() reads this registration back, so without it the call that built the editor would
    // return null.
    if (!currentEditor())
        currentEditor() = this;
    setObjectName(QStringLiteral("Main1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the project window ends the run, whether or not the editor is
    // open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(705, 540);
    setMaximumSize(32000, 32000);
    resize(kDesignSize);
    // The order matters from here on: the bindings, the tab order and openWindow all use controls
    // that createControls makes. The resize above does no harm before they exist, since Qt holds
    // back the resize event of a window that has not been shown, and so placeLocked does not run
    // yet.
    createControls();
    setupBindings();
    setupTabOrder();
    openWindow();
    updateProductControls();
    // Leaving the project or the program asks about the category in hand
    // with the other windows' edits, and once let go it closes as Cancel
    // does after Discard.
    new widgets::HeldEdits(
        *this, [this] { return hasChanges(); }, [this] { clearAndClose(); });
}

ProductEditor::~ProductEditor() = default;

// ---------------------------------------------------------------------------
// Building the window

QPoint ProductEditor::onPage(int windowX, int windowY) const {
    // Page contents start below the tab bar, inside the panel's frame.
    const int top = 224 + tabs_->tabBar()->sizeHint().height() + 1;
    // Turns a position in the window into one on a tab page. With a tab bar 30 pixels high, top is
    // 224 + 30 + 1 = 255, so the window position (69, 309) becomes (54, 54) on the page. The tabs
    // must have been added and given their font before, as the height of the bar comes from them.
    return {windowX - 15, windowY - top};
}

void ProductEditor::createControls() {
    orderBox_ = namedAt(new OrderBox(this), QStringLiteral("OrderBox"), QRect(13, 34, 720, 173));
    orderBox_->setFont(systemFont());
    orderBox_->rowClickFilter = [this](int row) { return rowClicked(row); };
    connect(orderBox_, &OrderBox::arrowPressed, this, &ProductEditor::arrowInList);
    connect(orderBox_, &OrderBox::rowDropped, this, &ProductEditor::rowDropped);
    connect(orderBox_, &OrderBox::urlsDropped, this, &ProductEditor::urlsDropped);
    connect(orderBox_, &QTreeWidget::itemSelectionChanged, this, &ProductEditor::selectionChanged);

    tabs_ = namedAt(new QTabWidget(this), QStringLiteral("TabPanel1"), QRect(13, 224, 473, 346));
    tabs_->setFont(systemFont());
    // checkCosts brings a page to the front by number, as int(Page::Common) + k / 10, so the three
    // common pages have to stay side by side in this order and Individual has to match its Page
    // value.
    const char* const pageNames[] = {"Description", "Common", "Common2", "Common3", "Individual"};
    std::array<QWidget*, 5> pages{};
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QString::fromLatin1(pageNames[i]) + "Page");
        tabs_->addTab(pages[i], QString::fromLatin1(pageNames[i]));
    }

    createDescriptionPage(pages[0]);
    createOptionFields(pages);
    createPreviewAndNavigation();
    createCommonPage(pages[1], 1);
    createCommonPage(pages[2], 2);
    createCommonPage(pages[3], 3);

    createSaveButtons();
    createTopBar();

    createIndividualPage(pages[4]);
}

// The common cost options: their fields, ten to a page, then their boxes.
void ProductEditor::createOptionFields(const std::array<QWidget*, 5>& pages) {
    for (int i = 0; i < kCommonOptionCount; ++i) {
        // Ten options to a page, after the Description page at index 0. Option 23 goes to
        // pages[3], row 3, with its top at 309 + 25 * 3 = 384. The tab order, setPageBoxes and
        // checkCosts rely on the same split into tens.
        QWidget* page = pages[1 + i / 10];
        const int top = 309 + 25 * (i % 10);
        optionField_[i] =
            field(page, indexedName("OptionField", i), QRect(onPage(69, top), QSize(250, 20)));
        costField_[i] =
            numberField(page, indexedName("CostField", i), QRect(onPage(332, top), QSize(50, 20)));
        shipField_[i] =
            numberField(page, indexedName("shipField", i), QRect(onPage(412, top), QSize(50, 20)));
        // Starts hidden; showShippingColumns brings the shipping fields up when the project's
        // setting asks for them.
        shipField_[i]->hide();
    }
    for (int i = 0; i < kCommonOptionCount; ++i) {
        QWidget* page = pages[1 + i / 10];
        optionBox_[i] = namedAt(new QCheckBox(page), indexedName("OptionBox", i),
                                QRect(onPage(39, 309 + 25 * (i % 10)), QSize(20, 20)));
    }
}

// The preview and the navigation buttons, right of the tab panel.
void ProductEditor::createPreviewAndNavigation() {
    previewGroup_ = namedAt(new QGroupBox(QStringLiteral("Image Preview"), this),
                            QStringLiteral("GroupBoxx(2)"), QRect(503, 220, 230, 217));
    previewGroup_->setFont(systemFont());
    // The canvas is a sibling of the group box, not its child, so it has to be created after the
    // box to lie on top of it. For the same reason placeLocked must move the two by the same
    // distance.
    pCanvas_ = namedAt(new QLabel(this), QStringLiteral("PCanvas"), QRect(510, 241, 215, 185));
    pCanvas_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Reached by Tab, the preview opens its enlargement with Return or Space.
    pCanvas_->setFocusPolicy(Qt::TabFocus);
    pCanvas_->installEventFilter(this);
    // The position in this table becomes the index in navigationButtons_. placeLocked keeps its
    // own copy of the left edges in the same order, so a button that is moved, added or swapped
    // here has to be changed there too.
    const struct {
        const char* name;
        NavigationIcon icon;
        int left;
        void (ProductEditor::*action)();
    } navigation[] = {
        {"DeleteBevelButton", NavigationIcon::Delete, 507, &ProductEditor::bevelDelete},
        {"DownBevelButton", NavigationIcon::Down, 554, &ProductEditor::bevelDown},
        {"LeftBevelButton", NavigationIcon::Left, 604, &ProductEditor::bevelLeft},
        {"RightBevelButton", NavigationIcon::Right, 652, &ProductEditor::bevelRight},
        {"UpBevelButton", NavigationIcon::Up, 697, &ProductEditor::bevelUp},
    };
    for (int i = 0; i < 5; ++i) {
        QToolButton* button = bevel(this, QString::fromLatin1(navigation[i].name), QString(),
                                    QRect(navigation[i].left, 444, 35, 31), systemFont());
        button->setIcon(navigationIcon(navigation[i].icon));
        button->setIconSize(QSize(24, 24));
        connect(button, &QToolButton::clicked, this, navigation[i].action);
        navigationButtons_[i] = button;
    }
}

void ProductEditor::createSaveButtons() {
    saveButton_ = button(this, QStringLiteral("SaveButton1"), QStringLiteral("Save Category"),
                         QRect(597, 539, 126, 26), systemFont());
    QFont bold = systemFont();
    bold.setBold(true);
    saveButton_->setFont(bold);
    connect(saveButton_, &QPushButton::clicked, this, &ProductEditor::saveCategory);
    cancelButton_ = button(this, QStringLiteral("cancelButton1"), QStringLiteral("Cancel"),
                           QRect(509, 539, 67, 26), systemFont());
    connect(cancelButton_, &QPushButton::clicked, this, &ProductEditor::cancelEditing);
}

// The top bar: the page size and the buttons that add or delete products.
void ProductEditor::createTopBar() {
    deleteAllButton_ = button(this, QStringLiteral("DeleteAllButton"), QStringLiteral("Delete All"),
                              QRect(640, 4, 93, 22), systemFont());
    connect(deleteAllButton_, &QPushButton::clicked, this, &ProductEditor::deleteAll);
    addTextButton_ =
        button(this, QStringLiteral("AddTextButton"), QStringLiteral("Add New Product"),
               QRect(492, 4, 136, 22), systemFont());
    connect(addTextButton_, &QPushButton::clicked, this, &ProductEditor::showAddProduct);
    label(this, QStringLiteral("StaticTextx(0)"),
          QStringLiteral("Number of Products Per Index Page:"), QRect(17, 7, 245, 20),
          systemFont());
    spanPop_ = namedAt(new QComboBox(this), QStringLiteral("fSpanPop"), QRect(265, 5, 80, 24));
    spanPop_->setFont(systemFont());
    spanPop_->addItems({"5", "10", "15", "20", "25", "30"});
    // Preselects "10" until openWindow applies the stored page size.
    spanPop_->setCurrentIndex(1);
    // Lets eventFilter store the choice in the settings when the box loses the focus.
    spanPop_->installEventFilter(this);
}

void ProductEditor::createDescriptionPage(QWidget* page) {
    // Takes coordinates of the whole window, like the other create methods, and converts the
    // corner with onPage; width and height pass through unchanged.
    const auto at = [this](int x, int y, int w, int h) { return QRect(onPage(x, y), QSize(w, h)); };
    label(page, QStringLiteral("StaticTextx(1)"),
          QStringLiteral("Image File Name (change at your risk):"), at(29, 261, 214, 16),
          smallFont());
    nameField_ = field(page, QStringLiteral("NameField"), at(247, 259, 145, 20));
    sDescField_ = field(page, QStringLiteral("SDescField"), at(146, 287, 290, 20));
    sDescField_->installEventFilter(this);
    descField_ = namedAt(new ui::widgets::EditSelectAllArea(page), QStringLiteral("descField"),
                         at(27, 341, 441, 135));
    descField_->setFont(smallFont());
    // Tab moves on to the next control instead of typing a tab character. Without it, the chain
    // built in setupTabOrder would stop at this field.
    descField_->setTabChangesFocus(true);
    descField_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    descField_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    changeButton_ = button(page, QStringLiteral("ChangeButton"), QStringLiteral("Change"),
                           at(400, 259, 69, 20), smallFont());
    connect(changeButton_, &QPushButton::clicked, this, &ProductEditor::renameProduct);
    // The facts of the picture shown, each with its label.
    const struct {
        const char* label;
        const char* caption;
        QRect labelPlace;
        const char* name;
        QRect place;
        int points;
        QLabel** fact;
    } facts[] = {
        {"StaticTextx(5)", "Path:", at(28, 505, 40, 15), "PathText", at(69, 506, 400, 14), 9,
         &pathText_},
        {"StaticTextx(6)", "Height:", at(28, 523, 40, 17), "HeightText", at(69, 524, 100, 14), 10,
         &heightText_},
        {"StaticTextx(7)", "Width:", at(29, 545, 40, 15), "WidthText", at(70, 546, 100, 14), 10,
         &widthText_},
        {"StaticTextx(8)", "Size:", at(29, 483, 40, 15), "SizeText", at(70, 484, 100, 14), 10,
         &sizeText_},
    };
    // The caption label is not kept. The value label starts empty and is stored through `fact` in
    // the member the row points to, where getInfo and showCurrentWithoutPicture reach it later.
    for (const auto& fact : facts) {
        label(page, QString::fromLatin1(fact.label), QString::fromLatin1(fact.caption),
              fact.labelPlace, smallFont(10));
        *fact.fact = label(page, QString::fromLatin1(fact.name), QString(), fact.place,
                           smallFont(fact.points));
    }
    label(page, QStringLiteral("StaticTextx(2)"), QStringLiteral("Short Description:"),
          at(29, 287, 115, 19), smallFont());
    label(page, QStringLiteral("StaticTextx(3)"), QStringLiteral("Long Description:"),
          at(29, 318, 115, 20), smallFont());
    QLabel* note = label(page, QStringLiteral("StaticTextx(4)"),
                         QStringLiteral("The short description shows on the order pages and "
                                        "as the product description in the shopping cart"),
                         at(149, 311, 319, 28), systemFont(9));
    note->setWordWrap(true);

    imageButton_ = button(page, QStringLiteral("PushButton1"),
                          QStringLiteral("Select a Different Image for This Product"),
                          at(186, 480, 280, 22), smallFont());
    connect(imageButton_, &QPushButton::clicked, this, &ProductEditor::changeImage);
    rotationGroup_ = namedAt(new QGroupBox(QStringLiteral("Image Rotation"), page),
                             QStringLiteral("GroupBox1"), at(185, 520, 281, 44));
    rotationGroup_->setFont(smallFont());
    label(page, QStringLiteral("StaticText1"), QStringLiteral("degrees"), at(381, 542, 64, 16),
          smallFont());
    const int lefts[] = {217, 259, 301, 343};
    const char* const captions[] = {"0", "90", "180", "270"};
    for (int i = 0; i < 4; ++i) {
        QToolButton* button =
            bevel(page, QString::fromLatin1(kRotationButtonNames[i]),
                  QString::fromLatin1(captions[i]), at(lefts[i], 540, 34, 20), systemFont(12));
        // The buttons are checkable but belong to no exclusive group, so Qt does not release the
        // others when one is pressed. pressRotationButton does that, and turnPreview counts on the
        // click having already flipped the button before its handler runs.
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, [this, i] { turnPreview(i); });
        rotationButtons_[i] = button;
    }
    exifButton_ = button(page, QStringLiteral("EXIFButton"), QStringLiteral("..."),
                         at(440, 288, 30, 20), systemFont());
    exifButton_->setToolTip(QStringLiteral("Advanced editing options of your watermark text"));
    connect(exifButton_, &QPushButton::clicked, this, &ProductEditor::EXIFButton_Action);
}

void ProductEditor::createCommonPage(QWidget* page, int pageIndex) {
    const auto at = [this](int x, int y, int w, int h) { return QRect(onPage(x, y), QSize(w, h)); };
    // pageIndex runs from 1 to 3, so page 2 starts at option 10 and its Remove All and Check All
    // buttons reach options 10 to 19.
    const int first = (pageIndex - 1) * 10;
    // Labels by page: title (or none), "Type", "Cost", note.
    const struct {
        int title, type, cost, note;
        int titleTop, typeLeft, noteLeft, noteTop;
        const char* shipping;
        int removeButton, checkButton;
    } labels[] = {
        {-1, 9, 10, 12, 0, 70, 44, 552, "StaticText3", 2, 1},
        {13, 14, 15, 17, 261, 70, 49, 552, "StaticText4", 4, 3},
        {18, 19, 20, 22, 259, 68, 49, 552, "StaticText9", 6, 5},
    };
    const auto& row = labels[pageIndex - 1];
    // The first page has no title and carries the Give All button in its place. giveAllButton_ is
    // therefore set by the call for page 1, which must have run before setupTabOrder and
    // updateProductControls use the pointer.
    if (row.title >= 0) {
        label(page, indexedName("StaticTextx", row.title), QStringLiteral("Common Cost Options"),
              at(37, row.titleTop, 180, 19), systemFont(12));
    } else {
        giveAllButton_ = button(page, QStringLiteral("GiveAllButton"),
                                QStringLiteral("Give All Products Current Selected Options"),
                                at(23, 261, 270, 22), smallFont());
        giveAllButton_->setToolTip(
            QStringLiteral("Give all of the images the selected options (pick the ones that you "
                           "want and then give all the rest the same options)"));
        connect(giveAllButton_, &QPushButton::clicked, this, &ProductEditor::giveAll);
    }
    QToolButton* remove =
        bevel(page, QStringLiteral("BevelButton") + QString::number(row.removeButton),
              QStringLiteral("Remove All"), at(314, 262, 72, 20), smallFont());
    connect(remove, &QToolButton::clicked, this, [this, first] { setPageBoxes(first, false); });
    QToolButton* check =
        bevel(page, QStringLiteral("BevelButton") + QString::number(row.checkButton),
              QStringLiteral("Check All"), at(394, 262, 72, 20), smallFont());
    connect(check, &QToolButton::clicked, this, [this, first] { setPageBoxes(first, true); });
    pageButtons_[pageIndex - 1] = {remove, check};
    label(page, indexedName("StaticTextx", row.type), QStringLiteral("Type"),
          at(row.typeLeft, 290, 80, 18), smallFont());
    label(page, indexedName("StaticTextx", row.cost), QStringLiteral("Cost"), at(332, 290, 45, 18),
          smallFont());
    QLabel* shipping = label(page, QString::fromLatin1(row.shipping), QStringLiteral("Shipping"),
                             at(412, 290, 65, 18), smallFont());
    shipping->hide();
    // Entries 0 to 2 are the headings of the common pages, and entry 3 is set by
    // createIndividualPage. showShippingColumns treats the last one separately.
    shippingHeads_[pageIndex - 1] = shipping;
    label(page, indexedName("StaticTextx", row.note),
          QStringLiteral("These cost options are shared by all products (check the box to "
                         "the left to use)"),
          at(row.noteLeft, row.noteTop, 428, 16), smallFont(11));
}

void ProductEditor::createIndividualPage(QWidget* page) {
    const auto at = [this](int x, int y, int w, int h) { return QRect(onPage(x, y), QSize(w, h)); };
    for (int k = 0; k < kIndividualOptionCount; ++k) {
        const int top = 291 + 25 * k;
        iOptionField_[k] = field(page, indexedName("iOptionField", k), at(58, top, 250, 20));
        iCostField_[k] = numberField(page, indexedName("iCostField", k), at(337, top, 50, 20));
        iCostField_[k]->setText(QStringLiteral("0"));
        iShipField_[k] = numberField(page, indexedName("ishipField", k), at(417, top, 50, 20));
        iShipField_[k]->setText(QStringLiteral("0"));
        iShipField_[k]->hide();
    }
    for (int k = 0; k < kIndividualOptionCount; ++k) {
        iOptionBox_[k] = namedAt(new QCheckBox(page), indexedName("iOptionBox", k),
                                 at(28, 291 + 25 * k, 20, 20));
    }
    label(page, QStringLiteral("StaticTextx(24)"), QStringLiteral("Type"), at(58, 275, 80, 16),
          smallFont());
    label(page, QStringLiteral("StaticTextx(25)"), QStringLiteral("Cost"), at(337, 275, 45, 16),
          smallFont());
    shippingHeads_[3] = label(page, QStringLiteral("StaticText17"), QStringLiteral("Shipping"),
                              at(417, 275, 65, 16), smallFont());
    shippingHeads_[3]->hide();
    label(page, QStringLiteral("StaticTextx(23)"),
          QStringLiteral("The Below Options Are Unique To This Product (check the box to the "
                         "left to use)"),
          at(28, 256, 439, 17), systemFont(11));
}

void ProductEditor::setupBindings() {
    // A common option's cost and shipping cost can be edited only while the
    // option is checked, whoever checks it.
    for (int k = 0; k < kCommonOptionCount; ++k) {
        QLineEdit* cost = costField_[k];
        QLineEdit* ship = shipField_[k];
        const auto follow = [cost, ship](bool checked) {
            cost->setEnabled(checked);
            ship->setEnabled(checked);
        };
        // toggled also fires when code changes the box, so the checks set by recosts and
        // setPageBoxes enable or disable the two fields without further calls.
        connect(optionBox_[k], &QCheckBox::toggled, this, follow);
        // toggled is emitted on a change only, so the state the box starts with has to be applied
        // once by hand.
        follow(optionBox_[k]->isChecked());
    }
}

void ProductEditor::openWindow() {
    resize(kDesignSize);
    placeOnScreen();
    setAcceptDrops(true);
    showShippingColumns(true);
    // Names and costs of the common options are loaded once for the window, not for each product.
    // When another product is shown, recosts changes only which of them are checked.
    const CommonOptionTable options = commonOptionsFrom(project_.settings);
    for (int k = 0; k < kCommonOptionCount; ++k) {
        optionField_[k]->setText(options[k].name);
        costField_[k]->setText(options[k].cost);
        shipField_[k]->setText(options[k].ship);
    }
    const int item =
        spanPop_->findText(project_.settings.get(keys::prefs::spanpop), Qt::MatchFixedString);
    // A stored "20" selects index 3. A stored value that is not in the list, such as "12", makes
    // findText return -1, and the last entry, "30", is selected instead.
    spanPop_->setCurrentIndex(item >= 0 ? item : spanPop_->count() - 1);
}

// Shows or hides the shipping headings and fields as the project's setting says. With
// includeIndividual false the Individual page stays as it is: openWindow sets up both kinds of
// page, while changeEvent refreshes the common pages alone.
void ProductEditor::showShippingColumns(bool includeIndividual) {
    const bool visible = project_.settings.get(keys::prefs::indship);
    for (int page = 0; page < 3; ++page)
        shippingHeads_[page]->setVisible(visible);
    for (QLineEdit* field : shipField_)
        field->setVisible(visible);
    if (!includeIndividual)
        return;
    shippingHeads_[3]->setVisible(visible);
    for (QLineEdit* field : iShipField_)
        field->setVisible(visible);
}

// Runs at each resize and computes every position from the design coordinates, so rounding or
// repeated moves cannot add up. At 850 by 600 the shift is 100 and 20, and the Save button goes
// from (597, 539) to (697, 559). At the minimum size of 705 by 540 the shift is negative, -45 and
// -40.
void ProductEditor::placeLocked() {
    // Controls locked to the right and bottom edges keep their distance to
    // them; the tab panel keeps its distance to the bottom.
    const int dx = width() - kDesignSize.width();
    const int dy = height() - kDesignSize.height();
    tabs_->move(13, 224 + dy);
    previewGroup_->move(503 + dx, 220 + dy);
    pCanvas_->move(510 + dx, 241 + dy);
    const int lefts[] = {507, 554, 604, 652, 697};
    for (int i = 0; i < 5; ++i)
        navigationButtons_[i]->move(lefts[i] + dx, 444 + dy);
    cancelButton_->move(509 + dx, 539 + dy);
    saveButton_->move(597 + dx, 539 + dy);
}

void ProductEditor::placeOnScreen() {
    // At the project window's top-left corner, as far as the available
    // screen allows: the title bar must never end up above the screen.
    const QWidget* reference = projectWindow_ ? projectWindow_.data() : this;
    // The project window may be null, and then the editor is placed relative to its own position.
    // With no screen to fit into, the window stays where it is.
    const QScreen* screen = reference->screen();
    if (!screen)
        return;
    ui::widgets::placeFrameInside(*this, reference->frameGeometry().topLeft(),
                                  screen->availableGeometry(), projectWindow_.data());
}

void ProductEditor::setupTabOrder() {
    // Reading order: the top bar, the list, the page in front row by row,
    // then the preview, the buttons under it and Cancel and Save. Controls
    // of the pages behind are passed over while hidden.
    QList<QWidget*> chain{spanPop_,    addTextButton_, deleteAllButton_, orderBox_,
                          tabs_,       nameField_,     changeButton_,    sDescField_,
                          exifButton_, descField_,     imageButton_};
    for (QToolButton* button : rotationButtons_)
        chain << button;
    for (int page = 1; page <= 3; ++page) {
        if (page == 1)
            chain << giveAllButton_;
        for (QToolButton* button : pageButtons_[page - 1])
            chain << button;
        for (int k = (page - 1) * 10; k < page * 10; ++k)
            chain << optionBox_[k] << optionField_[k] << costField_[k] << shipField_[k];
    }
    for (int k = 0; k < kIndividualOptionCount; ++k)
        chain << iOptionBox_[k] << iOptionField_[k] << iCostField_[k] << iShipField_[k];
    chain << pCanvas_;
    for (QToolButton* button : navigationButtons_)
        chain << button;
    chain << cancelButton_ << saveButton_;
    // setTabOrder places its second widget right after its first, so the pairs have to be linked
    // from the front of the chain to the back. Linking them in another order would pull apart
    // pairs already joined.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

// The path label serves as input here: getInfo puts the file of the shown picture into it, and
// showCurrentWithoutPicture empties it. The returned text goes into the field alone; arrays_
// receives it when the product is next stored.
void ProductEditor::EXIFButton_Action() {
    // The tags in the short description are filled in per picture when the
    // pages are written; the editor lists the metadata of the picture shown.
    sDescField_->setText(ui::watermark::editWithTags(project_.settings, sDescField_->text(),
                                                     pathText_->text(), this, tagEditorRun_));
}

void ProductEditor::updateProductControls() {
    // Without a product shown, typing into its fields would go nowhere.
    // The common options stay: their names and costs belong to the site,
    // and the checked ones are given to products loaded from a folder.
    const bool enabled = showsProduct();
    // Give All is switched off along with the product's own fields. Save, Cancel, Add New Product
    // and Delete All are not in the list and stay usable when no product is shown, as in a
    // category that has just been emptied.
    QList<QWidget*> controls{nameField_, changeButton_, sDescField_,   exifButton_,
                             descField_, imageButton_,  giveAllButton_};
    for (QToolButton* button : rotationButtons_)
        controls << button;
    for (QToolButton* button : navigationButtons_)
        controls << button;
    for (int k = 0; k < kIndividualOptionCount; ++k)
        controls << iOptionBox_[k] << iOptionField_[k] << iCostField_[k] << iShipField_[k];
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

QString ProductEditor::titleFor(const QString& categoryName) {
    return QStringLiteral("Edit Category: ") + categoryName;
}

// ---------------------------------------------------------------------------
// Opening

void ProductEditor::openCategory(const std::shared_ptr<Roll>& roll) {
    if (!roll)
        return;
    // Kept for saveCategory, which passes it on as the roll the edits belong to. openNewCategory
    // leaves it null.
    opened_ = roll;
    header_ = merxly::model::editor::openCategory(project_.settings, *roll, arrays_);
    setWindowTitle(titleFor(header_.name));
    // Until showProduct runs, the fields may still hold values from a category edited before. With
    // showing_ false, showsProduct() fails, and neither storeShown nor pending can carry those
    // values into the new arrays_.
    showing_ = false;
    lb_ = 0;
    rebuildList();
    if (arrays_.isEmpty())
        clearShown();
    else
        showProduct(0);
    // Taken after the first product is in the fields, because pending() reads that product back
    // from them. A snapshot made earlier would hold the stored form, and any difference in how a
    // field returns its text would look like an edit.
    openedAs_ = pending();
    show();
    // Shown, the window may know its frame now.
    placeOnScreen();
    raise();
}

void ProductEditor::openNewCategory(const ui::project::NewCategoryRequest& request) {
    opened_.reset();
    // kNoFolder is the marker for "no source folder". It becomes an empty string here, and the
    // test at the end then decides between opening the add dialog and loading the folder.
    const QString folder = request.source == kNoFolder ? QString() : request.source;
    header_ = merxly::model::editor::openNewCategory(project_.settings, request.name,
                                                     request.description, folder, arrays_);
    setWindowTitle(titleFor(header_.name));
    // Both choices go through the settings because loadFolder reads them from there. They must be
    // set before it is called, and they also hold for folders dropped on the window later.
    project_.settings.set(keys::prefs::fileBox, request.fileNameAsShortDescription);
    project_.settings.set(keys::prefs::filebox1, request.fileNameAsLongDescription);
    showing_ = false;
    lb_ = 0;
    rebuildList();
    clearShown();
    // The products a folder brings are the first edit of a new category.
    openedAs_ = pending();
    show();
    // Shown, the window may know its frame now.
    placeOnScreen();
    raise();
    if (folder.isEmpty())
        showAddProduct();
    else
        loadFolder(folder);
}

void ProductEditor::loadFolder(const QString& folder) {
    // Loading changes arrays_, so the shown product is checked and stored first. If it is refused,
    // nothing is loaded.
    if (!leaveShown())
        return;
    FolderLoadOptions options;
    // The common options checked at this moment are passed to the load for the products it brings.
    // The argument false leaves the texts in the cost fields alone, since only the checks are
    // wanted here.
    options.optionFlags = encodeCommonFlags(checkedCommonOptions(false));
    options.nameInShortDescription = project_.settings.get(keys::prefs::fileBox);
    options.nameInLongDescription = project_.settings.get(keys::prefs::filebox1);
    const FolderLoadResult result =
        merxly::model::editor::loadFolder(folder, arrays_, options, platform::noProgress());
    // The list always shows what the arrays hold, whatever the load did.
    rebuildList();
    if (arrays_.isEmpty()) {
        clearShown();
        return;
    }
    // The load decides whether to jump to the first product. If it does not, a product that is
    // still shown keeps its fields and needs only its row selected again, as rebuildList dropped
    // the selection. With nothing shown before, the first product is displayed.
    if (result.showProducts)
        showProduct(0);
    else if (showsProduct())
        selectCurrentRow();
    else
        showProduct(0);
}

// Appends a product and shows it. False means that the shown product could not be left, because of
// a missing cost or a refused value, and that nothing was added; the user has already seen the
// message.
bool ProductEditor::addProduct(const Product& product) {
    if (!leaveShown())
        return false;
    // A single row with an empty name is not kept beside the new product: the arrays are reset as
    // in deleteAll before the append. The size is tested first, so first() is never asked of an
    // empty list.
    if (arrays_.size() == 1 && arrays_.contents().first().isEmpty())
        arrays_.ArrayReDim();
    arrays_.append(product);
    rebuildList();
    showProduct(arrays_.size() - 1);
    return true;
}

// ---------------------------------------------------------------------------
// The list and the product shown

bool ProductEditor::showsProduct() const {
    // Both parts are needed. showing_ says that the fields stand for a product, and the range test
    // covers arrays_ having become shorter while lb_ kept its old value. Code that reads
    // arrays_.at(lb_) or stores the fields relies on this check.
    return showing_ && lb_ >= 0 && lb_ < arrays_.size();
}

// Refilling the list changes its selection, and selecting_ keeps selectionChanged from reacting
// halfway through. Afterwards no row is selected, so a caller has to follow with selectCurrentRow
// or showProduct, or with clearShown when nothing is left to show.
void ProductEditor::rebuildList() {
    selecting_ = true;
    orderBox_->setRows(arrays_);
    selecting_ = false;
}

void ProductEditor::selectCurrentRow() {
    selecting_ = true;
    // An index past the last row becomes -1, which clears the selection.
    orderBox_->selectRow(lb_ < orderBox_->rowCount() ? lb_ : -1);
    selecting_ = false;
}

// Loads the product at `index` into the fields, the preview and the option boxes. What the fields
// held is overwritten without being stored, so callers that move away from a product must run
// leaveShown or storeShown first. An index outside the arrays clears the display instead.
void ProductEditor::showProduct(int index) {
    // Moving to another product is no edit: the fields of the product
    // shown are compared as they show it, not as the category stores it.
    const bool unchanged = openedAs_ && !hasChanges();
    if (index < 0 || index >= arrays_.size()) {
        clearShown();
        return;
    }
    lb_ = index;
    showing_ = true;
    // Must come before getInfo, which gives the focus to a description field: Qt does not focus a
    // disabled widget, and after clearShown those fields are disabled.
    updateProductControls();
    selectCurrentRow();
    getInfo();
    recosts(lb_);
    // When nothing had been edited, the snapshot is renewed with the new product in the fields, so
    // looking through the products does not make Cancel ask. When there were edits, the old
    // snapshot stays and they still count.
    if (unchanged)
        openedAs_ = pending();
}

// Ends the display of a product. With showing_ false first, the emptied fields cannot be mistaken
// for edits of the product at lb_. The boxes of the common options are left as they are.
void ProductEditor::clearShown() {
    showing_ = false;
    descField_->clear();
    sDescField_->clear();
    nameField_->clear();
    setCanvasPicture({});
    updateProductControls();
}

void ProductEditor::setCanvasPicture(const QImage& picture) {
    if (picture.isNull()) {
        pCanvas_->clear();
        return;
    }
    // The label takes the size of the picture, so its clickable area is the picture itself. A null
    // picture clears the label but leaves its size, and placeLocked only ever moves it.
    pCanvas_->resize(picture.size());
    pCanvas_->setPixmap(QPixmap::fromImage(picture));
}

void ProductEditor::showCurrentWithoutPicture(const Product& product) {
    setCanvasPicture({});
    ui::widgets::EditSelectAllArea::showStored(descField_, product.desc);
    sDescField_->setText(product.sdesc);
    nameField_->setText(product.contents);
    // The file facts and the rotation belong to this product, not to the
    // one shown before it.
    for (QLabel* fact : {pathText_, sizeText_, heightText_, widthText_})
        fact->clear();
    // No picture is drawn here, because holdPic_ may still hold the preview of an earlier product.
    setRotation2(lb_, false);
    sDescField_->setFocus();
}

void ProductEditor::getInfo() {
    if (!showsProduct()) {
        platform::showMessage(QStringLiteral("An error occured GetInfo"));
        return;
    }
    const Product product = arrays_.at(lb_);
    // A product without a picture is an ordinary case and passes without a message. A path that
    // names no file, or a file that cannot be read as an image, is reported. In each case the
    // texts of the product are still shown.
    if (!hasPicture(product)) {
        showCurrentWithoutPicture(product);
        return;
    }
    const QFileInfo file(product.paths);
    if (!file.isFile()) {
        platform::showMessage(QStringLiteral("An error occured GetInfo"));
        showCurrentWithoutPicture(product);
        return;
    }
    const QImage picture = readUpright(product.paths);
    if (picture.isNull()) {
        platform::showMessage(QStringLiteral("Not a Valid BackGround image file"));
        showCurrentWithoutPicture(product);
        return;
    }
    const int target = model::editor::PreviewTransforms::targetHeight(
        project_.settings.get(keys::prefs::ThumbField));
    // holdPic_ is the preview before any turn by the rotation buttons, and each turn starts from
    // it again. Turns therefore do not add up: pressing 90 and then 180 shows a half turn, not 270
    // degrees.
    holdPic_ = model::editor::PreviewTransforms::scaledPreview(picture, target);
    setCanvasPicture(holdPic_);
    ui::widgets::EditSelectAllArea::showStored(descField_, product.desc);
    sDescField_->setText(product.sdesc);
    nameField_->setText(product.contents);
    heightText_->setText(QString::number(holdPic_.height()) + QStringLiteral(" pixels"));
    widthText_->setText(QString::number(holdPic_.width()) + QStringLiteral(" pixels"));
    pathText_->setText(product.paths);
    sizeText_->setText(model::editor::PreviewTransforms::sizeText(file.size()));
    descField_->setFocus();
    // Comes last because it replaces the unturned preview set above with one turned as the
    // product's stored rotation says.
    setRotation2(lb_, true);
}

// Sets the option boxes and the individual option fields from a stored product. The names and
// costs of the common options are shared and stay untouched; checking or clearing a box enables or
// disables its cost through the binding from setupBindings.
void ProductEditor::recosts(int index) {
    if (index < 0 || index >= arrays_.size()) {
        for (QCheckBox* box : optionBox_)
            box->setChecked(false);
        platform::showMessage(
            QStringLiteral("Error in recosts (re-assigning the costs to products)"));
        return;
    }
    const ProductOptions options = optionsOf(arrays_.at(index));
    for (int k = 0; k < kCommonOptionCount; ++k)
        optionBox_[k]->setChecked(options.common[k]);
    for (int k = 0; k < kIndividualOptionCount; ++k) {
        iOptionBox_[k]->setChecked(options.individualOn[k]);
        iOptionField_[k]->setText(options.names[k]);
        iCostField_[k]->setText(options.costs[k]);
        iShipField_[k]->setText(options.ships[k]);
    }
}

// Returns which common options are checked. With trimCosts it also tidies the cost fields of the
// checked ones, so " 5.00 " becomes "5.00". A text that is already trimmed is not set again, which
// keeps the cursor and the undo history of that field.
CommonFlags ProductEditor::checkedCommonOptions(bool trimCosts) {
    CommonFlags common{};
    for (int k = 0; k < kCommonOptionCount; ++k) {
        common[k] = optionBox_[k]->isChecked();
        if (common[k] && trimCosts && costField_[k]->text() != costField_[k]->text().trimmed())
            costField_[k]->setText(costField_[k]->text().trimmed());
    }
    return common;
}

Product ProductEditor::productFromFields() const {
    // Starts from the stored product so that values without an input here survive, the image path
    // above all. The name field is left out on purpose: a typed name takes effect through
    // renameProduct only. showsProduct() must hold, or lb_ does not name a product.
    Product product = arrays_.at(lb_);
    CommonFlags common{};
    for (int k = 0; k < kCommonOptionCount; ++k)
        common[k] = optionBox_[k]->isChecked();
    IndividualFlags individual{};
    IndividualFields names, costs, ships;
    for (int k = 0; k < kIndividualOptionCount; ++k) {
        individual[k] = iOptionBox_[k]->isChecked();
        names[k] = iOptionField_[k]->text();
        costs[k] = iCostField_[k]->text();
        ships[k] = iShipField_[k]->text();
    }
    product.options = encodeOptionFlags(common, individual);
    product.sdesc = sDescField_->text();
    product.desc = ui::widgets::EditSelectAllArea::stored(descField_);
    product.individualText = joinIndividualFields(names);
    product.individualCostText = joinIndividualFields(costs);
    product.individualShipText = joinIndividualFields(ships);
    product.rotation = rotationFromButtons();
    return product;
}

// Writes the fields into arrays_ without any check; leaveShown is the variant that checks first.
// Names and costs of the common options are not part of a product, so they stay in their fields
// until pending() collects them.
void ProductEditor::storeShown() {
    if (!showsProduct())
        return;
    checkedCommonOptions(true);
    arrays_.replace(lb_, productFromFields());
}

// The gate for every action that moves away from the shown product. False means a message has been
// given and the caller must change nothing. True means the fields are stored in arrays_, or that
// there was no product to store.
bool ProductEditor::leaveShown() {
    if (!showsProduct())
        return true;
    if (checkCosts() || refusesProjectTags(productFromFields()))
        return false;
    storeShown();
    return true;
}

// A value holding one of the project file's own tags would lose products
// at the next save and load: it is refused here, naming the product and
// the field.
bool ProductEditor::refusesProjectTags(const Product& product) {
    const std::optional<model::BreakingValue> breaking =
        model::breakingValueOf(product, header_.name);
    if (!breaking)
        return false;
    platform::showMessage(
        model::breakingValueMessage(*breaking, QStringLiteral("The product was not stored")));
    return true;
}

// True means that a cost is missing and the caller has to stop. The common options are searched
// first, and the search ends at the first gap. For k = 12 the message says "Option 13", the second
// common page comes to the front and its field gets the focus; the page is switched first so that
// the field is visible by then.
bool ProductEditor::checkCosts() {
    const QString heading = QStringLiteral("Please enter a Cost for all the options\r");
    for (int k = 0; k < kCommonOptionCount; ++k) {
        if (optionBox_[k]->isChecked() && !hasCost(costField_[k]->text())) {
            platform::showMessage(heading + QStringLiteral("Option ") + QString::number(k + 1) +
                                  QStringLiteral(" is missing a cost"));
            tabs_->setCurrentIndex(int(Page::Common) + k / 10);
            costField_[k]->setFocus();
            return true;
        }
    }
    for (int k = 0; k < kIndividualOptionCount; ++k) {
        if (iOptionBox_[k]->isChecked() && !hasCost(iCostField_[k]->text())) {
            platform::showMessage(heading + QStringLiteral("Individual Option ") +
                                  QString::number(k + 1) + QStringLiteral(" is missing a cost"));
            tabs_->setCurrentIndex(int(Page::Individual));
            iCostField_[k]->setFocus();
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Rotation and preview

int ProductEditor::rotationButtonIndex() const {
    // Returns the lowest pressed button, or -1 when none is pressed. The callers treat -1 as no
    // rotation.
    for (int i = 0; i < 4; ++i) {
        if (rotationButtons_[i]->isChecked())
            return i;
    }
    return -1;
}

QString ProductEditor::rotationFromButtons() const {
    const int button = rotationButtonIndex();
    return button < 0 ? QStringLiteral("0")
                      : model::editor::PreviewTransforms::codeOf(kButtonRotations[button]);
}

// With releaseOthers false, buttons that are already pressed stay so. setRotation2 uses that for
// an unknown rotation, and since rotationButtonIndex takes the lowest pressed button, button 0
// still wins.
void ProductEditor::pressRotationButton(int button, bool releaseOthers) {
    for (int i = 0; i < 4; ++i) {
        if (i == button)
            rotationButtons_[i]->setChecked(true);
        else if (releaseOthers)
            rotationButtons_[i]->setChecked(false);
    }
}

void ProductEditor::setRotation2(int index, bool withPicture) {
    if (index < 0 || index >= arrays_.size())
        return;
    const auto rotation = model::editor::PreviewTransforms::rotationOf(arrays_.at(index).rotation);
    // A rotation code that is not recognised leaves the preview unturned and presses the button
    // for 0 degrees.
    if (rotation == model::editor::PreviewTransforms::Rotation::Unknown) {
        pressRotationButton(0, false);
        return;
    }
    if (withPicture) {
        const int target = model::editor::PreviewTransforms::targetHeight(
            project_.settings.get(keys::prefs::ThumbField));
        const QImage turned =
            model::editor::PreviewTransforms::turnedPreview(holdPic_, rotation, target);
        // A null result is reported and then also clears the canvas, as setCanvasPicture takes a
        // null picture to mean none.
        if (turned.isNull())
            platform::showMessage(QStringLiteral("An error occured GetInfo"));
        setCanvasPicture(turned);
    }
    pressRotationButton(int(rotation), true);
}

void ProductEditor::turnPreview(int button) {
    // Without a picture there is nothing to turn, and the click only changes which button is
    // pressed.
    if (!pCanvas_->pixmap().isNull()) {
        const int target = model::editor::PreviewTransforms::targetHeight(
            project_.settings.get(keys::prefs::ThumbField));
        const QImage turned = model::editor::PreviewTransforms::turnedPreview(
            holdPic_, kButtonRotations[button], target);
        if (turned.isNull()) {
            platform::showMessage(QStringLiteral("An error occured GetInfo"));
            // The click flipped this button before the handler ran, so flipping it again restores
            // the earlier state. The other buttons have not been touched yet, and the rotation
            // stays what it was.
            rotationButtons_[button]->setChecked(!rotationButtons_[button]->isChecked());
            return;
        }
        setCanvasPicture(turned);
    }
    // Also needed when the pressed button is clicked again: the click released it, and this
    // presses it once more, so a successful turn always ends with exactly one button down.
    pressRotationButton(button, true);
}

void ProductEditor::openEnlargement() {
    if (!showsProduct())
        return;
    const Product product = arrays_.at(lb_);
    if (!hasPicture(product))
        return;
    // Read again from the file, because holdPic_ has been scaled for the preview.
    QImage picture = readUpright(product.paths);
    if (picture.isNull()) {
        platform::showMessage(QStringLiteral("The picture could not be opened:\r") + product.paths);
        return;
    }
    // The enlargement shows the picture as the site will: turned as the
    // buttons say.
    switch (kButtonRotations[std::max(0, rotationButtonIndex())]) {
    case model::editor::PreviewTransforms::Rotation::Clockwise:
        picture = model::editor::PreviewTransforms::turnClockwise(picture);
        break;
    case model::editor::PreviewTransforms::Rotation::Half:
        picture = model::editor::PreviewTransforms::turnHalf(picture);
        break;
    case model::editor::PreviewTransforms::Rotation::CounterClockwise:
        picture = model::editor::PreviewTransforms::turnCounterClockwise(picture);
        break;
    // No turn. The same case serves when no button is pressed, since an index of -1 is raised to 0
    // above.
    default:
        break;
    }
    QScreen* screen = this->screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : picture.width();
    // Measured after the turn, because a quarter turn swaps the sides: a picture of 400 by 300 is
    // 300 by 400 by now. Without a screen, the picture's own width stands in for the screen's.
    const QSize size = model::editor::PreviewTransforms::enlargementSize(
        picture.width(), picture.height(), screenWidth);
    if (size != picture.size())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PreviewWindow::instance()->showPicture(picture, screen);
}

// ---------------------------------------------------------------------------
// List handlers and navigation

bool ProductEditor::rowClicked(int row) {
    // Decides whether a click may select the row, and shows the product itself when it may. False
    // makes the list swallow the click, so the selection stays on a product that cannot be left.
    if (row < 0 || row >= arrays_.size())
        return false;
    if (!leaveShown())
        return false;
    // Storing may have changed the short description, which the list displays, so the rows are
    // filled again before the new one is selected.
    rebuildList();
    showProduct(row);
    return true;
}

void ProductEditor::arrowInList(int step) {
    if (!showsProduct())
        return;
    const int target = lb_ + step;
    // Stops at both ends, unlike the paging buttons. With three products and the last one shown,
    // step +1 gives 3 and nothing happens.
    if (target >= 0 && target < arrays_.size())
        rowClicked(target);
}

void ProductEditor::rowDropped(int from, int dropPlace) {
    // The product shown stays shown, so its edits are stored without the
    // cost check that guards leaving it.
    storeShown();
    // Worked out before the arrays are reordered, while lb_ and `from` still count rows in the
    // same order.
    const bool draggedShown = showsProduct() && from == lb_;
    const std::optional<int> moved = model::editor::ProductRows::dragRow(arrays_, from, dropPlace);
    rebuildList();
    // Nothing moved, but rebuildList has dropped the selection, so it is put back.
    if (!moved) {
        selectCurrentRow();
        return;
    }
    // When the dragged product is the one shown, its fields are already right and only its index
    // and row change. When it is another product, that product is now shown at its new place.
    if (draggedShown) {
        lb_ = *moved;
        selectCurrentRow();
    } else {
        showProduct(*moved);
    }
}

void ProductEditor::selectionChanged() {
    if (selecting_)
        return;
    const int selected = orderBox_->selectedRow();
    // Ties the selection to the product in the fields. If the list ends up with no row or a
    // different row selected, the shown row is selected again. selectCurrentRow sets selecting_
    // meanwhile, so this handler does not call itself in a circle.
    if (selected < 0 || selected >= arrays_.size() || (showsProduct() && selected != lb_))
        selectCurrentRow();
}

void ProductEditor::bevelRight() {
    pageBy(1);
}

void ProductEditor::bevelLeft() {
    pageBy(-1);
}

void ProductEditor::pageBy(int step) {
    if (!showsProduct() || !leaveShown())
        return;
    const int count = arrays_.size();
    // Wraps around at both ends. The remainder of a negative number is negative in C++, hence the
    // added count: with five products, stepping back from 0 gives -1 % 5 = -1, then -1 + 5 = 4,
    // the last product. The count is at least 1, because a product is shown.
    const int next = ((lb_ + step) % count + count) % count;
    rebuildList();
    showProduct(next);
}

void ProductEditor::bevelUp() {
    moveShown(model::editor::ProductRows::moveUp);
}

void ProductEditor::bevelDown() {
    moveShown(model::editor::ProductRows::moveDown);
}

// Shared by the Up and Down buttons, which differ only in the row function they pass. That
// function reorders the arrays and returns the product's new index; without a value, lb_ stays as
// it is.
void ProductEditor::moveShown(std::optional<int> (*move)(ProductArrays&, int)) {
    if (!showsProduct() || !leaveShown())
        return;
    // The fields already show the moved product, stored just now.
    if (const std::optional<int> moved = move(arrays_, lb_))
        lb_ = *moved;
    rebuildList();
    selectCurrentRow();
    recosts(lb_);
}

void ProductEditor::bevelDelete() {
    if (!showsProduct() || !leaveShown())
        return;
    const std::optional<int> next = model::editor::ProductRows::removeRow(arrays_, lb_);
    rebuildList();
    // Without a value, the current row is simply selected again. A negative value means there is
    // no product to show next, so the fields are cleared. Any other value is the index to show.
    if (!next)
        selectCurrentRow();
    else if (*next < 0)
        clearShown();
    else
        showProduct(*next);
}

// ---------------------------------------------------------------------------
// The product's name and image

void ProductEditor::renameProduct() {
    if (!showsProduct()) {
        platform::showMessage(QStringLiteral("Error on newName"));
        return;
    }
    // Read before anything else happens, since showProduct at the end fills the name field from
    // arrays_ again.
    const QString name = nameField_->text();
    if (name.size() > kNameLimit && !arrays_.at(lb_).paths.isEmpty()) {
        platform::showMessage(QStringLiteral("Please use a shorter name"));
        return;
    }
    // Stores what else has been typed for this product. Otherwise the showProduct below would
    // reload the old texts from arrays_ and those edits would be lost.
    storeShown();
    Product product = arrays_.at(lb_);
    product.contents = name;
    arrays_.replace(lb_, product);
    rebuildList();
    showProduct(lb_);
}

void ProductEditor::changeImage() {
    if (!showsProduct()) {
        platform::showMessage(QStringLiteral("Error on Change image"));
        return;
    }
    // The dialog starts beside the product's current image.
    const QString current = arrays_.at(lb_).paths;
    const std::optional<QString> chosen = platform::interaction().chooseOpenFile(
        QStringLiteral("Select a the new image to use for this product"),
        model::FileTypes::dialogFilters(model::FileTypes::longImageList()),
        current.isEmpty() ? QString() : QFileInfo(current).absolutePath());
    // Leaving the dialog without a choice changes nothing, and typed edits stay in the fields.
    if (!chosen)
        return;
    storeShown();
    // The copy has to be made after storeShown. One taken earlier would put the old texts back
    // when it replaces the product.
    Product product = arrays_.at(lb_);
    product.paths = QFileInfo(*chosen).absoluteFilePath();
    arrays_.replace(lb_, product);
    rebuildList();
    showProduct(lb_);
}

// ---------------------------------------------------------------------------
// Options

void ProductEditor::setPageBoxes(int firstOption, bool checked) {
    // Covers the ten options of one page, starting from the index its button was given.
    for (int k = firstOption; k < firstOption + 10; ++k)
        optionBox_[k]->setChecked(checked);
}

void ProductEditor::giveAll() {
    // The cost fields are trimmed here, but missing costs are not asked for; saveCategory and
    // leaveShown check that later.
    const CommonFlags common = checkedCommonOptions(true);
    for (int r = 0; r < arrays_.size(); ++r) {
        Product product = arrays_.at(r);
        // The old flags go in together with the new common ones, because the same value also
        // encodes each product's individual options.
        product.options = replaceCommonFlags(product.options, common);
        arrays_.replace(r, product);
    }
    rebuildList();
    // The shown product is not loaded again, so text typed into its fields but not yet stored
    // remains there. Only its row needs selecting after the refill.
    selectCurrentRow();
    // The list shows nothing of the options, so without a word the only way
    // to see that every product got them is to page through the products.
    const qsizetype count = arrays_.size();
    const QString given =
        count == 1
            ? QStringLiteral("The product now has the options checked here.")
            : QStringLiteral("All %1 products now have the options checked here.").arg(count);
    QToolTip::showText(giveAllButton_->mapToGlobal(giveAllButton_->rect().bottomLeft()), given,
                       giveAllButton_, giveAllButton_->rect());
}

// ---------------------------------------------------------------------------
// Saving, cancelling, clearing

CategorySave ProductEditor::pending() const {
    // Collects everything a save would write. The shown product is taken from the fields and put
    // into the copy only; arrays_ stays as it is, so hasChanges can ask for a snapshot at any time
    // without side effects.
    CategorySave save;
    save.header = header_;
    save.spanpop = spanPop_->currentText();
    for (int k = 0; k < kCommonOptionCount; ++k)
        save.commonOptions[k] = {optionField_[k]->text(), costField_[k]->text(),
                                 shipField_[k]->text()};
    save.products = arrays_;
    if (showsProduct())
        save.products.replace(lb_, productFromFields());
    return save;
}

bool ProductEditor::hasChanges() const {
    // Without an opening snapshot there is nothing to compare, and the answer is no. That is the
    // state before a category is opened and again after clearEditing.
    return openedAs_ && pending() != *openedAs_;
}

void ProductEditor::saveCategory() {
    if (checkCosts())
        return;
    const CategorySave save = pending();
    // Goes through all the products, not just the one shown, because a value can reach arrays_
    // without passing leaveShown: renameProduct stores a new name without this check. One refusal
    // stops the whole save.
    for (int i = 0; i < save.products.size(); ++i)
        if (refusesProjectTags(save.products.at(i)))
            return;
    if (showsProduct())
        checkedCommonOptions(true);
    const SavedCategory saved = merxly::model::editor::saveCategory(project_, opened_, save);
    opened_ = saved.roll;
    // Sent before the window is cleared and closed, so receivers are told of the saved roll while
    // the editor still exists.
    Q_EMIT categorySaved(saved.roll, saved.added);
    clearAndClose();
}

void ProductEditor::cancelEditing() {
    if (widgets::mayDiscardEdits(hasChanges()))
        clearAndClose();
}

void ProductEditor::clearAndClose() {
    // Has to come before close(): it drops the snapshot and sets mayClose_, so closeEvent lets the
    // window go without asking about edits that were just saved or given up.
    clearEditing();
    close();
}

void ProductEditor::clearEditing() {
    // From here on hasChanges() is false, so the emptying below cannot be taken for an edit.
    openedAs_.reset();
    orderBox_->clear();
    setCanvasPicture({});
    descField_->clear();
    sDescField_->clear();
    nameField_->clear();
    showing_ = false;
    finishEditing(project_.settings, arrays_);
    if (addProduct_)
        addProduct_->close();
    mayClose_ = true;
}

void ProductEditor::deleteAll() {
    if (arrays_.isEmpty())
        return;
    // The shown product goes with the rest, so it is neither checked nor stored first. lb_ returns
    // to the start together with the arrays, and clearShown then switches the product controls
    // off.
    lb_ = 0;
    arrays_.ArrayReDim();
    rebuildList();
    clearShown();
}

void ProductEditor::showAddProduct() {
    // Built on first use. Later calls bring the same dialog to the front for as long as it exists.
    if (!addProduct_)
        addProduct_ = new AddProductDialog(this, project_);
    addProduct_->show();
    addProduct_->raise();
    addProduct_->activateWindow();
}

// ---------------------------------------------------------------------------
// Window events

void ProductEditor::closeEvent(QCloseEvent* event) {
    // The close box the window manager draws all the same is Cancel: it
    // asks before edits go, and closes through the same clearing.
    if (!mayClose_ && event->spontaneous()) {
        // An event is spontaneous when it comes from the window system, so a close() called in
        // code skips this question. Ignoring the event keeps the window open with its edits
        // intact.
        if (!widgets::mayDiscardEdits(hasChanges())) {
            event->ignore();
            return;
        }
        clearEditing();
    }
    // clearEditing closes the dialog as well; this covers a close that came from code without
    // passing through it.
    if (addProduct_)
        addProduct_->close();
    QWidget::closeEvent(event);
}

void ProductEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLocked();
    // The first resize event arrives before shown_ is set and must not replace the size the list
    // was created with. After that the list follows the window: at 900 by 700 it becomes 830 by
    // 255.
    if (shown_ && event->oldSize().isValid() && event->oldSize() != event->size())
        orderBox_->resize(width() - 70, height() - 445);
}

void ProductEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        // The window manager tells the frame's size only once the window is
        // up; keep the whole frame on the screen with it.
        QTimer::singleShot(0, this, &ProductEditor::placeOnScreen);
    }
    shown_ = true;
}

void ProductEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The shipping setting may have been changed in another window in the meantime, so the common
    // pages are brought up to date whenever this window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showShippingColumns(false);
}

void ProductEditor::keyPressEvent(QKeyEvent* event) {
    // A close key takes the same way as the Cancel button, including the question about unsaved
    // edits.
    if (widgets::isCloseKey(event)) {
        event->accept();
        cancelEditing();
        return;
    }
    // Arrow keys that no text field took page through or move products.
    const QWidget* focus = focusWidget();
    // Keys that the focused control does not use travel up to this window. A line edit has no use
    // for Up and Down, for instance, and without this test pressing them while typing would
    // reorder the products.
    if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QPlainTextEdit*>(focus) ||
        qobject_cast<const QComboBox*>(focus)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right:
        bevelRight();
        break;
    case Qt::Key_Left:
        bevelLeft();
        break;
    case Qt::Key_Up:
        bevelUp();
        break;
    case Qt::Key_Down:
        bevelDown();
        break;
    // Leaves before the accept below, so keys that are not used here keep their normal handling.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Qt delivers a drop only to a widget that has accepted the drag, so anything whose first item is
// not a local file is turned away here.
void ProductEditor::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void ProductEditor::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    // Drops on the list arrive at the same method through its urlsDropped signal, so both places
    // behave alike.
    urlsDropped(urls);
}

void ProductEditor::urlsDropped(const QList<QUrl>& urls) {
    // Only the first item counts, and only a folder adds products: a single
    // picture has no entries to load.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    const QString path = urls.first().toLocalFile();
    if (QFileInfo(path).isDir())
        loadFolder(path);
}

bool ProductEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == spanPop_ && event->type() == QEvent::FocusOut) {
        // The page size is stored on leaving the box rather than at each change. The event still
        // goes on to the box afterwards.
        project_.settings.set(keys::prefs::spanpop, spanPop_->currentText());
    } else if (watched == sDescField_ && event->type() == QEvent::FocusOut) {
        QString text = sDescField_->text();
        text.remove(u'\r');
        text.remove(u'\n');
        // The text is set again only if a line break was removed, as setText moves the cursor and
        // clears the undo history.
        if (text != sDescField_->text())
            sDescField_->setText(text);
    } else if (watched == pCanvas_) {
        // The press is taken here and goes no further; the enlargement opens on the release.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // The canvas has no focus look of its own: a frame shows it.
            pCanvas_->setFrameStyle(event->type() == QEvent::FocusIn ? QFrame::Box | QFrame::Plain
                                                                     : QFrame::NoFrame);
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                openEnlargement();
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            // Needs no test for a picture, since openEnlargement returns quietly when no product
            // is shown or the product has none.
            openEnlargement();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace merxly::ui::editor
