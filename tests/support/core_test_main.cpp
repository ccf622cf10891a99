/*
 * Runs the linked GoogleTest cases inside a Qt GUI application, whose platform is set first
 * because its constructor reads it.
 */
#include "platform/application_identity.h"
#include "platform/image_reading.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    merxly::platform::setApplicationIdentity();
    merxly::platform::configureImageReading();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
