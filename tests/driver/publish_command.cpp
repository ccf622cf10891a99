// merxly-driver publish FILE OUTDIR [--new] [--then COMMAND [--reload] [--new]]...
//                       [--templates LIST] [--stop-at STEP] [--stop-at-swap N,WHEN]:
// reads the project file into a freshly started project and publishes it
// into OUTDIR ("Publish All", or "Publish New" with --new). Each --then runs
// COMMAND through the shell and publishes the same project again, as the
// merchant does in one session (what the runs before marked as published
// stays marked), with a line "then" between the runs' lines on standard
// output and on standard error. With --reload the project is read from FILE
// again after COMMAND, as the merchant's editing leaves it: a category that
// reads as before stays marked as published, one that differs is not. Prints
// one line per category and the index files written; the run's steps go to
// standard error as they change. Exit code 0 when every run finished without
// problems, 1 otherwise, 2 on bad arguments. With --templates, the names of
// the built-in templates the runs asked for are written to LIST, one a line
// in name order, and a template that fails to fill is told on standard error
// and makes the exit code 1. With --stop-at, the driver stops itself
// (SIGSTOP) once it has told that step, or shown that detail (as the
// progress window's second line, "Creating html file for Image 3 for Roll
// Hats", which is not printed), so that a test can change the disk
// under a run at a known point and let it go on (SIGCONT). With
// --stop-at-swap N,before or N,after it stops itself likewise just before
// or just after the folder of category N takes its place, and with N,amid
// between the swap and the carrying over of what was put into the old
// folder meanwhile.
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "driver/template_recording.h"
#include "project/publish_run.h"
#include "settings/keys/application/output_folder_text.h"

#include <QProcess>
#include <csignal>
#include <cstdio>
#include <optional>

using merxly::model::Project;
using merxly::model::ProjectDocument;

namespace merxly::driver {
namespace {

// What the progress window would show as its step, each new one on a line.
class StepsToStandardError final : public platform::Progress {
public:
    explicit StepsToStandardError(const QString& stopAt) : stopAt_(stopAt) {}

    void setStep(const QString& text) override {
        if (text == last_)
            return;
        last_ = text;
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        if (!stopAt_.isEmpty() && text == stopAt_) {
            std::fflush(stderr);
            std::raise(SIGSTOP);
        }
    }

    void setDetail(const QString& text) override {
        if (!stopAt_.isEmpty() && text == stopAt_) {
            std::fflush(stderr);
            std::raise(SIGSTOP);
        }
    }

private:
    QString last_;
    const QString stopAt_;
};

struct RunRequest {
    QString before; // the shell command run first; none for the first run
    bool reload = false;
    bool onlyChanged = false;
};

// The runs asked for, or nothing when the arguments are not understood.
std::optional<QList<RunRequest>> parse(const QStringList& arguments, QStringList& positional,
                                       QString& templateList, QString& stopAt,
                                       QString& stopAtSwap) {
    QList<RunRequest> runs{{}};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--templates" && i + 1 < arguments.size() && templateList.isEmpty()) {
            templateList = arguments.at(++i);
        } else if (argument == u"--stop-at" && i + 1 < arguments.size() && stopAt.isEmpty()) {
            stopAt = arguments.at(++i);
        } else if (argument == u"--stop-at-swap" && i + 1 < arguments.size() &&
                   stopAtSwap.isEmpty()) {
            stopAtSwap = arguments.at(++i);
        } else if (argument == u"--new") {
            runs.last().onlyChanged = true;
        } else if (argument == u"--reload" && runs.size() > 1) {
            runs.last().reload = true;
        } else if (argument == u"--then" && i + 1 < arguments.size()) {
            runs.append({arguments.at(++i), false});
        } else if (argument.startsWith(u"--") || runs.size() > 1) {
            return std::nullopt;
        } else {
            positional.append(argument);
        }
    }
    if (positional.size() != 2)
        return std::nullopt;
    return runs;
}

bool sameCategory(const model::Roll& a, const model::Roll& b) {
    return a.Rollcontents == b.Rollcontents && a.Rolldesc == b.Rolldesc &&
           a.Rollpaths == b.Rollpaths && a.Rolloptions == b.Rolloptions &&
           a.RollRotation == b.RollRotation && a.RollMainName == b.RollMainName &&
           a.RollMainDesc == b.RollMainDesc && a.RollSDesc == b.RollSDesc &&
           a.RollMainpath == b.RollMainpath && a.RollStartNumber == b.RollStartNumber &&
           a.RollindividualText == b.RollindividualText &&
           a.RollIndividualCostText == b.RollIndividualCostText &&
           a.RollindividualShipText == b.RollindividualShipText && a.RollLock == b.RollLock &&
           a.RollTemplate == b.RollTemplate && a.RollPassword == b.RollPassword;
}

// The project read from the file again; the categories that read as before
// keep their published marks. Returns the exit code of the reading.
int reload(Project& project, const QString& file) {
    Project fresh;
    ProjectDocument document(fresh);
    LoadArguments load;
    load.files = {file};
    if (const int code = loadProjects(document, load))
        return code;
    for (qsizetype i = 0; i < fresh.RollList.size() && i < project.RollList.size(); ++i) {
        if (sameCategory(*fresh.RollList.at(i), *project.RollList.at(i))) {
            fresh.RollList.at(i)->RollCreatedSinceChanges =
                project.RollList.at(i)->RollCreatedSinceChanges;
            fresh.RollList.at(i)->RollPublishedFrom = project.RollList.at(i)->RollPublishedFrom;
        }
    }
    const QString output = project.settings.get(keys::Main2::outputfolderText);
    project = fresh;
    project.settings.set(keys::Main2::outputfolderText, output);
    return 0;
}

// One run's lines; true when it finished without problems.
bool publishOnce(Project& project, ProjectDocument& document, bool onlyChanged,
                 const QString& stopAt, const QString& stopAtSwap) {
    project::PublishOptions options;
    options.onlyChanged = onlyChanged;
    if (!stopAtSwap.isEmpty())
        options.amidSwap = [&stopAtSwap](int category) {
            if (stopAtSwap == QString::number(category) + QStringLiteral(",amid"))
                std::raise(SIGSTOP);
        };
    if (!stopAtSwap.isEmpty())
        options.atSwap = [&stopAtSwap](int category, bool inPlace) {
            if (stopAtSwap == QString::number(category) +
                                  (inPlace ? QStringLiteral(",after") : QStringLiteral(",before")))
                std::raise(SIGSTOP);
        };
    options.refreshDederXml = [&document](const QString&) {
        return document.saveProjectFile(true);
    };
    StepsToStandardError progress(stopAt);
    const project::PublishResult result = project::PublishSite(project, options, progress);

    const std::pair<const QList<int>*, const char*> groups[] = {
        {&result.written, "written"},
        {&result.failed, "failed"},
        {&result.skippedLocked, "locked"},
        {&result.skippedUnchanged, "unchanged"},
    };
    for (const auto& [positions, label] : groups) {
        for (const int position : *positions)
            std::printf("cat%d %s\n", position, label);
    }
    if (result.dederXmlRefreshed)
        std::printf("project copy refreshed\n");
    if (!result.indexPage.isEmpty())
        std::printf("index %s\n", qUtf8Printable(result.indexPage));
    if (!result.searchList.isEmpty())
        std::printf("search %s\n", qUtf8Printable(result.searchList));
    std::fflush(stdout);
    return result.finished() && result.problems.isEmpty();
}

int publish(const QStringList& arguments) {
    QStringList positional;
    QString templateList;
    QString stopAt, stopAtSwap;
    const std::optional<QList<RunRequest>> runs =
        parse(arguments, positional, templateList, stopAt, stopAtSwap);
    if (!runs) {
        std::fprintf(stderr, "usage: merxly-driver publish FILE OUTDIR [--new] [--then COMMAND "
                             "[--reload] [--new]]... [--templates LIST] [--stop-at STEP] "
                             "[--stop-at-swap N,before|N,after|N,amid]\n");
        return 2;
    }
    TemplateRecording recording(templateList);
    Project project;
    ProjectDocument document(project);
    LoadArguments load;
    load.files = {positional.at(0)};
    if (const int code = loadProjects(document, load))
        return code;
    // The output folder given here replaces the project's own.
    project.settings.set(keys::Main2::outputfolderText, positional.at(1));

    bool clean = true;
    for (const RunRequest& run : *runs) {
        if (!run.before.isEmpty()) {
            std::printf("then\n");
            std::fflush(stdout);
            std::fprintf(stderr, "then\n");
            QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), run.before});
            if (run.reload) {
                if (const int code = reload(project, positional.at(0)))
                    return code;
            }
        }
        clean = publishOnce(project, document, run.onlyChanged, stopAt, stopAtSwap) && clean;
    }
    return recording.finish() && clean ? 0 : 1;
}

const RegisterCommand publishCommand(QStringLiteral("publish"), publish);

} // namespace
} // namespace merxly::driver
