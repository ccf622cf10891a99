#include "project/category_writer.h"

#include <QDir>

using merxly::model::Project;
using merxly::settings::Settings;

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
                                                     const site::pages::PageFrame&,
                                                     site::SiteOutput& output,
                                                     platform::Progress& progress) {
    Settings& settings = project.settings;
    if (publishCancelled(settings, progress))
        return CategoryOutcome::cancelled();
    settings.set(keys::prefs::TypePop, settings.get(keys::Main2::fTypePopListIndex));
    progress.setStep(QStringLiteral("Creating html files for Roll ") +
                     settings.get(keys::prefs::NewRollName));
    if (const site::MaybeProblem problem =
            output.makeFolder(QStringLiteral("cat") + state.CurrentRoll))
        return CategoryOutcome::failed(problem->text);
    settings.set(keys::prefs::outfield, categoryFolder(settings, state.CurrentRoll));
    project.arrays.ArrayReDim();
    return CategoryOutcome::written();
}

} // namespace merxly::project
