#include "settings/factory_defaults.h"
#include "settings/settings.h"
#include "support/temp_home.h"
#include "support/test_files.h"
#include "ui/money/bs_win.h"
#include "ui/money/discount_win.h"
#include "ui/money/ship_win.h"
#include "ui/options/options_window.h"
#include "ui/ordermethods/order_method_dialogs.h"
#include "ui/ordermethods/settings_dialog.h"
#include "ui/texts/main_index_win.h"
#include "ui/texts/win_text.h"
#include "ui/watermark/watermark_window.h"
#include "ui/widgets/setting_bindings.h"
#include "ui/widgets/window_opener.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace merxly {
namespace {

using settings::Settings;
using ui::widgets::SettingBinding;

// Opens nothing: the windows only ask whether they could.
class NoOpener final : public ui::widgets::WindowOpener {
public:
    bool canOpen(const QString&) const override { return false; }
    QWidget* open(const QString&) override { return nullptr; }
};

class BoundControlsTest : public test::TempHomeTest {
protected:
    BoundControlsTest() { settings::applyFactoryDefaults(settings); }

    // One line per row: the window, the control's object name and the
    // setting it shows ("-" for a conversion of the window's own).
    // A setting bound by two controls of one window is saved from whichever
    // comes last, so the other control's edit is lost: that fails here,
    // naming both.
    void list(const QWidget& window, const QList<SettingBinding>& rows) {
        QHash<QString, QString> boundBy;
        for (const SettingBinding& row : rows) {
            const QString control = row.control == &window ? QStringLiteral("(window)")
                                    : row.control          ? row.control->objectName()
                                                           : QStringLiteral("(none)");
            if (!row.setting.isEmpty()) {
                const QString first = boundBy.value(row.setting);
                EXPECT_TRUE(first.isNull() || first == control)
                    << window.objectName().toStdString() << ": " << row.setting.toStdString()
                    << " is bound by " << first.toStdString() << " and by " << control.toStdString()
                    << "; bind it once";
                boundBy.insert(row.setting, control);
            }
            listing += (window.objectName() + u' ' + control + u' ' +
                        (row.setting.isEmpty() ? QStringLiteral("-") : row.setting) + u'\n')
                           .toUtf8();
        }
    }

    Settings settings;
    NoOpener opener;
    QByteArray listing;
};

// The object names of the bound controls are data (tests, screenshots and
// the merchant find the controls by them) and each is spelt only where its
// control is made: a misspelt or renamed one, or a control bound to another
// setting, changes this list.
TEST_F(BoundControlsTest, EveryWindowBindsItsControlsUnderTheirNames) {
    for (const QString& name : ui::ordermethods::orderMethodDialogNames()) {
        std::unique_ptr<QWidget> window(
            ui::ordermethods::makeOrderMethodDialog(name, settings, opener));
        ASSERT_NE(window, nullptr) << name.toStdString();
        list(*window, static_cast<ui::ordermethods::SettingsDialog&>(*window).bindings());
    }
    {
        ui::money::BSWin window(settings);
        list(window, window.bindings().rows());
    }
    {
        ui::money::ShipWin window(settings);
        list(window, window.bindings().rows());
    }
    {
        ui::money::DiscountWin window(settings);
        list(window, window.bindings().rows());
    }
    {
        ui::texts::WinText window(settings, nullptr);
        list(window, window.bindings().rows());
    }
    {
        ui::texts::MainIndexWin window(settings);
        list(window, window.bindings().rows());
    }
    {
        ui::watermark::WatermarkWindow window(settings);
        list(window, window.bindings().rows());
    }
    {
        ui::options::OptionsWindow window(settings, opener);
        QList<SettingBinding> rows;
        for (const ui::options::OptionRow& row : window.rows())
            rows.append(row.binding);
        list(window, rows);
    }
    test::expectGolden(QStringLiteral("ui/bound_controls.txt"), listing);
}

} // namespace
} // namespace merxly
