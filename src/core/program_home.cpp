/*
 * Chooses the program's home directory and derives its file paths. resolveProgramPaths tries
 * TORVIX_HOME, then the executable's directory when it is writable, then the per-user application
 * data location, which it creates; programPathsIn appends fixed names to the chosen directory,
 * written with forward slashes and one trailing slash.
 */
#include "core/program_home.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace torvix::core {
namespace {

QString withSlash(QString directory) {
    directory = QDir::fromNativeSeparators(directory);
    // On Windows "C:\Torvix" becomes "C:/Torvix/"; "/opt/app/" stays as it is.
    if (!directory.endsWith(QLatin1Char('/'))) directory += QLatin1Char('/');
    return directory;
}

}  // namespace

ProgramPaths programPathsIn(const QString& programDirectory) {
    ProgramPaths paths;
    paths.programDirectory = withSlash(programDirectory);
    paths.dataDirectory = paths.programDirectory + QStringLiteral("DATA/");
    paths.configFile = paths.programDirectory + QStringLiteral("velmar.ini");
    paths.deployFile = paths.programDirectory + QStringLiteral("deploy.ini");
    paths.logFile = paths.programDirectory + QStringLiteral("TaskManager.log");
    return paths;
}

ProgramPaths resolveProgramPaths(const QString& executableDirectory) {
    const QString home = qEnvironmentVariable("TORVIX_HOME");
    // A set TORVIX_HOME is used as given, without checking that it exists or can be written.
    if (!home.isEmpty()) return programPathsIn(home);
    if (QFileInfo(executableDirectory).isWritable()) return programPathsIn(executableDirectory);
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The directory is created so that the files below it can be written there.
    QDir().mkpath(userData);
    return programPathsIn(userData);
}

}  // namespace torvix::core
