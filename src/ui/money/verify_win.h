#pragma once

#include "settings/settings.h"

#include <QWidget>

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
};

} // namespace merxly::ui::money
