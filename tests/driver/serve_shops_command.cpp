// merxly-driver serve-shops USERFOLDER FOLDER...: serves each folder as the
// application serves a published shop (its capture script and router in
// USERFOLDER), prints one address per folder, in order, on standard output,
// and keeps the servers running until standard input ends. Exit code 1 when
// a folder cannot be served, 2 on bad arguments.
#include "driver/driver_command.h"
#include "project/local_shop_server.h"

#include <cstdio>

namespace merxly::driver {
namespace {

int serveShops(const QStringList& arguments) {
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: merxly-driver serve-shops USERFOLDER FOLDER...\n");
        return 2;
    }
    project::LocalShopServer server(project::LocalShopServer::findPhp(), arguments.at(0));
    for (const QString& folder : arguments.mid(1)) {
        QString problem;
        const QUrl address = server.serve(folder, &problem);
        if (address.isEmpty()) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(problem));
            return 1;
        }
        std::printf("%s\n", qUtf8Printable(address.toString()));
    }
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    server.stop();
    return 0;
}

const RegisterCommand serveShopsCommand(QStringLiteral("serve-shops"), serveShops);

} // namespace
} // namespace merxly::driver
