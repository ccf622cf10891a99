#include "settings/factory_defaults.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/settings.h"
#include "support/temp_home.h"
#include "support/test_files.h"
#include "ui/money/bs_win.h"
#include "ui/money/discount_win.h"
#include "ui/money/ship_win.h"
#include "ui/options/options_window.h"
#include "ui/ordermethods/order_method_dialogs.h"
#include "ui/ordermethods/settings_dialog.h"
#include "ui/ordermethods/simple_gateway_dialog.h"
#include "ui/texts/main_index_win.h"
#include "ui/texts/win_text.h"
#include "ui/watermark/watermark_window.h"
#include "ui/widgets/setting_bindings.h"
#include "ui/widgets/window_opener.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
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

QString controlName(const QWidget& window, const SettingBinding& row) {
    return row.control == &window ? QStringLiteral("(window)")
           : row.control          ? row.control->objectName()
                                  : QStringLiteral("(none)");
}

// What is wrong with a window's bindings. A setting bound by two controls
// of one window is saved from whichever comes last, so the other control's
// edit is lost; two controls of one window under one name cannot be told
// apart by the tests, the screenshots or this list. The controls are
// compared themselves, not by name: a window that names each control after
// its setting gives two controls of one setting one name.
QStringList bindingProblems(const QWidget& window, const QList<SettingBinding>& rows) {
    QStringList problems;
    const QString where = window.objectName() + QStringLiteral(": ");
    QHash<QString, const QObject*> boundBy;
    QHash<QString, const QObject*> namedBy;
    for (const SettingBinding& row : rows) {
        const QObject* control = row.control;
        const QString name = controlName(window, row);
        if (control != nullptr && control != &window) {
            const QObject* first = namedBy.value(name, nullptr);
            if (first != nullptr && first != control)
                problems << where + QStringLiteral("two controls are named %1; name each once")
                                        .arg(name);
            namedBy.insert(name, control);
        }
        if (row.setting.isEmpty())
            continue;
        const auto first = boundBy.constFind(row.setting);
        if (first != boundBy.cend() && first.value() != control)
            problems << where + QStringLiteral(
                                    "%1 is bound by two controls (the second is %2); bind it once")
                                    .arg(row.setting, name);
        boundBy.insert(row.setting, control);
    }
    return problems;
}

class BoundControlsTest : public test::TempHomeTest {
protected:
    BoundControlsTest() { settings::applyFactoryDefaults(settings); }

    // One line per row: the window, the control's object name and the
    // setting it shows ("-" for a conversion of the window's own).
    void list(const QWidget& window, const QList<SettingBinding>& rows) {
        for (const QString& problem : bindingProblems(window, rows))
            ADD_FAILURE() << problem.toStdString();
        for (const SettingBinding& row : rows)
            listing += (window.objectName() + u' ' + controlName(window, row) + u' ' +
                        (row.setting.isEmpty() ? QStringLiteral("-") : row.setting) + u'\n')
                           .toUtf8();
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

// The slip a copied gateway window makes: its login listed twice and its
// key never. Each control is named after its setting, so both are
// "fcheck2Login", and only comparing the controls tells them apart.
TEST_F(BoundControlsTest, ASettingBoundTwiceInAGatewayWindowIsFound) {
    using namespace settings::keys::shoppingcart;
    const ui::ordermethods::SimpleGatewayForm form{
        "SlipWin",
        QStringLiteral("Slip"),
        {560, 520},
        QStringLiteral("A gateway."),
        {{check2Login, QStringLiteral("Login:"), false, true},
         {check2Login, QStringLiteral("Key:"), true, true},
         {check2debug, QStringLiteral("Test mode")}}};
    std::unique_ptr<ui::ordermethods::SettingsDialog> window(
        ui::ordermethods::makeSimpleGatewayWin(settings, opener, form));
    const QStringList problems = bindingProblems(*window, window->bindings());
    ASSERT_EQ(problems.size(), 2) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems.at(0).contains(QStringLiteral("two controls are named fcheck2Login")))
        << problems.at(0).toStdString();
    EXPECT_TRUE(problems.at(1).contains(
        QStringLiteral("shoppingcart.check2Login is bound by two controls")))
        << problems.at(1).toStdString();
}

} // namespace
} // namespace merxly
