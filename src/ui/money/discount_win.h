#pragma once

#include "settings/settings.h"
#include "ui/widgets/setting_bindings.h"

#include <QWidget>
#include <optional>

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::money {

// Whether orders get a discount, by which rule (one level by total cost or
// by number of items, or up to three tiers) and the two texts the pages
// show about it. Save stores every control as it stands; Cancel, the close
// box and Ctrl+W ask before they drop edits. The window deletes itself when it closes.
class DiscountWin final : public QWidget {
    Q_OBJECT
public:
    explicit DiscountWin(settings::Settings& settings, QWidget* parent = nullptr);

    static QList<widgets::SettingBinding> bindingRows();
    const QStringList& missingControls() const { return missing_; }

private:
    void buildTexts();
    void buildRules();
    void buildButtons();
    void SaveButton_Action();

    settings::Settings& settings_;
    QStringList missing_;
    std::optional<widgets::SettingBindings> bindings_;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::money
