#include "project/category_writer.h"

#include <QDir>

namespace merxly {

bool publishCancelled(Settings& settings, const platform::Progress& progress) {
    const QString flag = QStringLiteral("shoppingcart.CancelEverything");
    if (progress.cancelRequested())
        settings.setFlag(flag, true);
    return settings.flag(flag);
}

QString categoryFolder(const Settings& settings, const QString& currentRoll) {
    return QDir(settings.text(QStringLiteral("Main2.outputfolderText")))
        .filePath(QStringLiteral("cat") + currentRoll);
}

CategoryOutcome FolderOnlyCategoryWriter::CreateRoll(Project& project, PublishState& state,
                                                     platform::Progress& progress) {
    Settings& settings = project.settings;
    if (publishCancelled(settings, progress))
        return CategoryOutcome::cancelled();
    settings.setInteger(QStringLiteral("prefs.TypePop"),
                        settings.integer(QStringLiteral("Main2.fTypePop.ListIndex")));
    progress.setStep(QStringLiteral("Creating html files for Roll ") +
                     settings.text(QStringLiteral("prefs.NewRollName")));
    const QString folder = categoryFolder(settings, state.CurrentRoll);
    if (!QDir().mkpath(folder))
        return CategoryOutcome::failed(QStringLiteral("The folder ") + folder +
                                       QStringLiteral(" could not be created."));
    settings.setText(QStringLiteral("prefs.outfield"), folder);
    project.arrays.ArrayReDim();
    return CategoryOutcome::written();
}

} // namespace merxly
