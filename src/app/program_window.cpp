/*
 * Builds the dialogs, prompts, services and main window in member order, then passes the
 * deployment's CA file to exchange::trustAuthorities.
 */
#include "app/program_window.h"

#include "core/data_module.h"
#include "exchange/transfer/trusted_authorities.h"

namespace torvix::app {

ProgramWindow::ProgramWindow(core::TdmVelmar& dm, core::Shell& shell, const core::Clock& clock,
                             const QStringList& arguments)
    : prompts_(dialogs_), services_{dm, dialogs_, shell, clock}, window_(services_, arguments) {
    exchange::trustAuthorities(dm.deploy().caFile);
}

}  // namespace torvix::app
