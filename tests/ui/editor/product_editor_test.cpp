/*
 * Drives the product editor as a user would, by clicking and typing into controls found by name,
 * and compares its products, the project and the settings afterwards. Products live in the
 * editor's own copy: leaving a product stores its fields there, and Save writes the copy to a
 * category while Cancel drops it. Messages, questions and file choosers go through the scripted ui
 * object, so answers must be queued before the click that asks for them. Closed windows delete
 * themselves by posted events, which the tests deliver by hand.
 */
#include "ui/editor/product_editor.h"

#include "settings/keys/application/category.h"
#include "settings/keys/application/desktop.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/settings.h"
#include "support/temp_home.h"
#include "support/test_files.h"
#include "ui/editor/add_product_dialog.h"
#include "ui/editor/order_box.h"
#include "ui/editor/preview_window.h"
#include "ui/watermark/tag_insert_editor.h"
#include "ui/widgets/edit_fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <gtest/gtest.h>

using merxly::model::Product;
using merxly::model::Project;
using merxly::model::Roll;
using merxly::settings::Settings;

namespace merxly::ui::editor {
namespace {

// Builds the stored form of the six individual option values: each one is followed by two
// backquotes, the last one too. A short list is filled up with empty values, so {"Box"} gives
// "Box``" and then five bare separators.
QString sixFields(const QStringList& fields) {
    QString text;
    for (int k = 0; k < 6; ++k)
        text += fields.value(k) + QStringLiteral("``");
    return text;
}

// Every value of a category, for comparing one before and after.
QStringList valuesOf(const Roll& roll) {
    // The size of a list goes in front of its entries, so an entry that moves to the neighbouring
    // list is noticed. {"a"} followed by an empty list gives 1, a, 0, while the reverse gives 0,
    // 1, a; without the sizes both would read the same.
    QStringList values{roll.RollMainName,
                       roll.RollMainDesc,
                       roll.RollMainpath,
                       QString::number(roll.RollStartNumber),
                       roll.RollCreatedSinceChanges ? "changed" : "published",
                       roll.RollLock,
                       roll.RollTemplate,
                       roll.RollPassword};
    for (const QStringList* list :
         {&roll.Rollcontents, &roll.Rolldesc, &roll.RollSDesc, &roll.Rolloptions, &roll.Rollpaths,
          &roll.RollRotation, &roll.RollindividualText, &roll.RollIndividualCostText,
          &roll.RollindividualShipText})
        values << QString::number(list->size()) << *list;
    return values;
}

// A project with two common options, a folder of three pictures (a JPEG
// with a blue top-left quarter and two PNGs, one under a JPEG name) and an
// open editor.
class ProductEditorTest : public test::TempHomeTest {
protected:
    ProductEditorTest() {
        project.settings.set(keys::prefs::ThumbField, QStringLiteral("100"));
        project.settings.set(keys::prefs::spanpop, QStringLiteral("15"));
        project.settings.set(keys::prefs::StartNUmber, 1);
        project.settings.set(keys::shoppingcart::fOptionField[0], QStringLiteral("Frame"));
        project.settings.set(keys::shoppingcart::fCostField[0], QStringLiteral("5"));
        // The second common option gets a name but no cost. Ticking it is how the tests make the
        // editor refuse to leave a product, so a cost added here would break them.
        project.settings.set(keys::shoppingcart::fOptionField[1], QStringLiteral("Matte"));
        QDir(home()).mkpath(QStringLiteral("roses"));
        // One blue corner on red makes the picture's orientation readable from its pixels. The
        // other two pictures are tall and square, so their scaled sizes differ from this one's.
        QImage wide(400, 300, QImage::Format_RGB32);
        wide.fill(Qt::red);
        for (int y = 0; y < 75; ++y) {
            for (int x = 0; x < 100; ++x)
                wide.setPixel(x, y, qRgb(0, 0, 255)); // a blue top-left quarter
        }
        EXPECT_TRUE(wide.save(picture("a.jpg"), "JPG"));
        QImage tall(60, 120, QImage::Format_ARGB32);
        tall.fill(Qt::green);
        EXPECT_TRUE(tall.save(picture("b.png"), "PNG"));
        QImage square(50, 50, QImage::Format_RGB32);
        square.fill(Qt::yellow);
        // The bytes are PNG although the name says JPEG, so this picture loads only when the
        // format is taken from the content and not from the suffix.
        EXPECT_TRUE(square.save(picture("c.jpg"), "PNG"));
    }

    ~ProductEditorTest() override {
        // The pointer is null when the editor has already deleted itself, and deleting null does
        // nothing.
        delete editor.data();
        // The enlargement window is shared by the whole process. Asking for it may create it
        // first, but either way none is left for the next test.
        delete PreviewWindow::instance();
    }

    QString picture(const QString& name) const {
        return QFileInfo(path(QStringLiteral("roses/") + name)).absoluteFilePath();
    }

    // An empty folder argument becomes the source " - ", which the editor takes as a category
    // without a folder; it then opens the add-product window instead of loading pictures. The
    // request goes in directly, without a project window. A loop that calls this again has to
    // delete the previous editor first, as the pointer is simply replaced.
    void openNew(const QString& name = QStringLiteral("Roses"),
                 const QString& folder = QStringLiteral("roses")) {
        editor = new ProductEditor(project);
        ui::project::NewCategoryRequest request;
        request.name = name;
        request.description = QStringLiteral("Red ones");
        request.source = folder.isEmpty() ? QStringLiteral(" - ") : path(folder);
        editor->openNewCategory(request);
    }

    void openExisting(const std::shared_ptr<Roll>& roll) {
        editor = new ProductEditor(project);
        editor->openCategory(roll);
    }

    // Searches the whole tree below the editor, pages that are not showing included. A missing
    // control is reported by name, but the test carries on with null.
    template <typename T = QWidget> T* child(const QString& name) const {
        T* found = editor->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    OrderBox* list() const { return child<OrderBox>(QStringLiteral("OrderBox")); }
    QLineEdit* field(const QString& name) const { return child<QLineEdit>(name); }
    QCheckBox* box(const QString& name) const { return child<QCheckBox>(name); }
    QLabel* label(const QString& name) const { return child<QLabel>(name); }
    void press(const QString& name) const { child<QAbstractButton>(name)->click(); }

    // Sends a real mouse click, so selection and product change run as they do for a user. Item
    // views receive the mouse on their viewport, and visualItemRect gives the row in the same
    // coordinates.
    void clickRow(int row) const {
        OrderBox* orderBox = list();
        const QRect rect = orderBox->visualItemRect(orderBox->topLevelItem(row));
        QTest::mouseClick(orderBox->viewport(), Qt::LeftButton, {}, rect.center());
    }

    void typeDescription(const QString& text) const {
        child<QPlainTextEdit>(QStringLiteral("descField"))->setPlainText(text);
    }

    Project project;
    // Turns null once the editor is deleted, which is how the tests tell that a closed window has
    // really gone.
    QPointer<ProductEditor> editor;
};

TEST_F(ProductEditorTest, TheWindowCarriesItsControlsByName) {
    // Without a folder no product is shown, so this also covers the state of an empty editor
    // together with its add-product window.
    openNew(QStringLiteral("Roses"), QString());
    EXPECT_EQ(editor->objectName(), QStringLiteral("Main1"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit Category: Roses"));
    EXPECT_EQ(editor->size(), QSize(750, 580));
    EXPECT_EQ(editor->minimumSize(), QSize(705, 540));
    EXPECT_FALSE(editor->windowFlags() & Qt::WindowCloseButtonHint);
    for (const char* name :
         {"fSpanPop",        "AddTextButton",    "DeleteAllButton",   "TabPanel1",
          "NameField",       "ChangeButton",     "SDescField",        "EXIFButton",
          "descField",       "PushButton1",      "SizeText",          "PathText",
          "HeightText",      "WidthText",        "GroupBox1",         "Bevel0",
          "Bevel90",         "Bevel180",         "Bevel270",          "StaticText1",
          "GroupBoxx(2)",    "PCanvas",          "DeleteBevelButton", "DownBevelButton",
          "LeftBevelButton", "RightBevelButton", "UpBevelButton",     "cancelButton1",
          "SaveButton1",     "GiveAllButton",    "BevelButton1",      "BevelButton6",
          "StaticText3",     "StaticText17",     "OptionBox(29)",     "OptionField(0)",
          "CostField(15)",   "shipField(29)",    "iOptionBox(5)",     "iOptionField(0)",
          "iCostField(5)",   "ishipField(5)",    "StaticTextx(0)",    "StaticTextx(25)"})
        EXPECT_NE(editor->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    auto* tabs = child<QTabWidget>(QStringLiteral("TabPanel1"));
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("Individual"));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("fSpanPop"))->currentText(), QStringLiteral("15"));
    EXPECT_EQ(field(QStringLiteral("OptionField(0)"))->text(), QStringLiteral("Frame"));
    EXPECT_EQ(field(QStringLiteral("CostField(0)"))->text(), QStringLiteral("5"));
    // The button edits the short description of the product shown, so its state is compared with
    // showsProduct() and not with a fixed value.
    EXPECT_EQ(child<QPushButton>(QStringLiteral("EXIFButton"))->isEnabled(),
              editor->showsProduct());
    // With automatic detection a label would render a path that looks like markup as rich text.
    EXPECT_EQ(label(QStringLiteral("PathText"))->textFormat(), Qt::PlainText);
    // Text fields answer the Edit menu's Select All; cost fields take numbers only.
    for (const char* name : {"NameField", "SDescField", "OptionField(0)", "iOptionField(5)"})
        EXPECT_NE(editor->findChild<ui::widgets::EditSelectAllField*>(QString::fromLatin1(name)),
                  nullptr)
            << name;
    for (const char* name : {"CostField(0)", "shipField(29)", "iCostField(0)", "ishipField(5)"})
        EXPECT_NE(editor->findChild<ui::widgets::EditNumField*>(QString::fromLatin1(name)), nullptr)
            << name;
    EXPECT_NE(editor->findChild<ui::widgets::EditSelectAllArea*>(QStringLiteral("descField")),
              nullptr);
    // A new category without a folder opens the add-product window.
    EXPECT_NE(editor->findChild<QWidget*>(QStringLiteral("AddText")), nullptr);
    EXPECT_NE(editor->findChild<ui::widgets::EditSelectAllArea*>(QStringLiteral("DescField")),
              nullptr);
}

TEST_F(ProductEditorTest, ANewCategoryFromAFolderIsEditedAndSaved) {
    // From here on each step builds on the state the previous one left, through save, reopening
    // and cancelling, so steps cannot be moved or dropped singly.
    openNew();
    ASSERT_EQ(list()->rowCount(), 3);
    // A product made from b.png is named b.jpg, while its path keeps the real file name, as the
    // saved Rollpaths show further down.
    EXPECT_EQ(editor->products().contents(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(field(QStringLiteral("NameField"))->text(), QStringLiteral("a.jpg"));
    // The file is 400 by 300. Scaled to a height of 100 its width is 400 * 100 / 300, or 133 in
    // whole pixels.
    EXPECT_EQ(label(QStringLiteral("HeightText"))->text(), QStringLiteral("100 pixels"));
    EXPECT_EQ(label(QStringLiteral("WidthText"))->text(), QStringLiteral("133 pixels"));
    EXPECT_EQ(label(QStringLiteral("PathText"))->text(), picture("a.jpg"));
    EXPECT_TRUE(ui.messages().isEmpty());

    // Product a: descriptions, a common option with its cost, an individual
    // option, and a quarter turn.
    EXPECT_FALSE(field(QStringLiteral("CostField(0)"))->isEnabled());
    box(QStringLiteral("OptionBox(0)"))->setChecked(true);
    EXPECT_TRUE(field(QStringLiteral("CostField(0)"))->isEnabled());
    typeDescription(QStringLiteral("Line one\nLine two"));
    field(QStringLiteral("SDescField"))->setText(QStringLiteral("Short a"));
    box(QStringLiteral("iOptionBox(0)"))->setChecked(true);
    field(QStringLiteral("iOptionField(0)"))->setText(QStringLiteral("Gift box"));
    field(QStringLiteral("iCostField(0)"))->setText(QStringLiteral("2.50"));
    press(QStringLiteral("Bevel90"));
    // A quarter turn swaps the sides of the 133 by 100 preview.
    EXPECT_EQ(label(QStringLiteral("PCanvas"))->pixmap().size(), QSize(100, 133));
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("Bevel90"))->isChecked());
    EXPECT_FALSE(child<QToolButton>(QStringLiteral("Bevel0"))->isChecked());

    // Selecting another row is what stores the fields of product a; the copy taken below would
    // lack the edits before this click.
    clickRow(1);
    EXPECT_EQ(editor->currentProduct(), 1);
    const Product a = editor->products().at(0);
    // Line breaks typed into the description are stored as a carriage return.
    EXPECT_EQ(a.desc, QStringLiteral("Line one\rLine two"));
    EXPECT_EQ(a.sdesc, QStringLiteral("Short a"));
    // There are 36 flags: 30 for the common options, then 6 for the individual ones. OptionBox(0)
    // sets position 0 and iOptionBox(0) sets position 30, which gives 1, 29 zeros and 100000.
    EXPECT_EQ(a.options, QStringLiteral("1") + QString(29, u'0') + QStringLiteral("100000"));
    EXPECT_EQ(a.individualText, sixFields({"Gift box"}));
    // Costs left alone are stored as 0, while option names left alone are stored empty.
    EXPECT_EQ(a.individualCostText, sixFields({"2.50", "0", "0", "0", "0", "0"}));
    // Rotation is stored as the number of clockwise quarter turns, from 0 to 3.
    EXPECT_EQ(a.rotation, QStringLiteral("1"));
    EXPECT_EQ(list()->cell(0, 1), QStringLiteral("Line one\rLine two"));
    EXPECT_EQ(field(QStringLiteral("NameField"))->text(), QStringLiteral("b.jpg"));
    // Product b shows its own options, not those of a.
    EXPECT_FALSE(box(QStringLiteral("OptionBox(0)"))->isChecked());
    EXPECT_FALSE(box(QStringLiteral("iOptionBox(0)"))->isChecked());
    EXPECT_EQ(field(QStringLiteral("iOptionField(0)"))->text(), QString());
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("Bevel0"))->isChecked());

    // A checked option without a cost keeps product b shown.
    box(QStringLiteral("OptionBox(1)"))->setChecked(true);
    clickRow(2);
    EXPECT_EQ(ui.messages(),
              QStringList{"Please enter a Cost for all the options\rOption 2 is missing a cost"});
    EXPECT_EQ(editor->currentProduct(), 1);
    EXPECT_EQ(list()->selectedRow(), 1);
    // The refused change also brings up the page holding the faulty option. The message counts
    // options from 1, so OptionBox(1) is called Option 2.
    EXPECT_EQ(child<QTabWidget>(QStringLiteral("TabPanel1"))->currentIndex(), 1);
    press(QStringLiteral("RightBevelButton"));
    press(QStringLiteral("SaveButton1"));
    EXPECT_EQ(editor->currentProduct(), 1);
    // One message each for the row click, the paging button and Save. All three stop at the same
    // check, and Save adds nothing to the project.
    EXPECT_EQ(ui.messages().size(), 3);
    EXPECT_TRUE(project.RollList.isEmpty());
    // The blanks around the cost are dropped on the way to the settings, where it is read back as
    // 3. The option name " Matte " set further down keeps its blanks.
    field(QStringLiteral("CostField(1)"))->setText(QStringLiteral(" 3 "));
    field(QStringLiteral("SDescField"))->setText(QStringLiteral("Short b"));

    // A picture that can no longer be read is shown without a preview.
    test::writeBytes(picture("c.jpg"), "this is no picture");
    ui.clear();
    press(QStringLiteral("RightBevelButton"));
    EXPECT_EQ(ui.messages(), QStringList{"Not a Valid BackGround image file"});
    EXPECT_EQ(editor->currentProduct(), 2);
    EXPECT_TRUE(label(QStringLiteral("PCanvas"))->pixmap().isNull());
    EXPECT_EQ(editor->products().at(1).sdesc, QStringLiteral("Short b"));
    EXPECT_EQ(editor->products().at(1).options.left(2), QStringLiteral("01"));

    // c moves up above b, then a is deleted.
    field(QStringLiteral("SDescField"))->setText(QStringLiteral("Short c"));
    // Moving stores the fields first and then swaps the rows. The product shown stays the same
    // one, so the current index goes from 2 to 1.
    press(QStringLiteral("UpBevelButton"));
    EXPECT_EQ(editor->products().contents(), (QStringList{"a.jpg", "c.jpg", "b.jpg"}));
    EXPECT_EQ(editor->currentProduct(), 1);
    EXPECT_EQ(editor->products().at(1).sdesc, QStringLiteral("Short c"));
    clickRow(0);
    // Deleting row 0 lets the next product move up into it, and that one is shown.
    press(QStringLiteral("DeleteBevelButton"));
    EXPECT_EQ(editor->products().contents(), (QStringList{"c.jpg", "b.jpg"}));
    EXPECT_EQ(editor->currentProduct(), 0);
    EXPECT_EQ(field(QStringLiteral("NameField"))->text(), QStringLiteral("c.jpg"));

    // The spy must exist before the click, since the signal is sent during the save and the editor
    // is emptied and deleted afterwards.
    QSignalSpy saved(editor.data(), &ProductEditor::categorySaved);
    field(QStringLiteral("OptionField(1)"))->setText(QStringLiteral(" Matte "));
    press(QStringLiteral("SaveButton1"));
    ASSERT_EQ(saved.size(), 1);
    ASSERT_EQ(project.RollList.size(), 1);
    const std::shared_ptr<Roll> roll = project.RollList.first();
    EXPECT_EQ(saved.first().at(0).value<std::shared_ptr<Roll>>(), roll);
    // The second argument is true for a category that the save has added to the project.
    EXPECT_TRUE(saved.first().at(1).toBool());
    EXPECT_EQ(roll->RollMainName, QStringLiteral("Roses"));
    EXPECT_EQ(roll->RollMainDesc, QStringLiteral("Red ones"));
    EXPECT_EQ(roll->RollMainpath, path(QStringLiteral("roses")));
    EXPECT_EQ(roll->RollStartNumber, 1);
    EXPECT_EQ(roll->Rollcontents, (QStringList{"c.jpg", "b.jpg"}));
    EXPECT_EQ(roll->RollSDesc, (QStringList{"Short c", "Short b"}));
    EXPECT_EQ(roll->Rolldesc, (QStringList{"", ""}));
    EXPECT_EQ(roll->Rollpaths, (QStringList{picture("c.jpg"), picture("b.png")}));
    EXPECT_EQ(roll->RollRotation, (QStringList{"0", "0"}));
    // The ticks of product a went with it. Product c had none, and b had the second common option,
    // so its flags are 01, 28 zeros and 6 zeros.
    EXPECT_EQ(roll->Rolloptions,
              (QStringList{QString(36, u'0'), "01" + QString(28, u'0') + "000000"}));
    EXPECT_EQ(roll->RollindividualText, (QStringList{sixFields({}), sixFields({})}));
    EXPECT_EQ(roll->RollIndividualCostText,
              (QStringList{sixFields({"0", "0", "0", "0", "0", "0"}),
                           sixFields({"0", "0", "0", "0", "0", "0"})}));
    EXPECT_EQ(project.settings.get(keys::shoppingcart::fOptionField[1]), QStringLiteral(" Matte "));
    EXPECT_EQ(project.settings.get(keys::shoppingcart::fCostField[1]), QStringLiteral("3"));
    EXPECT_EQ(project.settings.get(keys::prefs::spanpop), QStringLiteral("15"));
    EXPECT_TRUE(editor->products().isEmpty());
    // Saving clears the name of the new category in the settings but keeps its folder.
    EXPECT_EQ(project.settings.get(keys::prefs::NewRollName), QString());
    EXPECT_EQ(project.settings.get(keys::prefs::NewRollPath), path(QStringLiteral("roses")));
    // Delivers the posted deletion, without which the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());

    // Opened again, changed and cancelled, the category stays as saved.
    const QStringList savedValues = valuesOf(*roll);
    openExisting(roll);
    EXPECT_EQ(editor->products().contents(), (QStringList{"c.jpg", "b.jpg"}));
    EXPECT_EQ(field(QStringLiteral("SDescField"))->text(), QStringLiteral("Short c"));
    field(QStringLiteral("SDescField"))->setText(QStringLiteral("Changed"));
    press(QStringLiteral("Bevel180"));
    press(QStringLiteral("RightBevelButton"));
    // The change has reached the editor's copy by now, so the comparison after Discard shows that
    // this copy is separate from the category.
    EXPECT_EQ(editor->products().at(0).sdesc, QStringLiteral("Changed"));
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    press(QStringLiteral("cancelButton1"));
    EXPECT_EQ(ui.questions(), QStringList{"Discard your changes?"});
    EXPECT_EQ(valuesOf(*roll), savedValues);
    EXPECT_EQ(project.RollList, QList<std::shared_ptr<Roll>>{roll});
}

// Builds a saved category by hand with two products; entries at the same index in the lists belong
// to the same product. The option strings are shorter than the 36 flags the editor writes, and it
// has to open them all the same. Lock, password and the changed flag are set to values whose loss
// or reset a save would show.
std::shared_ptr<Roll> savedRoses(const QString& first, const QString& second) {
    auto roll = std::make_shared<Roll>();
    roll->RollMainName = QStringLiteral("Roses");
    roll->RollMainDesc = QStringLiteral("Red ones");
    roll->RollMainpath = QStringLiteral("/pictures/roses");
    roll->RollLock = QStringLiteral("Yes");
    roll->RollPassword = QStringLiteral("pw");
    roll->RollCreatedSinceChanges = true;
    roll->Rollcontents = {"one", "two"};
    roll->Rolldesc = {"Long one", "Long two"};
    roll->RollSDesc = {"Short one", "Short two"};
    roll->Rolloptions = {"1", ""};
    roll->Rollpaths = {first, second};
    roll->RollRotation = {"2", "0"};
    roll->RollindividualText = {sixFields({"Box"}), sixFields({})};
    roll->RollIndividualCostText = {sixFields({"4"}), sixFields({})};
    roll->RollindividualShipText = {sixFields({}), sixFields({})};
    return roll;
}

TEST_F(ProductEditorTest, CancellingAnOpenedCategoryLeavesTheProjectAsItWas) {
    auto roll = savedRoses(picture("a.jpg"), QString());
    auto other = savedRoses(QString(), QString());
    other->RollMainName = QStringLiteral("Tulips");
    project.RollList = {other, roll};
    // Copies of the category and of the settings, since the editor works on the originals through
    // a shared pointer and a project reference.
    const Roll before = *roll;
    const Settings settingsBefore = project.settings;
    openExisting(roll);
    EXPECT_EQ(editor->openedCategory(), roll);
    // The stored rotation is 2, that is, two quarter turns.
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("Bevel180"))->isChecked());
    EXPECT_TRUE(box(QStringLiteral("OptionBox(0)"))->isChecked());
    EXPECT_EQ(field(QStringLiteral("iOptionField(0)"))->text(), QStringLiteral("Box"));

    typeDescription(QStringLiteral("Changed"));
    // Common costs belong to the site's settings and not to the product, so Cancel has to leave
    // those untouched as well. The loop at the end compares all 30 options.
    field(QStringLiteral("CostField(0)"))->setText(QStringLiteral("99"));
    clickRow(1);
    EXPECT_EQ(editor->products().at(0).desc, QStringLiteral("Changed"));
    // Keep editing leaves everything in the window; Discard drops it.
    ui.queueAnswer(platform::UserInteraction::Answer::Cancel);
    press(QStringLiteral("cancelButton1"));
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->products().at(0).desc, QStringLiteral("Changed"));
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    press(QStringLiteral("cancelButton1"));
    // One question for each press of the button; the first answer, Cancel, kept the window open
    // for the second.
    EXPECT_EQ(ui.questions().size(), 2);

    EXPECT_EQ(project.RollList, (QList<std::shared_ptr<Roll>>{other, roll}));
    EXPECT_EQ(valuesOf(*roll), valuesOf(before));
    for (int k = 0; k < 30; ++k) {
        EXPECT_EQ(project.settings.get(keys::shoppingcart::fOptionField[k]),
                  settingsBefore.get(keys::shoppingcart::fOptionField[k]));
        EXPECT_EQ(project.settings.get(keys::shoppingcart::fCostField[k]),
                  settingsBefore.get(keys::shoppingcart::fCostField[k]));
    }
    EXPECT_TRUE(editor->products().isEmpty());
}

TEST_F(ProductEditorTest, SavingAnOpenedCategoryWritesIntoThatCategory) {
    auto roll = savedRoses(QString(), QString());
    // Has the same name as the opened category and comes before it in the list, so a save that
    // looked the category up by name would write into the wrong one.
    auto namesake = savedRoses(QString(), QString());
    project.RollList = {namesake, roll};
    openExisting(roll);
    field(QStringLiteral("SDescField"))->setText(QStringLiteral("New short"));
    // Work that uses the project's arrays meanwhile (a publish run) does not
    // reach the category being edited.
    project.arrays.fillFrom(*namesake);
    project.arrays.append({"scratch", "", "", "", "", "0", "", "", ""});
    press(QStringLiteral("SaveButton1"));
    ASSERT_EQ(project.RollList.size(), 2);
    EXPECT_EQ(roll->RollSDesc, (QStringList{"New short", "Short two"}));
    EXPECT_EQ(namesake->RollSDesc, (QStringList{"Short one", "Short two"}));
    // The start number follows the place in the list: a category saved in first place gets 1
    // elsewhere in these tests, and this one in second place gets 1001.
    EXPECT_EQ(roll->RollStartNumber, 1001);
    // Saving resets the changed flag but leaves lock and password, which the editor does not show,
    // as they were.
    EXPECT_FALSE(roll->RollCreatedSinceChanges);
    EXPECT_EQ(roll->RollLock, QStringLiteral("Yes"));
    EXPECT_EQ(roll->RollPassword, QStringLiteral("pw"));
    // The product shown is stored with 36 flags; the others keep theirs.
    EXPECT_EQ(roll->Rolloptions, (QStringList{"1" + QString(35, u'0'), ""}));
}

TEST_F(ProductEditorTest, ANewCategoryWithAnExistingNameLeavesTheExistingOneIntact) {
    auto roll = savedRoses(QString(), QString());
    project.RollList = {roll};
    const QStringList before = roll->Rollcontents;
    // Differs from the existing name in case alone. The new category must still be added as a
    // second one and not be merged into the first.
    openNew(QStringLiteral("roses"));
    QSignalSpy saved(editor.data(), &ProductEditor::categorySaved);
    press(QStringLiteral("SaveButton1"));
    ASSERT_EQ(project.RollList.size(), 2);
    EXPECT_EQ(roll->Rollcontents, before);
    EXPECT_EQ(roll->RollMainName, QStringLiteral("Roses"));
    EXPECT_EQ(project.RollList.last()->Rollcontents, (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(project.RollList.last()->RollStartNumber, 1001);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.first().at(1).toBool());
}

TEST_F(ProductEditorTest, EveryWayOfLeavingAProductStoresItFirst) {
    // Each case starts on product b in row 1 with unsaved edits and names the row shown afterwards
    // and the resulting order. In rowDropped the second number is the row before which the dragged
    // one goes, counted before the move: 3 means behind the last row, so b ends in row 2.
    const struct {
        const char* what;
        std::function<void()> leave;
        int shownAfter;
        QStringList order;
    } cases[] = {
        {"row click", [this] { clickRow(2); }, 2, {"a.jpg", "b.jpg", "c.jpg"}},
        {"arrow key in the list",
         [this] { QTest::keyClick(list(), Qt::Key_Down); },
         2,
         {"a.jpg", "b.jpg", "c.jpg"}},
        {"next",
         [this] { press(QStringLiteral("RightBevelButton")); },
         2,
         {"a.jpg", "b.jpg", "c.jpg"}},
        {"previous",
         [this] { press(QStringLiteral("LeftBevelButton")); },
         0,
         {"a.jpg", "b.jpg", "c.jpg"}},
        {"up", [this] { press(QStringLiteral("UpBevelButton")); }, 0, {"b.jpg", "a.jpg", "c.jpg"}},
        {"down",
         [this] { press(QStringLiteral("DownBevelButton")); },
         2,
         {"a.jpg", "c.jpg", "b.jpg"}},
        {"drag to the end",
         [this] { Q_EMIT list()->rowDropped(1, 3); },
         2,
         {"a.jpg", "c.jpg", "b.jpg"}},
        {"drag to the top",
         [this] { Q_EMIT list()->rowDropped(1, 0); },
         0,
         {"b.jpg", "a.jpg", "c.jpg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openNew();
        clickRow(1);
        typeDescription(QStringLiteral("edited b"));
        box(QStringLiteral("iOptionBox(2)"))->setChecked(true);
        field(QStringLiteral("iCostField(2)"))->setText(QStringLiteral("7"));
        c.leave();
        EXPECT_EQ(editor->products().contents(), c.order);
        // Some of the cases move b, so its place is looked up again by name.
        const int b = int(editor->products().contents().indexOf(QStringLiteral("b.jpg")));
        EXPECT_EQ(editor->products().at(b).desc, QStringLiteral("edited b"));
        EXPECT_EQ(editor->products().at(b).individualCostText,
                  sixFields({"0", "0", "7", "0", "0", "0"}));
        // Position 30 is the first individual flag, so iOptionBox(2) sets the third of the last
        // six.
        EXPECT_EQ(editor->products().at(b).options.mid(30), QStringLiteral("001000"));
        EXPECT_EQ(editor->currentProduct(), c.shownAfter);
        EXPECT_EQ(list()->selectedRow(), c.shownAfter);
        // List, current index and name field must agree on the product shown.
        EXPECT_EQ(list()->cell(c.shownAfter, 0), field(QStringLiteral("NameField"))->text());
        // Catches an edit stored under the row number that b had before or after the move instead
        // of under b itself.
        for (int other = 0; other < 3; ++other) {
            if (other != b) {
                EXPECT_EQ(editor->products().at(other).desc, QString());
            }
        }
        // Only one editor may stand at a time, and openNew() would otherwise drop the pointer to
        // this one in the next round.
        delete editor.data();
    }
}

TEST_F(ProductEditorTest, PagingWrapsAndDeletingTheLastProductEmptiesTheFields) {
    openNew();
    // Going back from the first product leads to the last of three, and going on from there leads
    // to the first again.
    press(QStringLiteral("LeftBevelButton"));
    EXPECT_EQ(editor->currentProduct(), 2);
    press(QStringLiteral("RightBevelButton"));
    EXPECT_EQ(editor->currentProduct(), 0);
    for (int i = 0; i < 3; ++i)
        press(QStringLiteral("DeleteBevelButton"));
    EXPECT_TRUE(editor->products().isEmpty());
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(field(QStringLiteral("NameField"))->text(), QString());
    EXPECT_TRUE(label(QStringLiteral("PCanvas"))->pixmap().isNull());
    // The buttons stay harmless with no products left; they are disabled then, and click() does
    // nothing on a disabled button.
    press(QStringLiteral("DeleteBevelButton"));
    press(QStringLiteral("RightBevelButton"));
    EXPECT_TRUE(ui.messages().filter(QStringLiteral("error")).isEmpty());
}

TEST_F(ProductEditorTest, RotationButtonsTurnThePreviewFromTheUnturnedPicture) {
    openNew();
    QLabel* canvas = label(QStringLiteral("PCanvas"));
    EXPECT_EQ(canvas->pixmap().size(), QSize(133, 100));
    press(QStringLiteral("Bevel90"));
    // Pressed twice, the button still means one quarter turn. If the turns added up, the preview
    // would be 133 by 100 again.
    press(QStringLiteral("Bevel90"));
    EXPECT_EQ(canvas->pixmap().size(), QSize(100, 133));
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("Bevel90"))->isChecked());
    press(QStringLiteral("Bevel180"));
    EXPECT_EQ(canvas->pixmap().size(), QSize(133, 100));
    // The blue top-left pixel of the picture ends at the bottom right.
    const QImage half = canvas->pixmap().toImage();
    // A half turn takes pixel (0, 0) of the 133 by 100 preview to (132, 99). The test is for a
    // strong blue and not an exact one, as JPEG compression and scaling alter colours.
    EXPECT_GT(qBlue(half.pixel(132, 99)), 150);
    press(QStringLiteral("Bevel0"));
    EXPECT_GT(qBlue(canvas->pixmap().toImage().pixel(0, 0)), 150);
    press(QStringLiteral("Bevel270"));
    // Leaving the product stores the turn as 3, and coming back restores both the button and the
    // turned preview from it.
    press(QStringLiteral("RightBevelButton"));
    EXPECT_EQ(editor->products().at(0).rotation, QStringLiteral("3"));
    press(QStringLiteral("LeftBevelButton"));
    EXPECT_TRUE(child<QToolButton>(QStringLiteral("Bevel270"))->isChecked());
    EXPECT_EQ(canvas->pixmap().size(), QSize(100, 133));
}

// A JPEG file with an EXIF orientation tag (1 upright, 3 half turn, 6 a
// quarter clockwise to be upright, 8 a quarter counter-clockwise).
QByteArray withOrientation(const QByteArray& jpeg, int orientation) {
    // The literal macro takes the size from the array, so the zero bytes inside do not cut the
    // text short.
    QByteArray exif = QByteArrayLiteral("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01");
    exif += char(0);
    exif += char(orientation);
    exif += QByteArray(6, '\0'); // value padding, then no further directory
    QByteArray segment = QByteArrayLiteral("\xff\xe1");
    // The length of a JPEG segment counts its own two bytes but not the marker, high byte first.
    // The data here is 32 bytes long, so 34 is written as 0 and 34.
    segment += char((exif.size() + 2) >> 8);
    segment += char((exif.size() + 2) & 0xff);
    segment += exif;
    // The segment goes directly behind the two bytes that start a JPEG file, and the rest of the
    // picture follows unchanged.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// Where the blue top-left quarter of the fixture's picture is seen.
enum class Corner { TopLeft, TopRight, BottomRight, BottomLeft };

// Looks two pixels in from each edge, so blurred borders do not matter: for a width of 400 the
// right column is 397. The limits allow for the colour changes of JPEG and still reject the red
// ground. When no corner is blue the failure is recorded, and TopLeft is returned just to have a
// value.
Corner blueCorner(const QImage& shown) {
    const int right = shown.width() - 3;
    const int bottom = shown.height() - 3;
    const std::pair<Corner, QPoint> corners[] = {{Corner::TopLeft, {2, 2}},
                                                 {Corner::TopRight, {right, 2}},
                                                 {Corner::BottomRight, {right, bottom}},
                                                 {Corner::BottomLeft, {2, bottom}}};
    for (const auto& [corner, point] : corners) {
        if (qBlue(shown.pixel(point)) > 150 && qRed(shown.pixel(point)) < 100)
            return corner;
    }
    ADD_FAILURE() << "no blue corner";
    return Corner::TopLeft;
}

TEST_F(ProductEditorTest, TheEnlargementShowsThePictureUprightAndTurnedAsTheProduct) {
    // Read once before the loop, because each round overwrites the file, with or without the
    // orientation tag.
    const QByteArray plain = test::readBytes(picture("a.jpg"));
    // The turn from the file and the turn of the product add up. Orientation 6 with Bevel90 makes
    // two quarters, so the picture is wide again with blue at the bottom right. Orientation 3 with
    // Bevel270 makes five quarters, the same as one, so it is tall with blue at the top right.
    const struct {
        const char* what;
        int orientation; // 0: no EXIF
        const char* button;
        bool tall;
        Corner blue;
    } cases[] = {
        {"as stored", 0, "Bevel0", false, Corner::TopLeft},
        {"a quarter clockwise", 0, "Bevel90", true, Corner::TopRight},
        {"a half turn", 0, "Bevel180", false, Corner::BottomRight},
        {"a quarter counter-clockwise", 0, "Bevel270", true, Corner::BottomLeft},
        {"upright by EXIF", 6, "Bevel0", true, Corner::TopRight},
        {"upright by EXIF, then a quarter", 6, "Bevel90", false, Corner::BottomRight},
        {"half by EXIF, then a quarter back", 3, "Bevel270", true, Corner::TopRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeBytes(picture("a.jpg"),
                         c.orientation ? withOrientation(plain, c.orientation) : plain);
        openNew();
        press(QString::fromLatin1(c.button));
        // The preview in the editor and the enlargement agree.
        const QImage preview = label(QStringLiteral("PCanvas"))->pixmap().toImage();
        EXPECT_EQ(preview.height() > preview.width(), c.tall);
        EXPECT_EQ(blueCorner(preview), c.blue);

        QTest::mouseClick(label(QStringLiteral("PCanvas")), Qt::LeftButton);
        PreviewWindow* window = PreviewWindow::instance();
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Preview window"));
        const QImage shown = window->canvas()->pixmap().toImage();
        // The enlargement shows the picture in its full 400 by 300, with the sides swapped when it
        // stands upright.
        EXPECT_EQ(shown.size(), c.tall ? QSize(300, 400) : QSize(400, 300));
        EXPECT_EQ(window->size(), shown.size() + QSize(20, 20));
        EXPECT_EQ(blueCorner(shown), c.blue);
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        EXPECT_FALSE(window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete editor.data();
    }
}

TEST_F(ProductEditorTest, PicturesThatDoNotReadAreNamedOnceAndNotTaken) {
    // One file holds text and the other is empty; both carry picture suffixes, so they are tried
    // and must fail on their content.
    test::writeBytes(picture("d.jpg"), "this is no picture");
    test::writeBytes(picture("e.png"), "");
    openNew();
    EXPECT_EQ(list()->rowCount(), 3);
    EXPECT_EQ(editor->products().contents(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    // Both names share a single message, so a folder with many such files does not bring up one
    // box per file.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("d.jpg")));
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("e.png")));
    // Every product then shows its picture and its facts.
    for (int row = 0; row < 3; ++row) {
        clickRow(row);
        EXPECT_FALSE(label(QStringLiteral("PCanvas"))->pixmap().isNull()) << row;
        EXPECT_FALSE(label(QStringLiteral("HeightText"))->text().isEmpty()) << row;
    }
    // Walking through the products must not bring the message up again.
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST_F(ProductEditorTest, TheListShowsEachProductsNameAndShortDescription) {
    auto roll = savedRoses(QString(), QString());
    project.RollList = {roll};
    openExisting(roll);
    OrderBox* orderBox = list();
    // Columns are walked in the order they are drawn, and logicalIndex turns each place into the
    // index used for reading cells. Hidden columns and those of zero width are left out, as a user
    // sees neither.
    QHeaderView* header = orderBox->header();
    // What the user sees: the columns not hidden, left to right.
    const auto seen = [&](const std::function<QString(int column)>& text) {
        QStringList texts;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!header->isSectionHidden(column) && header->sectionSize(column) > 0)
                texts << text(column);
        }
        return texts;
    };
    EXPECT_EQ(seen([&](int column) { return orderBox->headerItem()->text(column); }),
              (QStringList{"Name", "ShortDesc"}));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(seen([&](int column) { return orderBox->topLevelItem(row)->text(column); }),
                  (QStringList{roll->Rollcontents.at(row), roll->RollSDesc.at(row)}));
    }
    // The cells keep their places for whoever reads them by index.
    EXPECT_EQ(orderBox->cell(0, 1), QStringLiteral("Long one"));
    EXPECT_EQ(orderBox->cell(0, 2), QStringLiteral("Short one"));
}

TEST_F(ProductEditorTest, TheProductsControlsAreEnabledOnlyWhileAProductIsShown) {
    // Includes controls on pages that are not showing; isEnabled() does not depend on visibility,
    // so no page has to be opened for the check.
    const char* const productControls[] = {
        "NameField",       "ChangeButton",     "SDescField",    "descField",
        "PushButton1",     "Bevel0",           "Bevel270",      "GiveAllButton",
        "iOptionBox(0)",   "iOptionField(0)",  "iCostField(5)", "DeleteBevelButton",
        "LeftBevelButton", "RightBevelButton", "UpBevelButton", "DownBevelButton"};
    // Names and costs of the common options belong to the site; the ticks
    // go to products loaded later.
    const char* const alwaysEnabled[] = {"OptionBox(0)",  "OptionField(0)", "BevelButton1",
                                         "AddTextButton", "fSpanPop",       "SaveButton1",
                                         "cancelButton1"};
    const auto expectEnabled = [&](bool enabled) {
        for (const char* name : productControls)
            EXPECT_EQ(child(QString::fromLatin1(name))->isEnabled(), enabled) << name;
        for (const char* name : alwaysEnabled)
            EXPECT_TRUE(child(QString::fromLatin1(name))->isEnabled()) << name;
    };
    openNew(QStringLiteral("Gifts"), QString());
    {
        SCOPED_TRACE("a new category without products");
        expectEnabled(false);
    }
    // Loads into the editor that is already open, which must switch the controls on without being
    // opened again.
    editor->loadFolder(path(QStringLiteral("roses")));
    {
        SCOPED_TRACE("after a folder load");
        expectEnabled(true);
    }
    press(QStringLiteral("DeleteAllButton"));
    {
        SCOPED_TRACE("after Delete All");
        expectEnabled(false);
    }
}

// The focus chain as Tab walks it from the page-size menu round to it again;
// the tab bar is named "tabs".
QStringList tabWalk(QWidget* window, QWidget* start) {
    // Notes the focused control, presses Tab and repeats. The walk ends when focus is back at the
    // start, is lost or goes to another window; the limit of 200 steps ends a chain that circles
    // without passing the start. The tab bar is recognised by its class, as QTabWidget creates it
    // itself.
    QStringList names;
    start->setFocus(Qt::TabFocusReason);
    QWidget* focused = QApplication::focusWidget();
    for (int step = 0; step < 200 && focused; ++step) {
        names << (qobject_cast<QTabBar*>(focused) ? QStringLiteral("tabs") : focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (focused == start || focused == nullptr || focused->window() != window)
            break;
    }
    return names;
}

TEST_F(ProductEditorTest, TabReachesEveryControlInReadingOrder) {
    openNew();
    editor->show();
    editor->activateWindow();
    // Focus is given only to the active window, so the walk would begin with no focused control if
    // this were skipped.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.data()));
    auto* tabs = child<QTabWidget>(QStringLiteral("TabPanel1"));
    const QStringList top{"fSpanPop", "AddTextButton", "DeleteAllButton", "OrderBox", "tabs"};
    const QStringList bottom{"PCanvas",         "DeleteBevelButton", "DownBevelButton",
                             "LeftBevelButton", "RightBevelButton",  "UpBevelButton",
                             "cancelButton1",   "SaveButton1"};
    // Cost fields are absent on the common pages because they stay disabled until their option is
    // ticked, and Tab passes them over. The individual costs are enabled from the start, so
    // iCostField(0) is in the walk. The common options are spread ten to a page, which is why page
    // 3 begins with number 20.
    const struct {
        int page;
        QStringList firstOnPage;
    } cases[] = {
        {0,
         {"NameField", "ChangeButton", "SDescField", "EXIFButton", "descField", "PushButton1",
          "Bevel0", "Bevel90", "Bevel180", "Bevel270"}},
        {1,
         {"GiveAllButton", "BevelButton2", "BevelButton1", "OptionBox(0)", "OptionField(0)",
          "OptionBox(1)", "OptionField(1)", "OptionBox(2)"}},
        {3, {"BevelButton6", "BevelButton5", "OptionBox(20)", "OptionField(20)"}},
        {4, {"iOptionBox(0)", "iOptionField(0)", "iCostField(0)", "iOptionBox(1)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        tabs->setCurrentIndex(c.page);
        const QStringList walk = tabWalk(editor.data(), child(QStringLiteral("fSpanPop")));
        EXPECT_EQ(walk.mid(0, top.size()), top);
        EXPECT_EQ(walk.mid(top.size(), c.firstOnPage.size()), c.firstOnPage);
        // The controls above and below the pages are the same on each page, so the end of the walk
        // is counted from its back.
        EXPECT_EQ(walk.mid(walk.size() - bottom.size()), bottom);
        // Every control the user can see and use is on the way.
        for (QWidget* widget : editor->findChildren<QWidget*>()) {
            // Widgets with a focus proxy hand the focus on and would not show up under their own
            // name, so they are left out, as are kinds of widget that are not operated directly.
            if (widget->isVisible() && widget->isEnabled() && !widget->focusProxy() &&
                (widget->focusPolicy() & Qt::TabFocus) &&
                (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                 qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QComboBox*>(widget))) {
                EXPECT_TRUE(walk.contains(widget->objectName()))
                    << qPrintable(widget->objectName());
            }
        }
        EXPECT_TRUE(walk.contains(QStringLiteral("PCanvas")));
    }
}

TEST_F(ProductEditorTest, TheEditorOpensWithItsWholeFrameOnTheScreen) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    // The editor takes the project window's top left corner when it fits there. 100 pixels from
    // the bottom right there is no room for its 750 by 580, so it must be moved, and the two
    // corners then differ.
    const struct {
        const char* what;
        QPoint projectWindowAt;
        bool stays; // the editor takes the project window's corner
    } cases[] = {
        {"inside", available.topLeft() + QPoint(5, 5), true},
        {"above the top", available.topLeft() + QPoint(20, -60), false},
        {"left of the screen", available.topLeft() + QPoint(-300, 10), false},
        {"near the bottom right", available.bottomRight() - QPoint(100, 100), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget projectWindow;
        projectWindow.resize(300, 200);
        projectWindow.move(c.projectWindowAt);
        projectWindow.show();
        editor = ProductEditor::instance(project, &projectWindow);
        EXPECT_EQ(editor->parentWidget(), &projectWindow);
        // It has a parent and is still a window of its own, not a widget drawn inside the project
        // window.
        EXPECT_TRUE(editor->isWindow());
        ui::project::NewCategoryRequest request;
        request.name = QStringLiteral("Roses");
        request.source = path(QStringLiteral("roses"));
        editor->openNewCategory(request);
        ASSERT_TRUE(editor->isVisible());
        EXPECT_TRUE(available.contains(editor->frameGeometry()));
        EXPECT_EQ(editor->frameGeometry().topLeft() == projectWindow.frameGeometry().topLeft(),
                  c.stays);
        // A window of the project window's, not one of its own.
        ASSERT_NE(editor->windowHandle(), nullptr);
        EXPECT_EQ(editor->windowHandle()->transientParent(), projectWindow.windowHandle());
        // Removes the shared instance before its parent goes out of scope, so the next round gets
        // an editor for its own project window.
        delete editor.data();
    }
}

TEST_F(ProductEditorTest, OptionButtonsAndGiveAll) {
    openNew();
    // Ticks the ten options of one page, numbers 10 to 19; BevelButton4 below clears the same ten.
    // Cost fields follow the ticks.
    press(QStringLiteral("BevelButton3"));
    for (int k = 0; k < 30; ++k) {
        const bool checked = k >= 10 && k < 20;
        EXPECT_EQ(box(QStringLiteral("OptionBox(%1)").arg(k))->isChecked(), checked) << k;
        EXPECT_EQ(field(QStringLiteral("CostField(%1)").arg(k))->isEnabled(), checked) << k;
    }
    press(QStringLiteral("BevelButton4"));
    // Clearing a tick disables cost and shipping but not the name, which belongs to the site and
    // not to the product.
    EXPECT_FALSE(box(QStringLiteral("OptionBox(12)"))->isChecked());
    EXPECT_FALSE(field(QStringLiteral("shipField(12)"))->isEnabled());
    EXPECT_TRUE(field(QStringLiteral("OptionField(12)"))->isEnabled());

    // Product b has an individual option; Give All keeps it.
    clickRow(1);
    box(QStringLiteral("iOptionBox(0)"))->setChecked(true);
    press(QStringLiteral("RightBevelButton"));
    box(QStringLiteral("OptionBox(0)"))->setChecked(true);
    box(QStringLiteral("OptionBox(2)"))->setChecked(true);
    field(QStringLiteral("CostField(2)"))->setText(QStringLiteral(" 4 "));
    press(QStringLiteral("GiveAllButton"));
    // Every product gets the common options; stored products keep their
    // individual flags.
    const QString common = QStringLiteral("101") + QString(27, u'0');
    EXPECT_EQ(editor->products().at(0).options, common + QStringLiteral("000000"));
    EXPECT_EQ(editor->products().at(1).options, common + QStringLiteral("100000"));
    EXPECT_EQ(editor->products().at(2).options, common);
    EXPECT_EQ(list()->cell(2, 3), common);
    // Giving the options to all also trims the cost in the field.
    EXPECT_EQ(field(QStringLiteral("CostField(2)"))->text(), QStringLiteral("4"));
}

// The list shows nothing of the options: Give All says at the button that
// every product has them, so nobody pages through the products to see it.
TEST_F(ProductEditorTest, GiveAllSaysThatEveryProductHasTheOptions) {
    // A folder with a single picture, for the wording with one product.
    QDir(home()).mkpath(QStringLiteral("one"));
    QImage single(40, 30, QImage::Format_RGB32);
    single.fill(Qt::blue);
    ASSERT_TRUE(single.save(path(QStringLiteral("one/a.jpg")), "JPG"));
    const struct {
        const char* folder;
        const char* said;
    } cases[] = {
        {"roses", "All 3 products now have the options checked here."},
        {"one", "The product now has the options checked here."},
    };
    for (const auto& c : cases) {
        openNew(QStringLiteral("Roses"), QString::fromLatin1(c.folder));
        // A tooltip needs a window that is on the screen, so the click has to wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.data())) << c.folder;
        EXPECT_FALSE(QToolTip::isVisible()) << c.folder;
        box(QStringLiteral("OptionBox(0)"))->setChecked(true);
        auto* giveAll = child<QPushButton>(QStringLiteral("GiveAllButton"));
        QTest::mouseClick(giveAll, Qt::LeftButton);
        EXPECT_TRUE(QToolTip::isVisible()) << c.folder;
        EXPECT_EQ(QToolTip::text(), QString::fromLatin1(c.said));
        for (int r = 0; r < editor->products().size(); ++r)
            EXPECT_TRUE(editor->products().at(r).options.startsWith(u'1')) << c.folder << r;
        // Hides the tip so that the check before the click in the next round starts without one.
        QToolTip::hideText();
        delete editor.data();
    }
}

TEST_F(ProductEditorTest, IndividualCostsAreCheckedToo) {
    openNew();
    // Cost fields take digits and "." only, and "0" when left empty.
    QLineEdit* cost = field(QStringLiteral("iCostField(1)"));
    cost->clear();
    // Sent key by key, so that each character passes the field's filter: a and x are refused and
    // 1.5 remains.
    QTest::keyClicks(cost, QStringLiteral("a1.5x"));
    EXPECT_EQ(cost->text(), QStringLiteral("1.5"));
    cost->clear();
    // The event is sent straight to the field, so the test needs neither an active window nor real
    // focus.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(cost, &out);
    EXPECT_EQ(cost->text(), QStringLiteral("0"));

    box(QStringLiteral("iOptionBox(2)"))->setChecked(true);
    // Set from code, the field stays empty, because the 0 is filled in only on leaving it. That
    // makes the cost check find it; index 2 is reported as option 3, and the page of individual
    // options is brought up.
    field(QStringLiteral("iCostField(2)"))->setText(QString());
    press(QStringLiteral("RightBevelButton"));
    EXPECT_EQ(
        ui.messages(),
        QStringList{
            "Please enter a Cost for all the options\rIndividual Option 3 is missing a cost"});
    EXPECT_EQ(child<QTabWidget>(QStringLiteral("TabPanel1"))->currentIndex(), 4);
    EXPECT_EQ(editor->currentProduct(), 0);
}

TEST_F(ProductEditorTest, ShippingColumnsFollowTheShippingMode) {
    // The mode is set before the editor is opened, and a new editor is made for the other mode.
    // isHidden() is asked and not isVisible(), since a field on a page that is not showing is
    // invisible in both modes.
    project.settings.set(keys::prefs::indship, true);
    openNew();
    EXPECT_FALSE(field(QStringLiteral("shipField(3)"))->isHidden());
    EXPECT_FALSE(field(QStringLiteral("ishipField(3)"))->isHidden());
    EXPECT_FALSE(label(QStringLiteral("StaticText17"))->isHidden());
    delete editor.data();
    project.settings.set(keys::prefs::indship, false);
    openNew();
    EXPECT_TRUE(field(QStringLiteral("shipField(3)"))->isHidden());
    EXPECT_TRUE(field(QStringLiteral("ishipField(3)"))->isHidden());
    EXPECT_TRUE(label(QStringLiteral("StaticText9"))->isHidden());
}

TEST_F(ProductEditorTest, RenamingAndChoosingAnotherPicture) {
    openNew();
    field(QStringLiteral("SDescField"))->setText(QStringLiteral("kept"));
    // 28 characters are refused and 27 are taken, so this pins the limit from both sides.
    field(QStringLiteral("NameField"))->setText(QString(28, u'x'));
    press(QStringLiteral("ChangeButton"));
    EXPECT_EQ(ui.messages(), QStringList{"Please use a shorter name"});
    field(QStringLiteral("NameField"))->setText(QString(27, u'x'));
    press(QStringLiteral("ChangeButton"));
    EXPECT_EQ(editor->products().at(0).contents, QString(27, u'x'));
    // Renaming must keep the short description typed before it, although that product was not left
    // in between.
    EXPECT_EQ(editor->products().at(0).sdesc, QStringLiteral("kept"));
    EXPECT_EQ(list()->cell(0, 0), QString(27, u'x'));

    // An empty choice stands for a cancelled file chooser and must leave the picture as it is.
    ui.queueChoice(std::nullopt);
    press(QStringLiteral("PushButton1"));
    EXPECT_EQ(editor->products().at(0).paths, picture("a.jpg"));
    ui.queueChoice(picture("b.png"));
    press(QStringLiteral("PushButton1"));
    EXPECT_EQ(editor->products().at(0).paths, picture("b.png"));
    EXPECT_EQ(label(QStringLiteral("PathText"))->text(), picture("b.png"));
    // The new picture is 60 by 120 and is scaled to the same height of 100.
    EXPECT_EQ(label(QStringLiteral("HeightText"))->text(), QStringLiteral("100 pixels"));
    EXPECT_EQ(ui.dialogs().last(),
              QStringLiteral("Select a the new image to use for this product"));
    // The chooser starts beside the product's image.
    EXPECT_EQ(ui.lastStartFolder(), QFileInfo(picture("a.jpg")).absolutePath());
}

TEST_F(ProductEditorTest, DeleteAllEmptiesTheCategoryUntilSaved) {
    auto roll = savedRoses(QString(), QString());
    project.RollList = {roll};
    openExisting(roll);
    press(QStringLiteral("DeleteAllButton"));
    EXPECT_TRUE(editor->products().isEmpty());
    EXPECT_EQ(list()->rowCount(), 0);
    // Up to the save only the editor's copy is empty; the category in the project still has both
    // products.
    EXPECT_EQ(roll->Rollcontents.size(), 2);
    press(QStringLiteral("SaveButton1"));
    EXPECT_TRUE(roll->Rollcontents.isEmpty());
    EXPECT_TRUE(roll->RollindividualShipText.isEmpty());
}

TEST_F(ProductEditorTest, ClosedFromElsewhereTheEditorGoesWithoutWritingOrClearing) {
    openNew();
    // Closes the window from code and not with its Cancel button: nothing is added to the project,
    // and the shared pointer to the editor is cleared once the posted deletion has run.
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(project.RollList.isEmpty());
    EXPECT_EQ(ProductEditor::existing(), nullptr);
}

TEST_F(ProductEditorTest, TheListFollowsTheWindowSizeAfterTheFirstResize) {
    openNew();
    // Up to the first resize the list has its opening size. After that it is 70 less than the
    // window's width and 445 less than its height: 1000 by 700 gives 930 by 255. Going back to 750
    // by 580 gives 680 by 135 and not the opening size again.
    EXPECT_EQ(list()->size(), QSize(720, 173));
    editor->resize(1000, 700);
    EXPECT_EQ(list()->size(), QSize(930, 255));
    EXPECT_EQ(child<QPushButton>(QStringLiteral("SaveButton1"))->pos(), QPoint(847, 659));
    EXPECT_EQ(child<QTabWidget>(QStringLiteral("TabPanel1"))->pos(), QPoint(13, 344));
    editor->resize(750, 580);
    EXPECT_EQ(list()->size(), QSize(680, 135));
}

TEST_F(ProductEditorTest, AFolderDroppedOnTheEditorAddsItsPictures) {
    openNew();
    QDir(home()).mkpath(QStringLiteral("more"));
    QImage(10, 10, QImage::Format_RGB32).save(path(QStringLiteral("more/z.jpg")), "JPG");
    // The drag events keep a pointer to the data and do not own it, so it must outlive them and is
    // deleted at the end of the test.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path(QStringLiteral("more")))});
    QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(editor.data(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 100), Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(editor.data(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The pictures of the dropped folder are added behind the existing products.
    EXPECT_EQ(editor->products().contents(), (QStringList{"a.jpg", "b.jpg", "c.jpg", "z.jpg"}));
    EXPECT_EQ(list()->rowCount(), 4);

    // Dropped on the list, the folder is taken as well; a single picture
    // adds nothing.
    QDragEnterEvent enterList(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list()->viewport(), &enterList);
    QDropEvent onList(QPointF(20, 20), Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list()->viewport(), &onList);
    // The same folder is taken a second time, so z.jpg is now there twice; duplicates are not
    // filtered out.
    EXPECT_EQ(editor->products().size(), 5);
    data->setUrls({QUrl::fromLocalFile(path(QStringLiteral("more/z.jpg")))});
    // The event can be sent again because it reads the addresses from the shared data, which now
    // names a file instead of a folder.
    QCoreApplication::sendEvent(list()->viewport(), &onList);
    EXPECT_EQ(editor->products().size(), 5);
    delete data;
}

TEST_F(ProductEditorTest, TheDropPlaceIsTheRowBeforeWhichTheDraggedRowGoes) {
    openNew();
    OrderBox* orderBox = list();
    const QRect second = orderBox->visualItemRect(orderBox->topLevelItem(1));
    // The upper edge of row 1 means before it and the lower edge means before row 2. Below the
    // last row the place is 3, the number of rows, which stands for the end.
    EXPECT_EQ(orderBox->dropPlaceAt(second.topLeft() + QPoint(5, 1)), 1);
    EXPECT_EQ(orderBox->dropPlaceAt(second.bottomLeft() + QPoint(5, -1)), 2);
    EXPECT_EQ(orderBox->dropPlaceAt(QPoint(5, orderBox->viewport()->height() - 2)), 3);
}

TEST_F(ProductEditorTest, LeavingTheFieldsStoresThePageSizeAndFlattensTheShortDescription) {
    openNew();
    QLineEdit* shortField = field(QStringLiteral("SDescField"));
    // Covers the three kinds of line break. They are removed without a blank in their place, so
    // the letters close up.
    shortField->setText(QStringLiteral("a\rb\r\nc\nd"));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(shortField, &out);
    EXPECT_EQ(shortField->text(), QStringLiteral("abcd"));
    auto* pageSize = child<QComboBox>(QStringLiteral("fSpanPop"));
    pageSize->setCurrentIndex(0);
    // The page size is written to the settings when the menu loses the focus, not when the entry
    // is chosen. The first entry is 5.
    QCoreApplication::sendEvent(pageSize, &out);
    EXPECT_EQ(project.settings.get(keys::prefs::spanpop), QStringLiteral("5"));
}

TEST_F(ProductEditorTest, ArrowKeysOutsideTextFieldsPageAndMoveProducts) {
    openNew();
    QWidget* focused = editor->focusWidget();
    ASSERT_NE(focused, nullptr);
    // The window handles the arrows only while no text field has the focus, and opening a category
    // puts it into a field.
    focused->clearFocus();
    QTest::keyClick(editor.data(), Qt::Key_Right);
    EXPECT_EQ(editor->currentProduct(), 1);
    // Showing a product puts the focus into its description.
    editor->focusWidget()->clearFocus();
    // Right went on to the next product; Down moves the product itself, so b changes places with c
    // and stays the one shown.
    QTest::keyClick(editor.data(), Qt::Key_Down);
    EXPECT_EQ(editor->products().contents(), (QStringList{"a.jpg", "c.jpg", "b.jpg"}));
    EXPECT_EQ(editor->currentProduct(), 2);
    // In a text field the arrows stay with the text.
    field(QStringLiteral("SDescField"))->setFocus();
    QTest::keyClick(field(QStringLiteral("SDescField")), Qt::Key_Up);
    EXPECT_EQ(editor->products().contents(), (QStringList{"a.jpg", "c.jpg", "b.jpg"}));
}

TEST_F(ProductEditorTest, TheTagButtonEditsTheShortDescriptionOfTheProductShown) {
    openNew();
    field(QStringLiteral("SDescField"))->setText(QStringLiteral("Rose "));
    // Without saving comes first, because that round leaves the text as it was and both rounds can
    // expect "Rose " at the start.
    for (const bool save : {false, true}) {
        // The function given here runs in place of showing the dialog, so the test does not wait
        // for a user. The cast holds because the tag button opens an EditTextWin.
        editor->setTagEditorRun([save](QDialog& dialog) {
            auto& tags = static_cast<ui::watermark::EditTextWin&>(dialog);
            auto* text = tags.findChild<QLineEdit*>(QStringLiteral("EditField1"));
            EXPECT_EQ(text->text(), QStringLiteral("Rose "));
            // Position 5 is the end of "Rose ", so the tag is added behind the text.
            text->setCursorPosition(5);
            tags.findChild<QComboBox*>(QStringLiteral("PopupMenu1"))->setCurrentIndex(6);
            tags.InsertButton_Action();
            save ? tags.PushButton1_Action() : tags.PushButton2_Action();
        });
        press(QStringLiteral("EXIFButton"));
        EXPECT_EQ(field(QStringLiteral("SDescField"))->text(),
                  save ? QStringLiteral("Rose <!--MerxFileNameNoExtension-->")
                       : QStringLiteral("Rose "));
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProductEditorTest, TheAccessorKeepsOneEditorWindow) {
    ProductEditor* first = ProductEditor::instance(project);
    EXPECT_EQ(ProductEditor::instance(project), first);
    EXPECT_EQ(ProductEditor::existing(), first);
    // Deleting the editor must clear the shared pointer, or the next call would hand out a window
    // that is gone.
    delete first;
    EXPECT_EQ(ProductEditor::existing(), nullptr);
}

// Saves a picture of each page of the window into the folder named by
// MERXLY_SCREENSHOT_DIR; run under xvfb-run with QT_QPA_PLATFORM=xcb to see
// the window as the X server draws it.
TEST_F(ProductEditorTest, ScreenshotsOfThePages) {
    // Without the variable the test is skipped and not failed, so ordinary runs write no files.
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    project.settings.set(keys::prefs::indship, true);
    openNew();
    editor->move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.data()));
    auto* tabs = child<QTabWidget>(QStringLiteral("TabPanel1"));
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        // Gives the page time to be drawn, since grabWindow copies what is on the screen at that
        // moment.
        QTest::qWait(200);
        const QPixmap shot = editor->screen()->grabWindow(editor->winId());
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(
            shot.save(QDir(folder).filePath(QStringLiteral("product_editor_%1.png").arg(page))));
    }

    // The enlargement of a picture twice as high as the screen, turned a
    // quarter by the product's rotation; the whole screen shows where the
    // window lies.
    tabs->setCurrentIndex(0);
    const QSize screenSize = editor->screen()->geometry().size();
    // The sides are chosen for the state after the quarter turn. On a screen 768 high the file is
    // 1536 by 384 and is shown as 384 by 1536, twice the height of the screen.
    QImage tall(screenSize.height() * 2, screenSize.height() / 2, QImage::Format_RGB32);
    tall.fill(Qt::darkGreen);
    ASSERT_TRUE(tall.save(picture("a.jpg"), "JPG"));
    // The file was replaced while its product was shown, so the test pages away and back to have
    // it read again.
    press(QStringLiteral("RightBevelButton"));
    press(QStringLiteral("LeftBevelButton"));
    press(QStringLiteral("Bevel90"));
    QTest::mouseClick(label(QStringLiteral("PCanvas")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(PreviewWindow::instance()));
    QTest::qWait(200);
    // Window 0 stands for the whole screen.
    EXPECT_TRUE(editor->screen()->grabWindow(0).save(
        QDir(folder).filePath(QStringLiteral("preview_window.png"))));
}

// The add-product window of a new category without a folder.
class AddProductTest : public ProductEditorTest {
protected:
    // Opening a category without a folder is what brings up the dialog. It is a child of the
    // editor, so it is found there by name.
    AddProductTest() {
        openNew(QStringLiteral("Gifts"), QString());
        dialog = editor->findChild<AddProductDialog*>(QStringLiteral("AddText"));
    }
    // Starts the search at the dialog, because names such as NameField and PCanvas are used in
    // both windows. The inherited field() and label() start at the editor.
    template <typename T = QWidget> T* control(const QString& name) const {
        T* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }

    // The dialog deletes itself after closing, and the pointer then turns null.
    QPointer<AddProductDialog> dialog;
};

TEST_F(AddProductTest, TextProductsAreAppendedAndShown) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Text, Image, Folder"));
    EXPECT_FALSE(control(QStringLiteral("ImageButton"))->isEnabled());

    // INButton inserts and keeps the dialog open with its name field emptied; ICButton, used
    // further down, inserts and closes it. Both refuse to add a product when a check fails.
    control<QPushButton>(QStringLiteral("INButton"))->click();
    EXPECT_EQ(ui.messages(), QStringList{"Missing Name Field\rPlease add a name"});
    EXPECT_TRUE(editor->products().isEmpty());

    // Into an empty category "Insert - Next" takes the editor's ticks.
    box(QStringLiteral("OptionBox(1)"))->setChecked(true);
    control<QLineEdit>(QStringLiteral("NameField"))->setText(QStringLiteral("Gift card"));
    control<QPlainTextEdit>(QStringLiteral("DescField"))->setPlainText(QStringLiteral("Any value"));
    control<QCheckBox>(QStringLiteral("checkbox1"))->setChecked(true);
    control<QPushButton>(QStringLiteral("INButton"))->click();
    ASSERT_EQ(editor->products().size(), 1);
    const Product card = editor->products().at(0);
    EXPECT_EQ(card.contents, QStringLiteral("Gift card"));
    // With checkbox1 ticked the name goes in front of the description, separated by a carriage
    // return. The text lands in the short description, and the long one stays empty.
    EXPECT_EQ(card.sdesc, QStringLiteral("Gift card\rAny value"));
    EXPECT_EQ(card.desc, QString());
    EXPECT_EQ(card.paths, QString());
    // The 30 common flags are taken from the ticks. The individual flags are added when the
    // product is stored on leaving it.
    EXPECT_EQ(card.options, QStringLiteral("01") + QString(28, u'0'));
    EXPECT_EQ(card.rotation, QStringLiteral("0"));
    EXPECT_EQ(editor->currentProduct(), 0);
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("NameField"))->text(), QString());
    EXPECT_TRUE(dialog->isVisible());

    // The shown product is stored before the next one is shown; a missing
    // cost keeps it shown and adds nothing.
    field(QStringLiteral("CostField(1)"))->setText(QString());
    control<QLineEdit>(QStringLiteral("NameField"))->setText(QStringLiteral("Voucher"));
    control<QPushButton>(QStringLiteral("ICButton"))->click();
    EXPECT_EQ(editor->products().size(), 1);
    EXPECT_TRUE(dialog->isVisible());
    field(QStringLiteral("CostField(1)"))->setText(QStringLiteral("2"));
    field(QStringLiteral("SDescField"))->setText(QStringLiteral("edited"));
    control<QPushButton>(QStringLiteral("ICButton"))->click();
    ASSERT_EQ(editor->products().size(), 2);
    EXPECT_EQ(editor->products().at(0).sdesc, QStringLiteral("edited"));
    // The second product starts with the ticks that were set while the first was shown.
    EXPECT_EQ(editor->products().at(1).options, QStringLiteral("01") + QString(28, u'0'));
    EXPECT_EQ(editor->currentProduct(), 1);
    // Lets the posted deletion of the closed dialog run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(AddProductTest, APickedPictureBecomesTheProductsImage) {
    control<QRadioButton>(QStringLiteral("ImageRadio"))->setChecked(true);
    EXPECT_TRUE(control(QStringLiteral("ImageButton"))->isEnabled());
    // The name is taken from the picture's file, so it cannot be typed in this mode.
    EXPECT_FALSE(control(QStringLiteral("NameField"))->isEnabled());
    ui.queueChoice(picture("a.jpg"));
    control<QPushButton>(QStringLiteral("ImageButton"))->click();
    EXPECT_EQ(dialog->ProductName(), QStringLiteral("a.jpg"));
    // Scaled to a height of 130, the picture of 400 by 300 is 173 wide.
    EXPECT_EQ(control<QLabel>(QStringLiteral("PCanvas"))->pixmap().size(), QSize(173, 130));
    control<QPushButton>(QStringLiteral("ICButton"))->click();
    ASSERT_EQ(editor->products().size(), 1);
    EXPECT_EQ(editor->products().at(0).paths, picture("a.jpg"));
    // Inserted into an empty category with nothing ticked, the product has an empty flag string
    // and not 30 zeros.
    EXPECT_EQ(editor->products().at(0).options, QString());
    EXPECT_EQ(label(QStringLiteral("PathText"))->text(), picture("a.jpg"));
}

TEST_F(AddProductTest, AChosenFolderIsLoadedIntoTheEditor) {
    control<QRadioButton>(QStringLiteral("FolderRadio"))->setChecked(true);
    // With CheckBox2 ticked each picture's product name becomes its long description, so b.png
    // gives b.jpg here as well, and the short one stays empty.
    control<QCheckBox>(QStringLiteral("CheckBox2"))->setChecked(true);
    // Cancelling the folder chooser returns to the dialog; a chosen folder is loaded, remembered
    // in the settings and closes it.
    ui.queueChoice(std::nullopt);
    control<QPushButton>(QStringLiteral("FolderButton"))->click();
    EXPECT_TRUE(dialog->isVisible());
    ui.queueChoice(path(QStringLiteral("roses")));
    control<QPushButton>(QStringLiteral("FolderButton"))->click();
    EXPECT_EQ(editor->products().contents(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(editor->products().at(1).desc, QStringLiteral("b.jpg"));
    EXPECT_EQ(editor->products().at(1).sdesc, QString());
    EXPECT_EQ(project.settings.get(keys::prefs::LastFolderHolder), path(QStringLiteral("roses")));
    EXPECT_EQ(ui.dialogs().last(), QStringLiteral("Select the folder of images"));
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
} // namespace merxly::ui::editor
