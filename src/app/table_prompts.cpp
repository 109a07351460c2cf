/*
 * Shows the table engine's questions and messages in windows. The constructor keeps the session's
 * current prompts and installs this object; the destructor puts the kept ones back, so nested
 * instances must be destroyed in reverse order of creation.
 */
#include "app/table_prompts.h"

#include "app/password_dialog.h"
#include "core/ports.h"
#include "core/win1251_codec.h"

namespace torvix::app {

TablePrompts::TablePrompts(core::Dialogs& dialogs)
    : dialogs_(dialogs), replaced_(storage::TStoreSession::instance().prompts()) {
    storage::TStoreSession::instance().setPrompts(this);
}

TablePrompts::~TablePrompts() {
    storage::TStoreSession::instance().setPrompts(replaced_);
}

// Passwords are the single-byte texts the tables were protected with.
std::optional<std::string> TablePrompts::askPassword(const std::string& previous) {
    PasswordDialog dialog(core::win1251::toQString(previous));
    // Any result other than Accepted, such as closing the window, means no password.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return core::win1251::fromQString(dialog.password());
}

void TablePrompts::showMessage(const std::string& text) {
    dialogs_.message(core::win1251::toQString(text));
}

}  // namespace torvix::app
