/*
 * Keeps one process-wide table that pairs window names with functions that build order-method
 * settings dialogs. Constructors and a free function append to it during start-up; later calls
 * list the names, or search for one and run its maker. A separate lookup turns the window a
 * publish run asks for into a window name.
 */
#include "ui/ordermethods/order_method_dialogs.h"

#include "settings/order_methods.h"

#include <functional>
#include <utility>
#include <vector>

namespace merxly::ui::ordermethods {

namespace {

using DialogMaker = std::function<QWidget*(settings::Settings&, widgets::WindowOpener&)>;

// Filled by the dialogs' registrations before main() runs, read afterwards.
std::vector<std::pair<QString, DialogMaker>>& makers() {
    // A function-local static is built on first use, so registrations in other source files can
    // append to it whatever order those files are initialised in.
    static std::vector<std::pair<QString, DialogMaker>> table;
    return table;
}

} // namespace

OrderMethodDialog::OrderMethodDialog(const char* windowName, Maker make) {
    makers().emplace_back(QString::fromLatin1(windowName), make);
}

OrderMethodDialog::OrderMethodDialog(const char* windowName, PlainMaker make) {
    // The lambda drops the opener, so both kinds of maker fit one table type.
    makers().emplace_back(
        QString::fromLatin1(windowName),
        [make](settings::Settings& s, widgets::WindowOpener&) { return make(s); });
}

void registerOrderMethodDialog(
    const char* windowName,
    std::function<QWidget*(settings::Settings&, widgets::WindowOpener&)> make) {
    makers().emplace_back(QString::fromLatin1(windowName), std::move(make));
}

QStringList orderMethodDialogNames() {
    QStringList names;
    for (const auto& [name, make] : makers())
        names.append(name);
    return names;
}

QWidget* makeOrderMethodDialog(const QString& windowName, settings::Settings& settings,
                               widgets::WindowOpener& opener) {
    // The match is exact and case-sensitive, and the first entry wins if a name was registered
    // twice.
    for (const auto& [name, make] : makers()) {
        if (name == windowName)
            return make(settings, opener);
    }
    return nullptr;
}

QString orderMailWindowName(site::pages::OrderMailWindow window) {
    if (window == site::pages::OrderMailWindow{})
        return {};
    return QString::fromLatin1(settings::orderMethodRow(window).window);
}

} // namespace merxly::ui::ordermethods
