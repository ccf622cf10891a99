#pragma once

#include "settings/settings.h"
#include "ui/widgets/setting_bindings.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>

class QButtonGroup;
class QStackedWidget;

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::texts {

// "Configure HTML  Text" (WinText): the 25 captions of the published pages,
// each in its own field, beside six mock-up pages on which the captions
// show as they are typed. Save stores all 25; Cancel drops the edits.
class WinText final : public QWidget {
    Q_OBJECT
public:
    WinText(settings::Settings& settings, const QWidget* projectWindow, QWidget* parent = nullptr);

    // The setting rows, in the order the fields are filled.
    const widgets::SettingBindings& bindings() const { return *bindings_; }

    void save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildFields();

    settings::Settings& settings_;
    std::optional<widgets::SettingBindings> bindings_;
    // Each caption field and the mock-up elements that show its text.
    QList<std::pair<QWidget*, QStringList>> followers_;
    QStackedWidget* pagePanel_ = nullptr;
    QButtonGroup* radioSelect_ = nullptr;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::texts
