/*
 * Edits a list of tax regions and turns it into the stored tax settings. The build calls make the
 * controls, Event_Open fills them, and Save reads the rows back through regions() and hands them
 * to taxFragments for the texts to store. The list and the editors mirror the selected row both
 * ways: pressing or ticking a row updates the editors, while the fields and check boxes write back
 * to the row. Because of that, a row must be selected before the editors are filled, and the
 * window's own ticks are made with changingCells_ set.
 */
#include "ui/money/sales_win.h"

#include "platform/guarded.h"
#include "settings/catalogue.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "ui/money/money_widgets.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/setting_bindings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTreeWidget>

using merxly::settings::Settings;
using merxly::site::rules::TaxRegion;
using merxly::ui::widgets::placeAt;

namespace merxly::ui::money {

namespace {

namespace sc = keys::shoppingcart;

// Columns 0 and 1 hold the name and the abbreviation; these two carry only a tick.
constexpr int kTax = 2;
constexpr int kDefault = 3;
// resizeEvent measures its moves from this size, so it has to agree with the rectangles in the
// build methods.
constexpr QSize kDesignSize(547, 298);

bool ticked(const QTreeWidgetItem* item, int column) {
    return item->checkState(column) == Qt::Checked;
}

void tick(QTreeWidgetItem* item, int column, bool on) {
    item->setCheckState(column, on ? Qt::Checked : Qt::Unchecked);
}

// A button that never takes the keyboard focus, so clicking it does not end
// the editing of a field.
QPushButton* bevel(QWidget* parent, const char* name, const char* text, const QRect& rect) {
    auto* button = placeAt(new QPushButton(QLatin1String(text), parent), QLatin1String(name), rect);
    // The name and abbreviation fields write to the selected row when they lose focus. Without
    // focus on this button, New can read what was typed before that happens.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

} // namespace

SalesWin::SalesWin(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("SalesWin"));
    setWindowTitle(QStringLiteral("Tax Exemption"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kDesignSize);
    setMinimumSize(64, 64);
    setFont(systemFont());

    buildRegionList();
    buildRegionEditors();
    buildBottomRow();
    // Runs after the three build calls so that it sees their controls; one created later would
    // stay put on a resize. Only direct children are recorded, because the list lays out its own
    // header and scroll bars.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        designPlaces_.insert(child, child->geometry());

    platform::guarded(QStringLiteral("error on open for sales window"), false, [this] {
        Event_Open();
        return true;
    });
    // Created after Event_Open, so the guard meets controls that are already filled.
    edits_ = new widgets::EditGuard(*this);
}

// The default sets and the list of regions.
void SalesWin::buildRegionList() {
    placeLabel(this, QStringLiteral("StaticTextx(0)"), QStringLiteral("Load Default Set"),
               QRect(13, 10, 110, 20));
    auto* popup =
        placeAt(new QComboBox(this), QStringLiteral("StatePopup"), QRect(125, 9, 170, 22));
    // Filling an empty combo box selects entry 0 and emits currentIndexChanged. The signal is
    // connected further down, so StatePopup_Change does not run here while list_ is still null.
    popup->addItems(
        {QStringLiteral("None"), QStringLiteral("USA States"), QStringLiteral("Canada Provinces")});

    list_ = placeAt(new QTreeWidget(this), QStringLiteral("ListBox1"), QRect(13, 39, 517, 130));
    list_->setColumnCount(4);
    list_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Abbreviation"),
                            QStringLiteral("Tax"), QStringLiteral("Default")});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows can be dragged into another order, and regions() returns them in that order, so
    // dragging changes what Save stores.
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Integer arithmetic: the two text columns get 517 * 35 / 100 - 4 = 176 pixels each and the
    // two tick columns 517 * 15 / 100 - 2 = 75 each. That is 502 in all, which fits the list's 517
    // with the scroll bar always shown.
    for (int column = 0; column < 4; ++column)
        list_->setColumnWidth(column, 517 * (column < 2 ? 35 : 15) / 100 - (column < 2 ? 4 : 2));
    connect(popup, &QComboBox::currentIndexChanged, this,
            [this](int index) { StatePopup_Change(index); });
    connect(list_, &QTreeWidget::itemPressed, this,
            [this](QTreeWidgetItem* item) { ListBox1_CellClick(item); });
    // itemChanged also fires for changes made in code. The flag filters out the window's own
    // ticks, and the column test filters out the names written when a field loses focus.
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!changingCells_ && (column == kTax || column == kDefault))
            ListBox1_CellAction(item, column);
    });
}

// The selected region's fields, and the message shown with the tax.
void SalesWin::buildRegionEditors() {
    placeLabel(this, QStringLiteral("StaticTextx(1)"), QStringLiteral("Long Name"),
               QRect(13, 178, 120, 20));
    name_ = placeAt(new widgets::EditSelectAllField(this), QStringLiteral("EditField1"),
                    QRect(135, 177, 140, 22));
    default_ = placeAt(new QCheckBox(QStringLiteral("Default Tax"), this),
                       QStringLiteral("CheckBox2"), QRect(284, 178, 172, 20));
    auto* remove = bevel(this, "BevelRemove", "Remove", QRect(460, 176, 70, 24));
    placeLabel(this, QStringLiteral("StaticTextx(2)"), QStringLiteral("Abbreviated Name"),
               QRect(13, 205, 120, 20));
    abbreviation_ = placeAt(new widgets::EditSelectAllField(this), QStringLiteral("EditField2"),
                            QRect(135, 204, 140, 22));
    tax_ = placeAt(new QCheckBox(QStringLiteral("Apply Tax to this Name"), this),
                   QStringLiteral("CheckBox1"), QRect(284, 205, 172, 20));
    auto* add = bevel(this, "BevelNew", "New", QRect(460, 203, 70, 24));
    placeLabel(this, QStringLiteral("StaticTextx(3)"), QStringLiteral("Tax Message:"),
               QRect(13, 232, 120, 20));
    message_ = placeAt(new widgets::EditSelectAllField(this), QStringLiteral("fSalesExemptMessage"),
                       QRect(135, 231, 320, 22));
    connect(add, &QPushButton::clicked, this, [this] { BevelNew_Action(); });
    connect(remove, &QPushButton::clicked, this, [this] { BevelRemove_Action(); });
    // toggled fires for setChecked in code as well as for clicks, so filling the editors also runs
    // these two handlers on the selected row.
    connect(tax_, &QCheckBox::toggled, this, [this](bool on) { CheckBox1_Action(on); });
    connect(default_, &QCheckBox::toggled, this, [this](bool on) { CheckBox2_Action(on); });
    // The row takes the text when the field is left, not with each key. With no row selected, the
    // text just stays in the field for New to use.
    widgets::onFocusOut(*name_, [this] {
        if (QTreeWidgetItem* row = selectedRow())
            row->setText(0, name_->text());
    });
    widgets::onFocusOut(*abbreviation_, [this] {
        if (QTreeWidgetItem* row = selectedRow())
            row->setText(1, abbreviation_->text());
    });
}

// Cancel, what the exemption is for, and Save.
void SalesWin::buildBottomRow() {
    auto* cancel = placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                           QStringLiteral("CancelButton1"), QRect(13, 266, 70, 24));
    cancel->setAutoDefault(false);
    placeLabel(this, QStringLiteral("StaticTextx(4)"), QStringLiteral("Exemption for:"),
               QRect(100, 268, 95, 20));
    // The index in kinds_ is the stored exemption type: 0 city, 1 state, 2 country. The buttons
    // share one parent, so Qt keeps a single one of them checked.
    kinds_[0] = placeAt(new QRadioButton(QStringLiteral("City"), this),
                        QStringLiteral("buttonCity"), QRect(196, 268, 60, 20));
    kinds_[1] = placeAt(new QRadioButton(QStringLiteral("State"), this),
                        QStringLiteral("ButtonState"), QRect(258, 268, 64, 20));
    kinds_[1]->setChecked(true);
    kinds_[2] = placeAt(new QRadioButton(QStringLiteral("Country"), this),
                        QStringLiteral("ButtonCountry"), QRect(324, 268, 80, 20));
    auto* save = placeAt(new QPushButton(QStringLiteral("Save"), this),
                         QStringLiteral("SaveButton1"), QRect(460, 266, 70, 24));
    save->setDefault(true);
    clickOnReturn(*this, *save);
    connect(cancel, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });
}

// Only top-level rows are read. That covers the list because appendRow stops rows from accepting a
// drop, so none can become the child of another.
QList<TaxRegion> SalesWin::regions() const {
    QList<TaxRegion> rows;
    for (int r = 0; r < list_->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = list_->topLevelItem(r);
        rows.append({item->text(0), item->text(1), ticked(item, kTax), ticked(item, kDefault)});
    }
    return rows;
}

void SalesWin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    platform::guarded(QStringLiteral("Error on resize sales exemption window"), false, [this] {
        const int down = height() - kDesignSize.height();
        const int across = width() - kDesignSize.width();
        // Positions are worked out from the recorded design rectangle, not the current one, so
        // repeated resizes do not add up. At 647 by 398, across and down are both 100: Save moves
        // from (460, 266) to (560, 366), while a left-hand control such as Cancel moves only down,
        // from (13, 266) to (13, 366).
        for (auto it = designPlaces_.cbegin(); it != designPlaces_.cend(); ++it) {
            QWidget* control = it.key();
            const QRect place = it.value();
            const QString name = control->objectName();
            // The popup row above the list keeps its place, and the list itself is only resized,
            // further down.
            if (place.top() < list_->y() || control == list_)
                continue;
            if (name == u"StaticTextx(4)" || name == u"buttonCity" || name == u"ButtonState" ||
                name == u"ButtonCountry")
                continue;
            const bool right =
                name == u"BevelRemove" || name == u"BevelNew" || name == u"SaveButton1";
            control->move(place.left() + (right ? across : 0), place.top() + down);
        }
        // The window may shrink to 64 by 64, where height() - 185 is negative; qMax keeps the size
        // at zero or more.
        list_->resize(qMax(0, width() - 30), qMax(0, height() - 185));
        return true;
    });
}

void SalesWin::appendRow(const TaxRegion& region) {
    // Setting flags and ticks emits itemChanged once the item is in the list. The rollback
    // restores the earlier value on return, so callers that have already set the flag are not
    // disturbed.
    const QScopedValueRollback quiet(changingCells_, true);
    auto* item = new QTreeWidgetItem(list_, {region.name, region.abbreviation});
    // A row without the drop flag can still be dragged between others, but nothing can be dropped
    // onto it.
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled) &
                   ~Qt::ItemIsDropEnabled);
    tick(item, kTax, region.taxed);
    tick(item, kDefault, region.isDefault);
}

// The list allows a single selection, so the first entry is the only one. Callers have to handle
// null, which means that no row is selected.
QTreeWidgetItem* SalesWin::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// The item must already be the selected row. Changing a check box runs its handler, which writes
// to selectedRow(); with another row still selected, that row would receive this item's ticks.
void SalesWin::copyIntoEditors(QTreeWidgetItem* item) {
    name_->setText(item->text(0));
    abbreviation_->setText(item->text(1));
    tax_->setChecked(ticked(item, kTax));
    default_->setChecked(ticked(item, kDefault));
}

void SalesWin::Event_Open() {
    message_->setText(settings_.get(sc::salesExemptMessage));
    for (const TaxRegion& region : site::rules::parseTaxRegions(settings_.get(sc::SalesExempt),
                                                                settings_.get(sc::salesExemptList)))
        appendRow(region);
    const qint32 kind = settings_.get(sc::salesExemptType);
    // A stored type outside 0 to 2 falls back to State: 5, for example, checks kinds_[1].
    kinds_[kind >= 0 && kind <= 2 ? kind : 1]->setChecked(true);
    if (list_->topLevelItemCount() > 0) {
        // Selecting comes before copying, so the check box handlers act on this first row.
        list_->setCurrentItem(list_->topLevelItem(0));
        copyIntoEditors(list_->topLevelItem(0));
    }
}

void SalesWin::SaveButton1_Action() {
    const bool saved =
        platform::guarded(QStringLiteral("error on close for sales window"), false, [this] {
            const QList<TaxRegion> rows = regions();
            // With no rows there is nothing to build fragments from. The three texts are emptied
            // and the method returns early, so the message and the exemption type keep their
            // stored values.
            if (rows.isEmpty()) {
                settings_.set(sc::SalesExempt, QString());
                settings_.set(sc::salesExemptList, QString());
                settings_.set(sc::salesExemptOnLoad, QString());
                return true;
            }
            const QString message = message_->text();
            const site::rules::TaxFragments f = site::rules::taxFragments(rows, message);
            // Without a default row, the default value stored earlier is left as it is.
            if (f.hasDefault)
                settings_.set(sc::SalesExemptDefaultValue, f.defaultValue);
            settings_.set(sc::salesExemptOnLoad, f.onLoad);
            settings_.set(sc::salesExemptList, f.condition);
            settings_.set(sc::SalesExempt, f.salesExempt);
            settings_.set(sc::salesExempt2, f.salesExempt2);
            settings_.set(sc::salesExemptMessage, message);
            // State is the starting value, so only city and country need a test.
            qint32 kind = 1;
            if (kinds_[0]->isChecked())
                kind = 0;
            else if (kinds_[2]->isChecked())
                kind = 2;
            settings_.set(sc::salesExemptType, kind);
            return true;
        });
    // Only a guarded call that yields true closes the window; otherwise it stays open with the
    // entries still in it.
    if (saved)
        close();
}

void SalesWin::StatePopup_Change(int index) {
    platform::guarded(QStringLiteral("Error on the change for States in Tax "), false, [&] {
        // Entry 0 leaves the set empty, which clears the list. An index outside the three entries,
        // such as -1 for no selection, returns before the list is touched.
        QList<TaxRegion> set;
        if (index == 1)
            set = site::rules::usaStates();
        else if (index == 2)
            set = site::rules::canadaProvinces();
        else if (index != 0)
            return true;
        list_->clear();
        for (const TaxRegion& region : set)
            appendRow(region);
        if (!set.isEmpty())
            list_->setCurrentItem(list_->topLevelItem(0));
        return true;
    });
}

void SalesWin::ListBox1_CellClick(QTreeWidgetItem* item) {
    platform::guarded(QStringLiteral("Error in Cell click in Tax Exemption window"), false, [&] {
        // Makes the pressed row the selected one before the editors are filled, since their
        // handlers write to the selection.
        list_->setCurrentItem(item);
        if (selectedRow() != nullptr) {
            copyIntoEditors(item);
            list_->setCurrentItem(item);
        }
        return true;
    });
}

void SalesWin::ListBox1_CellAction(QTreeWidgetItem* item, int) {
    platform::guarded(QStringLiteral("error in Cellaction for sales exemption window"), false, [&] {
        // The cell's row is the one acted on, also when the
        // click reached the tick before the selection.
        list_->setCurrentItem(item);
        // Both ticks are read before the check boxes change, because the handlers they trigger
        // write to this row. Ticking Default on a row while default_ is off turns default_ on, and
        // CheckBox2_Action then clears the tick on the other rows.
        const bool taxed = ticked(item, kTax);
        const bool isDefault = ticked(item, kDefault);
        tax_->setChecked(taxed);
        default_->setChecked(isDefault);
        return true;
    });
}

void SalesWin::BevelNew_Action() {
    platform::guarded(QStringLiteral("New"), false, [this] {
        // Taken before the row is added: the first region of an empty list becomes the default
        // whatever the check box says.
        const bool first = list_->topLevelItemCount() == 0;
        appendRow({name_->text(), abbreviation_->text(), tax_->isChecked(),
                   default_->isChecked() || first});
        return true;
    });
}

void SalesWin::BevelRemove_Action() {
    platform::guarded(QStringLiteral("Delete"), false, [this] {
        // Deleting a tree item also takes it out of its list, and deleting null does nothing, so
        // no selection needs no test.
        delete selectedRow();
        return true;
    });
}

void SalesWin::CheckBox1_Action(bool on) {
    platform::guarded(QStringLiteral("Checkbox1"), false, [&] {
        if (QTreeWidgetItem* row = selectedRow()) {
            // Without the flag this tick would come back through itemChanged into
            // ListBox1_CellAction.
            const QScopedValueRollback quiet(changingCells_, true);
            tick(row, kTax, on);
        }
        return true;
    });
}

void SalesWin::CheckBox2_Action(bool on) {
    platform::guarded(QStringLiteral("Checkbox2"), false, [&] {
        QTreeWidgetItem* row = selectedRow();
        if (list_->topLevelItemCount() == 0 || row == nullptr)
            return true;
        const QScopedValueRollback quiet(changingCells_, true);
        if (on) {
            // Clearing every row first and then ticking the selected one leaves exactly one
            // default.
            for (int r = 0; r < list_->topLevelItemCount(); ++r)
                tick(list_->topLevelItem(r), kDefault, false);
            tick(row, kDefault, true);
        } else {
            tick(row, kDefault, false);
            bool any = false;
            for (int r = 0; r < list_->topLevelItemCount(); ++r)
                any = any || ticked(list_->topLevelItem(r), kDefault);
            // Unticking the last default ticks the first row instead. With rows A and B and only B
            // ticked, unticking B moves the default to A; in a list of one row, that row is ticked
            // again.
            if (!any)
                tick(list_->topLevelItem(0), kDefault, true);
        }
        return true;
    });
}

} // namespace merxly::ui::money
