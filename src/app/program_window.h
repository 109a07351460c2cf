#pragma once

#include <QStringList>

#include "app/message_box_dialogs.h"
#include "app/table_prompts.h"
#include "main_window/form_main.h"

namespace torvix::core {
class Clock;
class Shell;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::app {

// The program as its user meets it: the main window speaking through
// message boxes; a protected table that the known passwords do not open asks for its own. The
// shell is the program's edge to the desktop (the browser, the mail program,
// documents and programs started).
class ProgramWindow {
public:
    // arguments: the command line without the program name.
    ProgramWindow(core::TdmVelmar& dm, core::Shell& shell, const core::Clock& clock,
                  const QStringList& arguments);

    main_window::TFormMain& window() { return window_; }

private:
    MessageBoxDialogs dialogs_;
    TablePrompts prompts_;  // before the windows, which open tables as they are made
    main_window::MainWindowServices services_;
    main_window::TFormMain window_;
};

}  // namespace torvix::app
