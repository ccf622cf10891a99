/*
 * Builds the site options window: a tree on the left picks one of 22 stacked pages, and a table of
 * binding rows moves values between the controls and the settings. Construction makes the frame
 * first, then the pages and the rows, and then loads the controls and snapshots what a save would
 * write. Cancel compares against that snapshot to find unsaved edits, and saving goes through a
 * draft that replaces the shared settings after all rows succeeded. Save and Cancel hide the
 * window instead of destroying it, so showing or activating it again refreshes the launch buttons
 * and picks up billing and shipping settings changed elsewhere.
 */
#include "ui/options/options_window.h"

#include "platform/guarded.h"
#include "platform/user_interaction.h"
#include "ui/options/custom_logo_win.h"
#include "ui/options/option_controls.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/window_opener.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <algorithm>

namespace merxly::ui::options {

namespace {

// One chooser for the whole process, shared by all instances of the window. While it is empty,
// pickColour falls back to the Qt dialog.
ColourChooser& colourChooser() {
    static ColourChooser chooser;
    return chooser;
}

// The tree's groups and their pages, in the order the tree is first filled.
struct TreePage {
    const char* label;
    // Index into the page stack, not the row's position: "Discounts/Coupons" is sixth in its group
    // but opens page 21.
    int page;
};
struct TreeGroup {
    const char* label;
    QList<TreePage> pages;
};

// Labels double as lookup keys for pageOf and isGroupRow, so they must stay unique. The numbers
// cover 0 to 21 once each, matching the pages buildFrame makes.
const QList<TreeGroup>& treeGroups() {
    static const QList<TreeGroup> groups = {
        {"Cart Setup",
         {{"Order Processing", 0},
          {"Cart Details", 1},
          {"Cart options 1", 2},
          {"Cart options 2", 3},
          {"Cart options 3", 4},
          {"Discounts/Coupons", 21},
          {"Billing", 5},
          {"Shipping", 6},
          {"Simple Login", 7},
          {"MYSQL Insert", 19},
          {"Email a Friend", 20},
          {"Advanced", 8}}},
        {"HTML Setup",
         {{"Themes", 9},
          {"Page Properties", 10},
          {"Meta tags", 11},
          {"Tables", 12},
          {"Fonts", 13},
          {"CSS setup", 14},
          {"Image options", 15}}},
        {"Text Setup", {{"Above Text", 16}, {"Below Text", 17}}},
        {"Templates", {{"Templates / Logo", 18}}},
    };
    return groups;
}

// Expanding "Cart Setup" again puts its rows back in this order.
const QStringList& cartSetupOnExpand() {
    // Same labels as the "Cart Setup" group above, with "Discounts/Coupons" third instead of
    // sixth. A label spelled differently here would find no page when clicked.
    static const QStringList rows = {"Order Processing", "Cart Details",   "Discounts/Coupons",
                                     "Cart options 1",   "Cart options 2", "Cart options 3",
                                     "Billing",          "Shipping",       "Simple Login",
                                     "Email a Friend",   "MYSQL Insert",   "Advanced"};
    return rows;
}

// Gives -1 for a group row or an unknown label, which treeClicked takes as "leave the page alone".
int pageOf(const QString& label) {
    for (const TreeGroup& group : treeGroups())
        for (const TreePage& page : group.pages)
            if (label == QLatin1String(page.label))
                return page.page;
    return -1;
}

bool isGroupRow(const QString& label) {
    for (const TreeGroup& group : treeGroups())
        if (label == QLatin1String(group.label))
            return true;
    return false;
}

} // namespace

// Keeps references to the settings and the opener, so both must outlive the window.
OptionsWindow::OptionsWindow(settings::Settings& settings, widgets::WindowOpener& opener,
                             const QWidget* projectWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint),
      settings_(settings), opener_(opener) {
    setObjectName(QStringLiteral("Main"));
    // An accepted close destroys the window, whereas the hide() used by Save and Cancel keeps it
    // and its controls for the next show.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Format HTML and Cart Options"));
    setFixedSize(800, 600);
    if (projectWindow)
        move(projectWindow->pos());
    // The pages were laid out for 12-pixel system text.
    QFont text = font();
    // Set before the builders run, because fonts they derive from a child's font() start from this
    // one.
    text.setPixelSize(12);
    setFont(text);

    // Comes first because it creates the page stack that page() reads.
    buildFrame();
    buildOrderPages();
    buildCartOptionPages();
    buildCheckoutPages();
    buildLoginTextPages();
    buildAdvancedPages();
    buildLookPages();
    buildFontImagePages();

    for (QList<OptionRow> part : {orderRows(), checkoutRows(), loginTextRows(), advancedRows(),
                                  lookRows(), fontImageRows()})
        rows_.append(part);

    // A row without a box is skipped here and reported by missingControls. These connections are
    // made before the launchers' below, and Qt runs slots in connection order, so refreshLaunchers
    // has the later word on a box used by both.
    for (const EnablingRow& row : enabling_)
        if (row.box)
            widgets::enableWith(*row.box, row.controls);
    // A launch button whose box enables it stays off while its window
    // cannot be made.
    for (const Launcher& launch : launchers_)
        if (launch.gatingBox)
            connect(launch.gatingBox, &QAbstractButton::toggled, this,
                    &OptionsWindow::refreshLaunchers);
    refreshLaunchers();

    // Needs the complete row table, and takes the snapshot hasChanges compares with, so it runs
    // before the guard below can ask.
    Event_Open();
    // The close box a window manager draws all the same, and Ctrl+W, ask as
    // Cancel does.
    new widgets::EditGuard(*this, [this] { return hasChanges(); });
}

OptionsWindow::~OptionsWindow() {
    // Deleting a null pointer does nothing, so no check is needed when there is no such window.
    delete CustomLogoWin::existing();
}

// Affects windows already open too, since the chooser is shared. Passing an empty function brings
// back the Qt dialog.
void OptionsWindow::setColourChooser(ColourChooser chooser) {
    colourChooser() = std::move(chooser);
}

std::optional<QColor> OptionsWindow::pickColour(const QString& prompt, const QString& start) const {
    const QColor initial = colourFromText(start);
    if (colourChooser())
        return colourChooser()(prompt, initial);
    // The cast is there because getColor wants a non-const parent. Cancelling yields an invalid
    // colour, which becomes nullopt below.
    const QColor chosen = QColorDialog::getColor(initial, const_cast<OptionsWindow*>(this), prompt);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

// Null for a number outside 0 to 21.
QWidget* OptionsWindow::page(int number) const {
    return pages_->widget(number);
}

void OptionsWindow::buildFrame() {
    auto* heading = named(new QLabel(QStringLiteral("Format HTML and Cart Options"), this),
                          QStringLiteral("StaticText1"));
    QFont large = heading->font();
    large.setPixelSize(18);
    large.setBold(true);
    heading->setFont(large);
    heading->setGeometry(12, 8, 330, 30);

    auto* banner = named(new QFrame(this), QStringLiteral("Rectangle8"));
    banner->setGeometry(350, 8, 438, 30);
    banner->setStyleSheet(QStringLiteral("QFrame#Rectangle8 { background-color: #0E39C5; }"));
    subMenuText_ = named(new QLabel(banner), QStringLiteral("SubMenuText"));
    subMenuText_->setTextFormat(Qt::PlainText);
    subMenuText_->setGeometry(10, 0, 420, 30);
    QFont banner_font = subMenuText_->font();
    banner_font.setBold(true);
    banner_font.setItalic(true);
    subMenuText_->setFont(banner_font);
    subMenuText_->setStyleSheet(QStringLiteral("color: white;"));

    tree_ = named(new QTreeWidget(this), QStringLiteral("ListBox1"));
    tree_->setGeometry(12, 46, 168, 500);
    tree_->setColumnCount(1);
    tree_->setHeaderLabels({QStringLiteral("Options")});
    tree_->setRootIsDecorated(true);
    tree_->setIndentation(12);
    tree_->setDragEnabled(false);
    tree_->setSortingEnabled(false);
    // Pages follow mouse clicks rather than the current row, so fillTree, which selects a row in
    // code, must set the page and banner itself.
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { treeClicked(item); });
    connect(tree_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { treeExpanded(item); });
    connect(tree_, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { treeCollapsed(item); });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &OptionsWindow::paintGroupRows);

    pages_ = named(new QStackedWidget(this), QStringLiteral("TabPanel1"));
    pages_->setGeometry(188, 46, 600, 500);
    // The count must exceed the largest page number in treeGroups, now 21. The pages start empty
    // and are filled by the page builders.
    for (int n = 0; n < 22; ++n)
        pages_->addWidget(new QWidget);

    auto* line = named(new QFrame(this), QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(12, 552, 776, 4);

    auto* cancel =
        named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("CancelButton1"));
    cancel->setGeometry(600, 562, 88, 28);
    connect(cancel, &QPushButton::clicked, this, &OptionsWindow::CancelButton1_Action);
    auto* save =
        named(new QPushButton(QStringLiteral(" Save"), this), QStringLiteral("SaveButton1"));
    save->setGeometry(700, 562, 88, 28);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &OptionsWindow::SaveButton1_Action);

    // Carries prefs.PopMenu; the user never sees it.
    auto* popMenu = popMenu_ = named(new QComboBox(this), QStringLiteral("fPopMenu"));
    popMenu->addItems({QStringLiteral("Popup Windows for full size images"),
                       QStringLiteral("Full size images in regular window"),
                       QStringLiteral("No link on images")});
    popMenu->setCurrentIndex(1);
    // An explicit hide() keeps the box hidden when its parent is shown.
    popMenu->hide();

    fillTree();
}

void OptionsWindow::fillTree() {
    // The tree's signals are already connected, and setExpanded below fires one of them. The flag
    // makes the click, expand and collapse handlers return until the rows are complete.
    listboxOpening_ = true;
    subMenuText_->setText(QStringLiteral("Order Processing"));
    for (const TreeGroup& group : treeGroups()) {
        auto* row = new QTreeWidgetItem(tree_, {QString::fromLatin1(group.label)});
        // Keeps the expand arrow on a group whose rows treeCollapsed has deleted. Without it an
        // empty group would offer nothing to open it with.
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        for (const TreePage& page : group.pages)
            new QTreeWidgetItem(row, {QString::fromLatin1(page.label)});
        row->setExpanded(true);
    }
    // The first child is "Order Processing", which has to agree with the banner text set above and
    // page 0 below.
    tree_->setCurrentItem(tree_->topLevelItem(0)->child(0));
    pages_->setCurrentIndex(0);
    listboxOpening_ = false;
    paintGroupRows();
}

// Clicking a group row changes the banner but keeps the current page, since pageOf gives -1 for
// it.
void OptionsWindow::treeClicked(QTreeWidgetItem* item) {
    if (listboxOpening_ || item == nullptr)
        return;
    const QString label = item->text(0);
    subMenuText_->setText(label);
    if (const int number = pageOf(label); number >= 0)
        pages_->setCurrentIndex(number);
}

// Fills a group only when it is empty, so the initial rows are not doubled. The separate "Cart
// Setup" order therefore first appears after that group has been closed and opened again.
void OptionsWindow::treeExpanded(QTreeWidgetItem* item) {
    if (listboxOpening_ || item == nullptr || item->childCount() > 0)
        return;
    const QString label = item->text(0);
    QStringList rows;
    if (label == QLatin1String("Cart Setup")) {
        rows = cartSetupOnExpand();
    } else {
        for (const TreeGroup& group : treeGroups())
            if (label == QLatin1String(group.label))
                for (const TreePage& page : group.pages)
                    rows.append(QString::fromLatin1(page.label));
    }
    for (const QString& row : rows)
        new QTreeWidgetItem(item, {row});
}

// takeChildren hands over ownership of the detached rows, so they must be deleted here. The page
// on show stays, as the page stack is not touched.
void OptionsWindow::treeCollapsed(QTreeWidgetItem* item) {
    if (listboxOpening_ || item == nullptr || !isGroupRow(item->text(0)))
        return;
    // The page rows go while the group is closed and come back when it opens.
    qDeleteAll(item->takeChildren());
}

// Greys all group rows while any row is selected, whichever group it is in. An empty brush
// restores the default background.
void OptionsWindow::paintGroupRows() {
    const bool selected = !tree_->selectedItems().isEmpty();
    for (int n = 0; n < tree_->topLevelItemCount(); ++n) {
        QTreeWidgetItem* row = tree_->topLevelItem(n);
        row->setBackground(0, selected ? QBrush(QColor(0xBF, 0xBF, 0xBF)) : QBrush());
    }
}

// Registers the button so refreshLaunchers can manage it. The click handler copies the window
// name, because the reference parameter is gone by the time of a click. The caller places the
// returned button.
QPushButton* OptionsWindow::launcher(const QString& name, const QString& caption,
                                     const QString& window, QAbstractButton* gatingBox) {
    QPushButton* launch = button(name, caption);
    launchers_.append({launch, window, gatingBox});
    connect(launch, &QPushButton::clicked, this, [this, window] {
        // The billing and shipping window starts from this window's boxes.
        if (window == QLatin1String("BSWin"))
            UpdateBS();
        opener_.open(window);
    });
    return launch;
}

// A button is on when its window can be opened and its gating box, if it has one, is checked. The
// pointers clear themselves when a widget is destroyed: a lost button is skipped, and a lost box
// no longer restricts its button.
void OptionsWindow::refreshLaunchers() {
    for (const Launcher& launch : launchers_) {
        if (!launch.button)
            continue;
        bool on = opener_.canOpen(launch.window);
        if (on && launch.gatingBox)
            on = launch.gatingBox->isChecked();
        launch.button->setEnabled(on);
    }
}

// Collects names from both the binding table and the enabling rows. A control that was made but
// never placed inside this window counts as missing, and each enabling row without a box adds "no
// box".
QStringList OptionsWindow::missingControls() const {
    QList<widgets::SettingBinding> bindings;
    for (const OptionRow& row : rows_)
        bindings.append(row.binding);
    QStringList missing =
        widgets::SettingBindings(const_cast<OptionsWindow&>(*this), bindings).missingControls();
    for (const EnablingRow& row : enabling_) {
        if (!row.box)
            missing.append(QStringLiteral("no box"));
        for (const QWidget* control : row.controls)
            if (!isAncestorOf(control))
                missing.append(control->objectName());
    }
    return missing;
}

namespace {

// The member pointer selects the opening or the saving sequence. Steps 2, 0, kPlain, 1 come out as
// 1, 2, kPlain: zero drops the row, and plain rows go last because kPlain is the largest int. The
// stable sort keeps table order among equal steps, which the plain rows depend on.
QList<widgets::SettingBinding> inOrder(const QList<OptionRow>& rows, int OptionRow::*step) {
    QList<OptionRow> sorted;
    for (const OptionRow& row : rows)
        if (row.*step > 0)
            sorted.append(row);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [step](const OptionRow& a, const OptionRow& b) { return a.*step < b.*step; });
    QList<widgets::SettingBinding> bindings;
    for (const OptionRow& row : sorted)
        bindings.append(row.binding);
    return bindings;
}

} // namespace

// Fills the controls from the settings, both at construction and when Cancel throws edits away.
// The two snapshots must follow the loading, or the freshly loaded values would count as edits.
void OptionsWindow::Event_Open() {
    platform::guarded(QStringLiteral("Error in main open"), false, [this] {
        widgets::SettingBindings(*this, inOrder(rows_, &OptionRow::openStep)).loadAll(settings_);
        return true;
    });
    rememberBillingShipping();
    rememberControls();
}

// Runs the saving sequence on a copy, so the shared settings stay untouched. On an exception it
// returns the snapshot itself, which makes hasChanges compare equal.
settings::Settings OptionsWindow::written(const settings::Settings& over) const {
    // Saving only reads the controls; the bindings take the window as their
    // root either way.
    settings::Settings draft = over;
    try {
        widgets::SettingBindings(const_cast<OptionsWindow&>(*this),
                                 inOrder(rows_, &OptionRow::saveStep))
            .saveAll(draft);
    } catch (...) {
        // Save reports it; here the controls only count as unchanged.
        return controlsSeen_;
    }
    return draft;
}

// The base is stored along with the result because other windows may change the shared settings
// meanwhile. Comparing over the same frozen base keeps their changes from looking like edits made
// here.
void OptionsWindow::rememberControls() {
    controlsOver_ = settings_;
    controlsSeen_ = written(controlsOver_);
}

// Compares results, not events, so a text changed and then typed back counts as unchanged.
bool OptionsWindow::hasChanges() const {
    return written(controlsOver_) != controlsSeen_;
}

// Reloading uses the current settings, so values that controls or other windows wrote directly
// into them survive a cancel.
void OptionsWindow::CancelButton1_Action() {
    const bool changed = hasChanges();
    if (!widgets::mayDiscardEdits(changed))
        return;
    // Discarded edits must not come back the next time the window shows,
    // nor be saved by a later Save.
    if (changed)
        Event_Open();
    hide();
}

// Does not hide the window; the button handler does. The draft starts from the current settings
// rather than the snapshot's base, so settings that no row saves keep what other windows wrote.
bool OptionsWindow::SaveClose() {
    if (cssEnabled_->isChecked() && cssUrl_->text().isEmpty()) {
        platform::showMessage(QStringLiteral(
            "Please enter the URL to your CSS page or disable the CSS support option."));
        return false;
    }
    // Written into a copy first, so that a save that fails part way leaves
    // every setting as it was.
    settings::Settings draft = settings_;
    const bool saved =
        platform::guarded(QStringLiteral("Error closing html options window"), false, [&] {
            widgets::SettingBindings(*this, inOrder(rows_, &OptionRow::saveStep)).saveAll(draft);
            return true;
        });
    if (!saved)
        return false;
    // Both snapshots are renewed after this assignment. Otherwise the window would take its own
    // save for another window's change, and Cancel would still ask about saved edits.
    settings_ = draft;
    rememberBillingShipping();
    rememberControls();
    return true;
}

void OptionsWindow::SaveButton1_Action() {
    SaveClose();
    hide();
}

// Key presses arrive here when the focused child leaves them unhandled, so Enter in a multi-line
// text box still starts a new line there. The window is not a QDialog, so Qt does not route Enter
// to the default button by itself.
void OptionsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SaveButton1_Action();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OptionsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshLaunchers();
    // Reloading just on a difference keeps unsaved ticks in those boxes when nothing changed
    // elsewhere.
    if (billingShippingChanged())
        refreshFromSettings();
}

void OptionsWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // This event comes both when the window gains and when it loses activation; the second test
    // keeps the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        refreshLaunchers();
        if (billingShippingChanged())
            refreshFromSettings();
    }
}

// The picture is remembered even when there is no canvas yet. A null picture clears the canvas.
void OptionsWindow::showLogo(const QImage& picture) {
    logoPicture_ = picture;
    if (logoCanvas_)
        logoCanvas_->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

// Setting the index already chosen emits no change signal, so the preview is shown explicitly in
// either case.
void OptionsWindow::selectLogo(int choice) {
    logoPop_->setCurrentIndex(choice);
    logoCanvas_->show();
}

} // namespace merxly::ui::options
