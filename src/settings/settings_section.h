#pragma once

#include "settings/settings.h"

#include <functional>

namespace merxly::settings {

// Whether the secrets (passwords, gateway keys, database logins) are
// written, or left empty for a copy that goes to the web.
enum class Secrets { Keep, Blank };

// The settings section of the project file: the application part, the
// shopping-cart part, an empty line, and the watermark part. Element names
// are matched without regard to letter case; a name the application part
// does not take goes to the shopping-cart reader and then, always, to the
// watermark reader.
class SettingsSection {
public:
    struct Part {
        std::function<QString(const Settings&, Secrets)> write;
        // True when the part took the name.
        std::function<bool(Settings&, const QString& name, const QString& value)> read;
    };

    // The section with the program's own cart and watermark parts.
    static const SettingsSection& standard();
    SettingsSection(Part cart, Part watermark);

    QString write(const Settings& settings, Secrets secrets = Secrets::Keep) const;
    void read(Settings& settings, const QString& name, const QString& value) const;

private:
    Part cart_;
    Part watermark_;
};

} // namespace merxly::settings
