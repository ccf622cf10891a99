#pragma once

#include "settings/settings.h"
#include "ui/widgets/setting_bindings.h"

#include <QWidget>
#include <optional>

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::texts {

// "Category Configuration Page" (MainIndexWin): the texts above and below
// the category table of the site's main index page, whether their line
// breaks become <BR>, and whether the page also carries the common above
// and below texts. Save stores all six together.
class MainIndexWin final : public QWidget {
    Q_OBJECT
public:
    explicit MainIndexWin(settings::Settings& settings, QWidget* parent = nullptr);

    void save();
    // The controls and the settings they show, in the order they are filled.
    const widgets::SettingBindings& bindings() const { return *bindings_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    settings::Settings& settings_;
    std::optional<widgets::SettingBindings> bindings_;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::texts
