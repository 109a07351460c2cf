#pragma once

#include <QString>

// Where the program keeps velmar.ini, DATA/, FOTO/ and its log: the directory
// of the executable; TORVIX_HOME names another one; when the executable's
// directory cannot be written, the user's data directory. Paths end in "/".
namespace torvix::core {

struct ProgramPaths {
    QString programDirectory;
    QString dataDirectory;  // programDirectory + "DATA/"
    QString configFile;     // programDirectory + "velmar.ini"
    QString deployFile;     // programDirectory + "deploy.ini"
    QString logFile;        // programDirectory + "TaskManager.log"
};

ProgramPaths resolveProgramPaths(const QString& executableDirectory);
ProgramPaths programPathsIn(const QString& programDirectory);

}  // namespace torvix::core
