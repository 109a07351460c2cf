// The program's entry: a batch job that prepares catalogue and order files,
// or the interactive program with its main window.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "app/batch_modes.h"
#include "app/console_dialogs.h"
#include "app/interactive_start.h"
#include "app/message_box_dialogs.h"
#include "app/program_name.h"
#include "app/qt_translation.h"
#include "core/data_module.h"
#include "core/program_home.h"
#include "core/text_locale.h"

namespace {

// Printed only when the interactive program is asked for and no display is available.
const char* kUsage =
    "Usage: torvix [-w] [ORDER_FILE...]                the program\n"
    "       torvix -d ORDER_TABLE...            order tables to tab-separated text\n"
    "       torvix -txt PRICE [COMMENTS [TICKER]]  the catalogue from text (\"0\" skips a file)\n"
    "       torvix -pxls                        the catalogue as DATA/PriceKVT.xls\n"
    "       torvix -k ORDER_TEXT                an order file from text\n";

// A window needs a display (or a platform chosen for Qt, such as offscreen);
// without one the batch jobs' messages go to standard error.
bool displayAvailable() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    // On other systems any of DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM counts, even when it is
    // set to an empty value.
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#endif
}

// Loads the data module for a batch job. The exit code is 1 only when the job reports Failed, and
// 0 when the module asks to end or the job succeeds.
int runBatch(const QStringList& arguments, torvix::core::Dialogs& dialogs) {
    using namespace torvix;
    const core::ProgramPaths paths = core::resolveProgramPaths(QCoreApplication::applicationDirPath());
    const core::SystemClock clock;
    core::TdmVelmar dm(paths, clock);
    if (dm.terminationRequested()) return 0;  // no catalogue: the program ends without a word
    core::applyTextLocale(QLocale::system());
    return app::runBatchMode(arguments, dm, dialogs) == app::BatchOutcome::Failed ? 1 : 0;
}

}  // namespace

// Exit code 2 means there is no display for the interactive program. Every other code comes from
// runInteractive or runBatch.
int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // Batch or windows is decided before any Qt application object exists, because that choice
    // decides which kind of application object is made.
    if (!torvix::app::isBatchStart(arguments)) {
        if (!displayAvailable()) {
            std::fputs(
                "torvix: there is no display to show the program's window on.\n"
                "Start it from a desktop session, or without one under a virtual display:\n"
                "  xvfb-run -a torvix\n\n",
                stderr);
            std::fputs(kUsage, stderr);
            return 2;
        }
        // The application object comes first; naming, translation and every window need it.
        QApplication application(argc, argv);
        torvix::app::nameProgram();
        torvix::app::loadQtTranslation();
        return torvix::app::runInteractive(arguments);
    }
    // A batch job with a display reports through message boxes, which need a QApplication. Without
    // a display, QCoreApplication and standard error are enough.
    if (displayAvailable()) {
        QApplication application(argc, argv);
        torvix::app::nameProgram();
        torvix::app::loadQtTranslation();
        torvix::app::MessageBoxDialogs dialogs;
        return runBatch(arguments, dialogs);
    }
    QCoreApplication application(argc, argv);
    torvix::app::ConsoleDialogs dialogs;
    return runBatch(arguments, dialogs);
}
