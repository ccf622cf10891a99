#pragma once

#include "settings/settings.h"
#include "site/rules/required_fields.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLineEdit;

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::money {

// Which order-form fields the buyer must fill, and the prompt that starts
// each alert. Save stores the prompt cleaned and the tests for the ticked
// fields; opening ticks the boxes whose tests the stored text holds. The
// window deletes itself when it closes.
class VerifyWin final : public QWidget {
    Q_OBJECT
public:
    explicit VerifyWin(settings::Settings& settings, QWidget* parent = nullptr);

private:
    void Event_Open();
    void SaveButton1_Action();

    settings::Settings& settings_;
    // The boxes in the order of the required fields.
    std::array<QCheckBox*, site::rules::kRequiredFieldCount> boxes_{};
    QLineEdit* message_ = nullptr;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::money
