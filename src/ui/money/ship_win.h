#pragma once

#include "settings/settings.h"
#include "ui/widgets/setting_bindings.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QCheckBox;

namespace merxly::ui::money {

// How the shop charges for shipping: the mode, three methods with their
// captions, one cost per method, four tiers with a bound and a cost per
// method, the pick-up choice and the cart's shipping captions. The window
// deletes itself when it closes; Save writes the settings first.
class ShipWin final : public QWidget {
    Q_OBJECT
public:
    explicit ShipWin(settings::Settings& settings, QWidget* parent = nullptr);

    // Object names of controls the window's tables name but it lacks.
    const QStringList& missingControls() const { return missing_; }

    // The controls and the settings they show, in the order they are filled;
    // the shipping mode is set before them from its four flags.
    static QList<widgets::SettingBinding> bindingRows();

private:
    void Event_Open();
    void SetEnabled();
    void SaveButton1_Action();

    QLineEdit* field(const QString& name) const;
    QRadioButton* radio(const QString& name) const;
    QCheckBox* box(const QString& name) const;

    settings::Settings& settings_;
    QLabel* msgText_ = nullptr;
    QStringList missing_;
    std::optional<widgets::SettingBindings> bindings_;
};

} // namespace merxly::ui::money
