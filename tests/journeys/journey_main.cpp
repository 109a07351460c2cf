#include <gtest/gtest.h>

#include <QApplication>

#include "app/program_name.h"
#include "app/qt_translation.h"

// The journeys run the program's windows: the application object as the
// program makes it, offscreen unless a platform is chosen.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    torvix::app::nameProgram();
    torvix::app::loadQtTranslation();
    return RUN_ALL_TESTS();
}
