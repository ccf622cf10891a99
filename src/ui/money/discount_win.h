#pragma once

#include "settings/settings.h"
#include "ui/widgets/setting_bindings.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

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

    const QStringList& missingControls() const { return missing_; }
    // The controls and the settings they show, in the order they are filled.
    const widgets::SettingBindings& bindings() const { return *bindings_; }

private:
    // A start and a discount field and the discount's unit.
    struct Level {
        QLineEdit* start = nullptr;
        QLineEdit* discount = nullptr;
        QComboBox* unit = nullptr;
    };

    void buildTexts();
    void buildRules();
    void buildButtons();
    void SaveButton_Action();
    QList<widgets::SettingBinding> bindingRows() const;

    settings::Settings& settings_;
    QCheckBox* enabled_ = nullptr;
    // Every control the box enables.
    QList<QWidget*> followers_;
    QLineEdit* checkoutText_ = nullptr;
    QPlainTextEdit* popText_ = nullptr;
    QRadioButton* byCost_ = nullptr;
    QRadioButton* byNumber_ = nullptr;
    QRadioButton* byTiers_ = nullptr;
    // The one level, then the bottom, middle and top tiers.
    Level levels_[4];
    QStringList missing_;
    std::optional<widgets::SettingBindings> bindings_;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::money
