// merxly-driver mail-preview PROJECT|- [--templates LIST]: prints the order
// e-mail as the e-mail texts window previews it for the project's settings
// (factory ones for "-"), with its seven texts as saved and "DATE" where the
// day's date stands. Exit code 0, 1 when the project cannot be read or a
// template fails, 2 on bad arguments. With --templates, the names of the
// built-in templates the preview comes from are written to LIST, one a line
// in name order.
#include "driver/driver_command.h"
#include "driver/project_loading.h"
#include "driver/template_recording.h"
#include "settings/keys/ordering/order_texts.h"
#include "site/scripts/email_preview.h"

#include <cstdio>

namespace merxly::driver {
namespace {

int mailPreview(const QStringList& arguments) {
    QString templateList;
    if (arguments.size() == 3 && arguments.at(1) == u"--templates") {
        templateList = arguments.at(2);
    } else if (arguments.size() != 1 || arguments.at(0).startsWith(u"--")) {
        std::fprintf(stderr, "usage: merxly-driver mail-preview PROJECT|- [--templates LIST]\n");
        return 2;
    }
    model::Project project;
    model::ProjectDocument document(project);
    if (const int code = loadProjectArgument(document, arguments.at(0)))
        return code;
    const settings::Settings& settings = project.settings;
    namespace sc = keys::shoppingcart;
    const std::array<QString, 8> texts = {
        QString(),
        settings.get(sc::PHPProcess1Text),
        settings.get(sc::PHPProcess2Text),
        settings.get(sc::PHPProcess3Text),
        settings.get(sc::PHPProcess4Text),
        settings.get(sc::PHPProcess5Text),
        settings.get(sc::PHPProcess6Text),
        settings.get(sc::PHPProcess7Text),
    };
    TemplateRecording recording(templateList);
    const QString preview = site::scripts::emailPreview(settings, texts, QStringLiteral("DATE"));
    std::printf("%s\n", qUtf8Printable(preview));
    return recording.finish() ? 0 : 1;
}

const RegisterCommand mailPreviewCommand(QStringLiteral("mail-preview"), mailPreview);

} // namespace
} // namespace merxly::driver
