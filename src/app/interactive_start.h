#pragma once

#include <QStringList>

// The interactive start: one running copy, the data module, the main window
// and the message loop.
namespace torvix::app {

// arguments: the command line without the program name. Needs the GUI
// application object. Returns the program's exit code.
int runInteractive(const QStringList& arguments);

}  // namespace torvix::app
