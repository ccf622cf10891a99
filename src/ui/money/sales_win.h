#pragma once

#include "settings/settings.h"
#include "site/rules/tax_regions.h"

#include <QHash>
#include <QRect>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::money {

// The tax regions: the list a visitor picks where they live from, which of
// them pay sales tax and which is preselected. Save turns the list into the
// picker, the tax condition and the restore statements; opening reads the
// list back from them. The window deletes itself when it closes.
class SalesWin final : public QWidget {
    Q_OBJECT
public:
    explicit SalesWin(settings::Settings& settings, QWidget* parent = nullptr);

    // The list as it stands, in row order.
    QList<site::rules::TaxRegion> regions() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildRegionList();
    void buildRegionEditors();
    void buildBottomRow();
    void Event_Open();
    void SaveButton1_Action();
    void StatePopup_Change(int index);
    void ListBox1_CellClick(QTreeWidgetItem* item);
    void ListBox1_CellAction(QTreeWidgetItem* item, int column);
    void BevelNew_Action();
    void BevelRemove_Action();
    void CheckBox1_Action(bool on);
    void CheckBox2_Action(bool on);
    void appendRow(const site::rules::TaxRegion& region);
    void copyIntoEditors(QTreeWidgetItem* item);
    QTreeWidgetItem* selectedRow() const;

    settings::Settings& settings_;
    QTreeWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* abbreviation_ = nullptr;
    QCheckBox* tax_ = nullptr;
    QCheckBox* default_ = nullptr;
    QLineEdit* message_ = nullptr;
    widgets::EditGuard* edits_ = nullptr;
    // City, state and country, by the stored exemption type.
    QRadioButton* kinds_[3] = {};
    // The window's own changes of the list's ticks are not the user's.
    bool changingCells_ = false;
    QHash<QWidget*, QRect> designPlaces_;
};

} // namespace merxly::ui::money
