#include "window_bench_support.h"

#include <QApplication>
#include <memory>

namespace torvix::bench {

void startOffscreenApplication(const char* programName) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static std::string name = programName;
    static char* argv[] = {name.data(), nullptr};
    static QApplication application(argc, argv);
}

}  // namespace torvix::bench
