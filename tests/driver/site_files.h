#pragma once

#include "site/output/site_output.h"

#include <QByteArray>
#include <QString>
#include <cstdio>

namespace merxly::driver {

// Writes each file under the folder through the site output and prints its
// relative path, or the problem. Returns the exit code: 1 when any failed.
template <typename Files, typename PathOf, typename BytesOf>
int writeSiteFiles(const QString& folder, const Files& files, PathOf pathOf, BytesOf bytesOf) {
    site::FolderOutput output(folder);
    int code = 0;
    for (const auto& file : files) {
        const QString path = pathOf(file);
        if (const site::MaybeProblem problem = output.write(path, QByteArray(bytesOf(file)))) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(problem->text));
            code = 1;
        } else {
            std::printf("%s\n", qUtf8Printable(path));
        }
    }
    return code;
}

} // namespace merxly::driver
