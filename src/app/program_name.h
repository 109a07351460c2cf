#pragma once

namespace torvix::app {

// Names the program for the desktop and for the captions of its message
// boxes. The main window's caption stays exactly the one the window sets:
// the name is the application's own, not a display name, which the desktop
// would append to every window caption.
void nameProgram();

}  // namespace torvix::app
