/*
 * Makes one QApplication, offscreen unless QT_QPA_PLATFORM is set, and deletes it when the
 * benchmarks end; argc and argv are static because QApplication keeps references to them.
 */
#include "window_bench_support.h"

#include <QApplication>
#include <memory>

#include "bench_main.h"

namespace torvix::bench {

void startOffscreenApplication(const char* programName) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static std::string name = programName;
    static char* argv[] = {name.data(), nullptr};
    auto* application = new QApplication(argc, argv);
    atBenchmarksEnd([application] { delete application; });
}

}  // namespace torvix::bench
