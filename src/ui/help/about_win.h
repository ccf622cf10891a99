#pragma once

#include "settings/settings.h"
#include "ui/help/help_common.h"

#include <QDialog>
#include <functional>

namespace merxly::ui::help {

// The about box: the product, its maker and version, the logo, and the
// maker's two other products with buttons that open their pages. Closing
// it (the button or a click on its background) brings the project window
// to the front first.
class AboutWin : public QDialog {
    Q_OBJECT
public:
    AboutWin(const settings::Settings& settings, const QString& currentVersion,
             std::function<void()> showProjectWindow, UrlOpener openUrl = desktopUrlOpener(),
             QWidget* parent = nullptr);

    void closeBox();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> showProjectWindow_;
};

} // namespace merxly::ui::help
