/*
 * Starts Qt, installs dialogs for questions to the user, hands the command-line documents to the
 * application object and runs the event loop until it ends.
 */
#include "app/application.h"
#include "platform/application_identity.h"
#include "platform/image_reading.h"
#include "platform/user_interaction.h"
#include "ui/widgets/dialog_interaction.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    merxly::platform::setApplicationIdentity();
    merxly::platform::configureImageReading();

    // Declared before the application object because locals are destroyed in reverse order, so the
    // dialogs outlive it.
    merxly::ui::widgets::DialogInteraction dialogs;
    const merxly::platform::ScopedInteraction installed(dialogs);

    merxly::app::App app;
    // A project file opened from the desktop arrives as an argument.
    app.start(QCoreApplication::arguments().mid(1));
    return application.exec();
}
