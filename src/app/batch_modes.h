#pragma once

#include <QStringList>

namespace torvix::core {
class Dialogs;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::app {

enum class BatchOutcome {
    Interactive,  // no batch switch (or one without its arguments): the windows run
    Succeeded,
    Failed,  // at least one conversion failed and was reported
};

// The conversion jobs that the supplier's staff run from the command line:
// "-d" order tables to text, "-txt" the catalogue (and comments and ticker)
// from text, "-pxls" the catalogue as a spreadsheet, "-k" an order file from
// text. `arguments` are the command-line arguments after the program name.
// Failures are shown through the dialogs with "Ошибка конвертации или файл
// '%s' не найден." and the job goes on where it can.
BatchOutcome runBatchMode(const QStringList& arguments, core::TdmVelmar& dm, core::Dialogs& dialogs);

// Whether these arguments ask for a batch job (a switch with the files it needs).
bool isBatchStart(const QStringList& arguments);

}  // namespace torvix::app
