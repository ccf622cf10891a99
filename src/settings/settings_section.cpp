/*
 * Writes the settings section as one text and hands each element read back to the parts in turn.
 * The application part is called through its table directly; the cart and watermark parts are
 * function pairs that the constructor takes, with standard() supplying the program's own.
 */
#include "settings/settings_section.h"

#include "base/xml_element.h"
#include "settings/application_elements.h"
#include "settings/cart_elements.h"
#include "settings/watermark_settings.h"

using merxly::base::kCr;

namespace merxly::settings {

const SettingsSection& SettingsSection::standard() {
    static const SettingsSection section(
        Part{[](const Settings& settings, Secrets secrets) {
                 return cartElements().write(settings, secrets == Secrets::Blank);
             },
             [](Settings& settings, const QString& name, const QString& value) {
                 return cartElements().read(settings, name, value);
             }},
        Part{[](const Settings& settings, Secrets) {
                 // The watermark writer takes no flag for secrets, so its text is the same for
                 // Keep and Blank.
                 return WaterVars::CreateSaveSettingXML(settings);
             },
             WaterVars::CreateLoadSettingXML});
    return section;
}

SettingsSection::SettingsSection(Part cart, Part watermark)
    : cart_(std::move(cart)), watermark_(std::move(watermark)) {}

QString SettingsSection::write(const Settings& settings, Secrets secrets) const {
    return applicationElements().write(settings, secrets == Secrets::Blank) +
           cart_.write(settings, secrets) + kCr + watermark_.write(settings, secrets);
}

void SettingsSection::read(Settings& settings, const QString& name, const QString& value) const {
    if (applicationElements().read(settings, name, value))
        return;
    cart_.read(settings, name, value);
    watermark_.read(settings, name, value);
}

} // namespace merxly::settings
