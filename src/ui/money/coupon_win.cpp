/*
 * Edits the shop's coupon list and the four settings that go with it, and writes both out. The
 * constructor builds the controls, then Event_Open fills them from the settings and from the
 * coupon list in the configuration folder. While the window is open the tree widget holds the
 * coupons as four columns of text: the fields below it are copied in by the list buttons, and
 * coupons() reads it back for writing. CreateCoupon must succeed before storeSettings runs,
 * because it can refuse the path or fill in an empty one. Closing with save and creating the file
 * share these two steps, but the second keeps the window open and asks for the pages to be
 * rewritten.
 */
#include "ui/money/coupon_win.h"

#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "platform/guarded.h"
#include "platform/user_interaction.h"
#include "settings/catalogue.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/money/coupons.h"
#include "ui/money/money_widgets.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/fixed_placement.h"

#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using merxly::settings::Settings;
using merxly::site::scripts::Coupon;
using merxly::ui::widgets::placeAt;

namespace merxly::ui::money {

namespace {

namespace sc = keys::shoppingcart;

// These words are data as well as display text. editedCoupon puts one of them in the Type column,
// coupons() passes that column on to the written list, and Listbox1_CellClick compares against
// kAmountOff to choose the radio button. Changing the wording would make amount coupons in
// existing lists show as percentages.
const QString kAmountOff = QStringLiteral("Amount Off");
const QString kPercentOff = QStringLiteral("Percent Off");

} // namespace

// With Qt::Window this is a window of its own even when it has a parent, which still owns it. The
// flags ask for close and minimize buttons but no maximize button, in keeping with the fixed size.
CouponWin::CouponWin(Settings& settings, CouponWinHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      settings_(settings), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("CouponWin"));
    setWindowTitle(QStringLiteral("Coupon Control"));
    // The window has to be created with new, and an opener that keeps a plain pointer to it must
    // not use that pointer after the window closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(800, 600);
    setFont(systemFont());

    // The three builders come first because Event_Open writes straight through the field pointers
    // they set. The edit guard is made last, when the controls already hold the stored values
    // rather than their initial texts.
    buildSettingsArea();
    buildCouponList();
    buildButtons();
    Event_Open();
    edits_ = new widgets::EditGuard(*this);
}

// Whether coupons are on, and the texts and file the cart uses.
void CouponWin::buildSettingsArea() {
    enabled_ = placeAt(
        new QCheckBox(QStringLiteral("Enable Coupons (check this to allow coupons in your site)"),
                      this),
        QStringLiteral("UsingCouponsBox"), QRect(20, 14, 520, 20));
    QFont bold = enabled_->font();
    bold.setBold(true);
    enabled_->setFont(bold);
    auto* load = placeAt(new QPushButton(QStringLiteral("Load Coupon.txt file"), this),
                         QStringLiteral("LoadCoupontxtbutton"), QRect(600, 10, 180, 26));
    placeLabel(this, QStringLiteral("StaticText2"),
               QStringLiteral("You can have the coupons be for one site or for all. If it is just "
                              "for one site then leave the name like coupon.txt, but if it is for "
                              "multiple enter the path to the file on the server. for example it "
                              "might be \"/usr/local/coupon.txt\"  You can add coupons by editing "
                              "the coupon.txt at any point without remaking the site."),
               QRect(20, 44, 760, 50))
        ->setWordWrap(true);
    // Makes one row of label and text field. The field starts one pixel higher and is two pixels
    // taller than its label, so both share a centre line: with top 102 the label spans 102 to 122
    // and the field 101 to 123. The text given here is a starting value that Event_Open replaces
    // with the stored setting.
    const auto labelledField = [this](const char* label, const char* labelName, const char* name,
                                      const char* text, const char* tip, int top) {
        placeLabel(this, QLatin1String(labelName), QLatin1String(label), QRect(20, top, 160, 20));
        auto* field = placeAt(new QLineEdit(QLatin1String(text), this), QLatin1String(name),
                              QRect(190, top - 1, 590, 22));
        field->setToolTip(QLatin1String(tip));
        return field;
    };
    textField_ = labelledField("Text to show user", "StaticText6", "couponTextField",
                               "Enter any coupons below for further savings",
                               "This is the text that the user sees before entering a coupon", 102);
    buttonField_ = labelledField("Button Text", "StaticText7", "couponButtonField", "Redeem Coupon",
                                 "This is the text to go on the button to redeem a coupon", 130);
    pathField_ = labelledField("File Name and Location", "StaticText1", "couponPathField",
                               "coupon.txt", "This is the file name for the coupon.txt file.", 158);
    connect(load, &QPushButton::clicked, this, [this] { LoadCoupontxtbutton_Action(); });
}

// The list of coupons and the fields that edit one of them.
void CouponWin::buildCouponList() {
    list_ = placeAt(new QTreeWidget(this), QStringLiteral("Listbox1"), QRect(20, 190, 760, 232));
    list_->setColumnCount(4);
    list_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Value"),
                            QStringLiteral("Expiration")});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Four columns of 186 take 744 of the 760 pixels, which leaves 16 for the frame and a scroll
    // bar.
    for (int column = 0; column < 4; ++column)
        list_->setColumnWidth(column, 186);

    // Controls made with the group as parent are placed relative to its corner, not to the
    // window's. The shared parent also makes the two radio buttons below exclusive, since Qt
    // groups radio buttons by parent.
    auto* group = placeAt(new QGroupBox(QStringLiteral("Add / Delete Coupons"), this),
                          QStringLiteral("GroupBox1"), QRect(20, 430, 760, 100));
    placeLabel(group, QStringLiteral("StaticText3"), QStringLiteral("Name"), QRect(12, 26, 50, 20));
    nameField_ = placeAt(new QLineEdit(group), QStringLiteral("namefield"), QRect(66, 25, 330, 22));
    placeLabel(group, QStringLiteral("StaticText5"), QStringLiteral("Expiration"),
               QRect(420, 26, 80, 20));
    expirationField_ =
        placeAt(new QLineEdit(group), QStringLiteral("expirationField"), QRect(500, 25, 110, 22));
    // The mask asks for digits around fixed slashes but does not check the calendar, so 99/99/9999
    // fits it too. The slashes are part of text(): a field with no digits in it still yields "//",
    // not an empty string.
    expirationField_->setInputMask(QStringLiteral("99/99/9999"));
    // Month, day and year, as the cart reads the expiration.
    expirationField_->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    placeLabel(group, QStringLiteral("StaticText4"), QStringLiteral("Value"),
               QRect(12, 62, 50, 20));
    valueField_ =
        placeAt(new QLineEdit(group), QStringLiteral("valuefield"), QRect(66, 61, 80, 22));
    amountRadio_ = placeAt(new QRadioButton(QStringLiteral("amount off total"), group),
                           QStringLiteral("AmoutRadio"), QRect(160, 62, 140, 20));
    amountRadio_->setChecked(true);
    amountRadio_->setToolTip(QStringLiteral("For example this might be $5 off total order"));
    percentRadio_ = placeAt(new QRadioButton(QStringLiteral("Percentage off of total"), group),
                            QStringLiteral("PercentRadio"), QRect(305, 62, 180, 20));
    percentRadio_->setToolTip(QStringLiteral("For example this might be 5% off total order"));
    const auto groupButton = [group](const char* name, const char* text, const char* tip,
                                     int left) {
        auto* button = placeAt(new QPushButton(QLatin1String(text), group), QLatin1String(name),
                               QRect(left, 60, 80, 24));
        button->setToolTip(QLatin1String(tip));
        button->setAutoDefault(false);
        return button;
    };
    auto* remove = groupButton("deletebutton", "Delete", "Delete the current coupon", 494);
    auto* add = groupButton("NewButton1", "New", "Add a new coupon", 582);
    auto* saveRow = groupButton("SaveButton1", "Save", "Save the current coupon", 670);
    // The press signal comes from the mouse, not from selection changes made in code.
    // SaveButton1_Action relies on this: it can select a new blank row without having the edit
    // fields overwritten by it.
    connect(list_, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) {
        Listbox1_CellClick(list_->indexOfTopLevelItem(item));
    });
    connect(saveRow, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });
    connect(add, &QPushButton::clicked, this, [this] { NewButton1_Action(); });
    connect(remove, &QPushButton::clicked, this, [this] { deletebutton_Action(); });
}

// Cancel, and the two that write the coupon files.
void CouponWin::buildButtons() {
    const auto bottomButton = [this](const char* name, const char* text, const QRect& rect) {
        auto* button =
            placeAt(new QPushButton(QLatin1String(text), this), QLatin1String(name), rect);
        button->setAutoDefault(false);
        return button;
    };
    auto* cancel = bottomButton("cancelButton", "Cancel", QRect(20, 560, 90, 26));
    auto* create = bottomButton("CreateButton", "Create Coupon File", QRect(520, 560, 140, 26));
    auto* closeSave = bottomButton("CloseButton12", "Close and Save", QRect(670, 560, 110, 26));

    // The guard does not exist yet when this connection is made. The lambda captures the window
    // and reads edits_ at the click, by which time the constructor has set it.
    connect(cancel, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(create, &QPushButton::clicked, this, [this] { CreateButton_Action(); });
    connect(closeSave, &QPushButton::clicked, this, [this] { CloseButton12_Action(); });
}

// Rows come out in list order, with the columns in the order of Coupon's members: name, type,
// value, expiration. Text typed in the edit fields but not yet put in the list by Save or New is
// not included.
QList<Coupon> CouponWin::coupons() const {
    QList<Coupon> rows;
    for (int r = 0; r < list_->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = list_->topLevelItem(r);
        rows.append({item->text(0), item->text(1), item->text(2), item->text(3)});
    }
    return rows;
}

void CouponWin::Event_Open() {
    enabled_->setChecked(settings_.get(sc::CouponsEnabled));
    buttonField_->setText(settings_.get(sc::CouponsButtontext));
    pathField_->setText(settings_.get(sc::couponsPath));
    textField_->setText(settings_.get(sc::CouponsText));
    // This is the same file that CreateCoupon writes, so the list reopens as it was last written.
    // The path field does not matter here. With no such file the list simply starts empty.
    const QString file =
        platform::AppPaths::configFile(QLatin1String(site::scripts::couponListName));
    if (QFileInfo(file).isFile()) {
        if (const auto text = platform::readTextFile(file))
            LoadCoupon(*text);
    }
}

// Replaces the list rather than adding to it. Nothing is written to disk at this point; the loaded
// rows reach the coupon file when CreateCoupon next runs. The parser needs its full qualification
// because this method has the same name and would hide it.
void CouponWin::LoadCoupon(const QString& text) {
    platform::guarded(QStringLiteral("error in load Coupon"), false, [&] {
        list_->clear();
        for (const Coupon& coupon : site::scripts::LoadCoupon(text))
            fillRow(list_->topLevelItemCount(), coupon);
        return true;
    });
}

Coupon CouponWin::editedCoupon() const {
    return {nameField_->text(), amountRadio_->isChecked() ? kAmountOff : kPercentOff,
            valueField_->text(), expirationField_->text()};
}

// Overwrites the given row, or appends one if the row does not exist. Callers append by passing
// the current count: with three coupons, row 3 finds no item, and the new item becomes the fourth.
// A larger number would also land at the end, not at that position.
void CouponWin::fillRow(int row, const Coupon& coupon) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (item == nullptr)
        item = new QTreeWidgetItem(list_);
    item->setText(0, coupon.name);
    item->setText(1, coupon.type);
    item->setText(2, coupon.value);
    item->setText(3, coupon.expiration);
}

void CouponWin::Listbox1_CellClick(int row) {
    platform::guarded(QStringLiteral("Error in row click"), false, [&] {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        // A press that matches no top-level item gives row -1, for which the tree returns null,
        // and the fields keep their contents.
        if (item == nullptr)
            return true;
        nameField_->setText(item->text(0));
        // Case is ignored, so "amount off" from a loaded file still selects the amount button. Any
        // other type text selects the percentage. Saving the row afterwards stores the spelling of
        // the constants above.
        const bool amount = item->text(1).compare(kAmountOff, Qt::CaseInsensitive) == 0;
        (amount ? amountRadio_ : percentRadio_)->setChecked(true);
        valueField_->setText(item->text(2));
        expirationField_->setText(item->text(3));
        return true;
    });
}

// Updates the selected coupon, or adds one when nothing is selected. With two rows and no
// selection, row becomes 2, a blank third item is made and selected, and the fields are then
// copied into it. As that row stays selected, a second press updates it instead of adding another.
void CouponWin::SaveButton1_Action() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    int row = selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.first());
    if (row < 0) {
        row = list_->topLevelItemCount();
        fillRow(row, {});
        list_->setCurrentItem(list_->topLevelItem(row));
    }
    fillRow(row, editedCoupon());
}

// Appends the edited coupon whatever is selected and leaves the selection alone, so a following
// Save still writes to the row selected before. Names are not compared with those already listed.
void CouponWin::NewButton1_Action() {
    platform::guarded(QStringLiteral("error in append Todo"), false, [this] {
        // A coupon without a code is no coupon: the name field waits for it.
        const Coupon coupon = editedCoupon();
        if (coupon.name.trimmed().isEmpty()) {
            nameField_->setFocus();
            return true;
        }
        fillRow(list_->topLevelItemCount(), coupon);
        return true;
    });
}

void CouponWin::deletebutton_Action() {
    platform::guarded(QStringLiteral("error in append Todo"), false, [this] {
        // Deleting a QTreeWidgetItem also takes it out of its tree, so no separate removal is
        // needed. The edit fields keep the deleted coupon's text, and New can put it back.
        const QList<QTreeWidgetItem*> selected = list_->selectedItems();
        if (selected.isEmpty())
            platform::showMessage(QStringLiteral("No coupon selected, please select a coupon"));
        else
            delete selected.first();
        return true;
    });
}

void CouponWin::LoadCoupontxtbutton_Action() {
    platform::guarded(QStringLiteral("Error in load coupon txt file"), false, [this] {
        const auto chosen =
            platform::interaction().chooseOpenFile(QStringLiteral("Load Coupon.txt file"), {});
        // A cancelled dialog, or a path that does not exist, leaves the present list untouched.
        if (!chosen || !QFileInfo::exists(*chosen))
            return true;
        LoadCoupon(platform::readTextFile(*chosen).value_or(QString()));
        return true;
    });
}

// The path is checked before anything is written, so a refusal leaves both files and the settings
// as they were. A true result means the path was accepted; it does not report whether the two
// writes succeeded.
bool CouponWin::CreateCoupon() {
    const site::scripts::CouponScript script = site::scripts::CreateCouponPHP(pathField_->text());
    if (!script.problem.isEmpty()) {
        platform::showMessage(script.problem);
        return false;
    }
    // The name is put into the field itself, so the user sees it and the storeSettings call that
    // follows stores it in place of the empty text.
    if (pathField_->text().isEmpty())
        pathField_->setText(QLatin1String(site::scripts::couponListName));
    // A file that cannot be written is passed over; the old one stays whole.
    platform::AppPaths::ensureConfigFolder();
    platform::writeTextAtomically(
        platform::AppPaths::configFile(QLatin1String(site::scripts::couponScriptName)),
        script.text);
    platform::writeTextAtomically(
        platform::AppPaths::configFile(QLatin1String(site::scripts::couponListName)),
        site::scripts::CreateCouponTxt(coupons()));
    return true;
}

void CouponWin::storeSettings() {
    settings_.set(sc::CouponsEnabled, enabled_->isChecked());
    settings_.set(sc::CouponsButtontext, buttonField_->text());
    settings_.set(sc::couponsPath, pathField_->text());
    settings_.set(sc::CouponsText, textField_->text());
}

// A refused path keeps the window open with nothing stored, so the user can correct it. Unlike
// CreateButton_Action, this does not ask for the pages to be rewritten.
void CouponWin::CloseButton12_Action() {
    if (!CreateCoupon())
        return;
    storeSettings();
    close();
}

void CouponWin::CreateButton_Action() {
    platform::guarded(QStringLiteral("Error in Couponwin.CreateButton"), false, [this] {
        if (!CreateCoupon())
            return false;
        // The pages are written as the window shows the coupons: a merchant
        // who ticked "Enable Coupons" and pressed this button expects the
        // coupon field on the site, and the project must say what the site
        // now shows, or the next publish would take it away again.
        storeSettings();
        // The window stays open after this button, so the guard is told of the new state once the
        // settings are stored and CreateCoupon has made its possible change to the path field.
        edits_->remember();
        // The list goes into the site with its pages; the per-user folder it
        // is kept in also holds the program's own scripts, nothing the
        // merchant opens.
        if (hooks_.rewritePages)
            hooks_.rewritePages();
        return true;
    });
}

} // namespace merxly::ui::money
