#include "project/category_writer.h"

#include <QDir>

namespace merxly::project {

bool publishCancelled(Settings& settings, const platform::Progress& progress) {
    constexpr auto flag = keys::shoppingcart::CancelEverything;
    if (progress.cancelRequested())
        settings.set(flag, true);
    return settings.get(flag);
}

QString categoryFolder(const Settings& settings, const QString& currentRoll) {
    return QDir(settings.get(keys::Main2::outputfolderText))
        .filePath(QStringLiteral("cat") + currentRoll);
}

CategoryOutcome FolderOnlyCategoryWriter::CreateRoll(Project& project, PublishState& state,
                                                     platform::Progress& progress) {
    Settings& settings = project.settings;
    if (publishCancelled(settings, progress))
        return CategoryOutcome::cancelled();
    settings.set(keys::prefs::TypePop, settings.get(keys::Main2::fTypePopListIndex));
    progress.setStep(QStringLiteral("Creating html files for Roll ") +
                     settings.get(keys::prefs::NewRollName));
    const QString folder = categoryFolder(settings, state.CurrentRoll);
    if (!QDir().mkpath(folder))
        return CategoryOutcome::failed(QStringLiteral("The folder ") + folder +
                                       QStringLiteral(" could not be created."));
    settings.set(keys::prefs::outfield, folder);
    project.arrays.ArrayReDim();
    return CategoryOutcome::written();
}

} // namespace merxly::project
