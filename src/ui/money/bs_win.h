#pragma once

#include "settings/settings.h"
#include "ui/widgets/setting_bindings.h"

#include <QWidget>
#include <optional>

class QLabel;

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
    static QList<widgets::SettingBinding> bindingRows();
    const QStringList& missingControls() const { return missing_; }

private:
    void buildBillingGroup();
    void buildShippingGroup();
    void buildBottomRow();
    void connectHoverHelp();
    void SaveButton1_Action();

    settings::Settings& settings_;
    QLabel* msgText_ = nullptr;
    QStringList missing_;
    std::optional<widgets::SettingBindings> bindings_;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::money
