#pragma once

#include "site/templates/template_renderer.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace merxly::driver {

// The "--templates LIST" of a command: while it lives, the built-in
// templates asked for are noted and a template that fails to fill is told
// on standard error; finish() writes the names to LIST, one a line in name
// order. With no LIST it notes nothing.
class TemplateRecording {
public:
    explicit TemplateRecording(const QString& list) : list_(list) {
        if (list_.isEmpty())
            return;
        // Only the renderer's thread-safe watch writes these.
        watch_.emplace(site::TemplateWatch{[this](const QString& name) { served_.insert(name); },
                                           [this](const site::Problem& problem) {
                                               ++failures_;
                                               std::fprintf(stderr, "template failed: %s\n",
                                                            qUtf8Printable(problem.text));
                                           }});
    }
    TemplateRecording(const TemplateRecording&) = delete;
    TemplateRecording& operator=(const TemplateRecording&) = delete;

    // False when the list cannot be written or a template failed to fill.
    bool finish() {
        if (list_.isEmpty())
            return true;
        watch_.reset();
        QStringList names(served_.begin(), served_.end());
        names.sort();
        QFile file(list_);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write((names.join(u'\n') + u'\n').toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(list_));
            return false;
        }
        return failures_ == 0;
    }

private:
    QString list_;
    QSet<QString> served_;
    int failures_ = 0;
    std::optional<site::ScopedTemplateWatch> watch_;
};

} // namespace merxly::driver
