#pragma once

#include "settings/settings.h"
#include "ui/widgets/setting_bindings.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::money {

// Which billing fields, payment types and shipping fields the order form
// offers, and their labels and headings. Save stores every control as it
// stands and closes; the window deletes itself when it closes.
class BSWin final : public QWidget {
    Q_OBJECT
public:
    explicit BSWin(settings::Settings& settings, QWidget* parent = nullptr);

    // The controls and the settings they show, in the order they are filled.
    const widgets::SettingBindings& bindings() const { return *bindings_; }
    const QStringList& missingControls() const { return missing_; }

private:
    void buildBillingGroup();
    void buildShippingGroup();
    void buildBottomRow();
    void connectHoverHelp();
    void SaveButton1_Action();
    QList<widgets::SettingBinding> bindingRows() const;

    settings::Settings& settings_;
    // The billing boxes and label fields by their index (no field at 0),
    // and the shipping ones.
    QCheckBox* billingBoxes_[20] = {};
    QLineEdit* billingTexts_[20] = {};
    QCheckBox* shippingBoxes_[9] = {};
    QLineEdit* shippingTexts_[9] = {};
    QLineEdit* billingHead_ = nullptr;
    QLineEdit* shippingHead_ = nullptr;
    QPlainTextEdit* ccPass_ = nullptr;
    QLineEdit* paymentMethod_ = nullptr;
    QLineEdit* paymentType_ = nullptr;
    QLineEdit* cardNumber_ = nullptr;
    QLineEdit* cardExpiry_ = nullptr;
    QCheckBox* sameAsBilling_ = nullptr;
    QLineEdit* sameAsBillingText_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* msgText_ = nullptr;
    QStringList missing_;
    std::optional<widgets::SettingBindings> bindings_;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::money
