#pragma once

#include "settings/settings.h"
#include "ui/widgets/setting_bindings.h"

#include <QWidget>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QRadioButton;
class QCheckBox;
class QGroupBox;
class QPushButton;

namespace merxly::ui::money {

// How the shop charges for shipping: the mode, three methods with their
// captions, one cost per method, four tiers with a bound and a cost per
// method, the pick-up choice and the cart's shipping captions. The window
// deletes itself when it closes; Save writes the settings first, Cancel (or
// Escape) asks before it throws changed controls away.
class ShipWin final : public QWidget {
    Q_OBJECT
public:
    explicit ShipWin(settings::Settings& settings, QWidget* parent = nullptr);

    // Object names of controls the window's tables hold but it lacks.
    const QStringList& missingControls() const { return missing_; }
    // The controls and the settings they show, in the order they are filled.
    const widgets::SettingBindings& bindings() const { return *bindings_; }

private:
    // The controls and the settings they show, in the order they are filled;
    // the shipping mode is set before them from its four flags.
    QList<widgets::SettingBinding> bindingRows() const;
    // The cost and bound fields with their settings.
    QList<std::pair<QLineEdit*, settings::Key<QString>>> moneyFields() const;

    void Event_Open();
    void SetEnabled();
    void SaveButton1_Action();
    // Writes the mode and the controls into s, as Save does.
    void writeControls(settings::Settings& s) const;
    // The settings as Save would leave them over `over`.
    settings::Settings written(const settings::Settings& over) const;
    // The controls differ from what they showed when the window opened.
    bool hasChanges() const;

    void buildCostFields();
    void buildModesAndMethods();
    void buildZeroShipAndCaptions();
    void buildUnitsAndHelpLine();
    void connectRules();
    void connectHoverMessages();

    settings::Settings& settings_;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QGroupBox* modeGroup_ = nullptr;
    QGroupBox* tiersGroup_ = nullptr;
    QGroupBox* oneCostGroup_ = nullptr;
    // The modes.
    QRadioButton* noShip_ = nullptr;
    QRadioButton* ownShip_ = nullptr;
    QRadioButton* oneShip_ = nullptr;
    QRadioButton* byNumber_ = nullptr;
    QRadioButton* byTotal_ = nullptr;
    // Ground, second day and overnight: their boxes and single costs; the
    // tiers' bounds, and their costs by tier and method.
    QCheckBox* methodBoxes_[3] = {};
    QLineEdit* methodCaptions_[3] = {};
    QLineEdit* oneCosts_[3] = {};
    QLineEdit* tierBounds_[4] = {};
    QLineEdit* tierCosts_[4][3] = {};
    // "units" (or the currency) after each bound, and the captions of the
    // tiers after the first, which follow the bound before them.
    QLabel* unitLabels_[4] = {};
    QLabel* nextTierLabels_[3] = {};
    // The pick-up choice, and the captions of the checkout page.
    QCheckBox* zeroShipBox_ = nullptr;
    QLineEdit* zeroShipText_ = nullptr;
    QLineEdit* selectCaption_ = nullptr;
    QLineEdit* typeCaption_ = nullptr;
    QLineEdit* costCaption_ = nullptr;
    QLineEdit* quantityCaption_ = nullptr;
    QLabel* msgText_ = nullptr;
    QStringList missing_;
    std::optional<widgets::SettingBindings> bindings_;
    // The settings the window opened over, and Save's result right then.
    settings::Settings openedOver_;
    settings::Settings opened_;
};

} // namespace merxly::ui::money
