#pragma once

// The texts that Qt itself puts on the screen (file dialogs, the print
// preview, the standard buttons of message boxes) in Russian, as the rest
// of the program speaks, whatever the system's language.
namespace torvix::app {

// Loads Qt's Russian translation for the application, from a "translations"
// folder beside the program (a self-contained installation) or else from
// Qt's own; false when there is none, and Qt then speaks English. Needs the
// application object.
bool loadQtTranslation();

}  // namespace torvix::app
