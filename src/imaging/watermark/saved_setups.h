#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace merxly::imaging {

// The folder of saved watermark setups: "watermark" in the per-user folder.
QString watermarkFolder();

// Makes the folder when it is missing; false (with the message for the
// user) when it is missing and cannot be made.
bool CheckForWatermarkFolder(const QString& folder, QString* message = nullptr);

// The names of the setup files ("name.fwmss") in the folder, in the order
// the folder lists them; nothing when the folder cannot be had.
struct SetupListing {
    std::optional<QStringList> names;
    QString message; // for the user, when there is one
};
SetupListing SavedSetupsLoad(const QString& folder = watermarkFolder());

} // namespace merxly::imaging
