#include "platform/application_identity.h"
#include "platform/image_reading.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Offscreen unless a platform is asked for (xcb under xvfb-run, to take
    // screenshots of the windows).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    merxly::platform::setApplicationIdentity();
    merxly::platform::configureImageReading();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
