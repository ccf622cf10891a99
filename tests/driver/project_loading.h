#pragma once

// What the "load" and "settings" commands share: their arguments, the
// start-up project and the reading of the files.
#include "model/project_document.h"
#include "platform/file_io.h"
#include "platform/scripted_interaction.h"
#include "settings/factory_defaults.h"

#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace merxly::driver {

struct LoadArguments {
    QStringList files;
    std::optional<QString> saveAs;
    // Answers, in order, to the missing-image search's folder questions.
    QStringList imageFolders;
};

// FILE... [--save-as OUT] [--image-folder DIR]...; nothing when they are
// malformed (--save-as only where allowSaveAs).
inline std::optional<LoadArguments> parseLoadArguments(const QStringList& arguments,
                                                       bool allowSaveAs) {
    LoadArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool takesValue = argument == u"--save-as" || argument == u"--image-folder";
        if (takesValue && i + 1 >= arguments.size())
            return std::nullopt;
        if (argument == u"--save-as" && allowSaveAs && !parsed.saveAs)
            parsed.saveAs = arguments.at(++i);
        else if (argument == u"--image-folder")
            parsed.imageFolders.append(arguments.at(++i));
        else if (argument.startsWith(u"--"))
            return std::nullopt;
        else
            parsed.files.append(argument);
    }
    return parsed;
}

// Reads each file in turn into the project, merging as the Load command
// does (the working arrays emptied, categories appended, settings laid
// over), after giving every setting its factory value, as a freshly started
// program without the user's saved defaults has them. Returns the exit
// code: 1 when a file is missing or its reading stopped early.
inline int loadProjects(model::ProjectDocument& document, const LoadArguments& arguments) {
    settings::applyFactoryDefaults(document.project().settings);
    if (auto* scripted = dynamic_cast<platform::ScriptedInteraction*>(&platform::interaction())) {
        for (const QString& folder : arguments.imageFolders)
            scripted->queueChoice(folder);
    }
    for (const QString& file : arguments.files) {
        if (!QFileInfo(file).isFile()) {
            std::fprintf(stderr, "no such file: %s\n", qUtf8Printable(file));
            return 1;
        }
        document.project().arrays.ArrayReDim();
        if (document.loadProjectFile(file) != model::ReadResult::Complete)
            return 1;
    }
    return 0;
}

// Reads one project file into the document as loadProjects() does; "-"
// names none, leaving the factory settings alone.
inline int loadProjectArgument(model::ProjectDocument& document, const QString& file) {
    LoadArguments load;
    if (file != u"-")
        load.files = {file};
    return loadProjects(document, load);
}

// Writes the project as its file would hold it: to standard output, or to
// the --save-as file (owner-only, replaced whole). Returns the exit code.
inline int emitProjectText(const model::ProjectDocument& document, const LoadArguments& arguments) {
    const auto text = document.projectText();
    if (!text)
        return 1;
    if (!arguments.saveAs) {
        const QByteArray bytes = text->toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return 0;
    }
    const auto written =
        platform::writeTextAtomically(*arguments.saveAs, *text, platform::FileAccess::OwnerOnly);
    if (!written) {
        std::fprintf(stderr, "cannot write %s: %s\n", qUtf8Printable(*arguments.saveAs),
                     qUtf8Printable(written.error));
        return 1;
    }
    return 0;
}

} // namespace merxly::driver
