#include "platform/application_identity.h"
#include "platform/image_reading.h"
#include "platform/user_interaction.h"
#include "platform/widgets/dialog_interaction.h"
#include "project/widgets/project_window.h"
#include "ui/editor/editor_hooks.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    merxly::platform::setApplicationIdentity();
    merxly::platform::configureImageReading();

    merxly::platform::DialogInteraction dialogs;
    const merxly::platform::ScopedInteraction installed(dialogs);

    merxly::ProjectWindow window;
    merxly::attachProductEditor(window);
    window.show();
    return application.exec();
}
