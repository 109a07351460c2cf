/*
 * Starts the windowed program in a fixed order. It claims the single running copy, loads the data
 * module and applies the locale and first settings. It then builds the main window and opens the
 * start files, registers the order-file association, connects the single-instance signals and
 * enters Qt's event loop. A second copy hands its arguments to the first and returns 0. A data
 * module that asks to end, or a catalogue list other than exactly one, also returns 0. An
 * exception while the window is built or its files are opened shows the database error and returns
 * 1.
 */
#include "app/interactive_start.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <memory>

#include "app/database_error.h"
#include "app/program_window.h"
#include "core/data_module.h"
#include "core/program_home.h"
#include "core/text_locale.h"
#include "platform/desktop_shell.h"
#include "platform/file_association.h"
#include "platform/private_font.h"
#include "platform/single_instance.h"

namespace torvix::app {

int runInteractive(const QStringList& arguments) {
    platform::SingleInstance instance(QCoreApplication::applicationFilePath());
    // The arguments are handed over together with this copy's current directory.
    if (instance.start(platform::argumentsForHandOver(arguments, QDir::currentPath())) ==
        platform::SingleInstance::Role::Second)
        return 0;

    const core::ProgramPaths paths = core::resolveProgramPaths(QCoreApplication::applicationDirPath());
    const core::SystemClock clock;
    core::TdmVelmar dm(paths, clock);
    // Without the catalogue, or with more than one, the program ends without a word.
    if (dm.terminationRequested() || dm.catalogueList().size() != 1) return 0;
    core::applyTextLocale(QLocale::system());
    dm.settings().writeFirstValues(paths.programDirectory);

    // The font and shell are locals that live until exec() returns, so they last as long as the
    // window.
    const platform::PrivateFont tahoma(paths.programDirectory);
    platform::DesktopShell shell;
    // A table that cannot be read while the windows are made or the start's
    // files are opened ends the program with the database error.
    std::unique_ptr<ProgramWindow> program;
    try {
        program = std::make_unique<ProgramWindow>(dm, shell, clock, arguments);
        // Kept inside the try, so a table that fails to open here also ends with the database
        // error.
        program->window().openStartFiles();
    } catch (const std::exception& e) {
        showDatabaseError(databaseErrorTexts(paths.dataDirectory, QApplication::applicationDisplayName(), e));
        return 1;
    }
    main_window::TFormMain& window = program->window();

    platform::registerOrderFileAssociation(QCoreApplication::applicationFilePath(),
                                           platform::userAssociationDirectories(), true);
    // A second start brings this window back: un-minimised, shown, raised and activated.
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
    });
    QObject::connect(&instance, &platform::SingleInstance::fileNameReceived, &window,
                     &main_window::TFormMain::openHandedOverFile);

    window.show();
    // Comes after the connections above, so file names already received reach openHandedOverFile.
    instance.deliverFileNames();
    return QApplication::exec();
}

}  // namespace torvix::app
