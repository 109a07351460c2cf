#pragma once

#include "storage/store_session.h"

namespace torvix::core {
class Dialogs;
}

namespace torvix::app {

// What the table engine asks of the person at the screen, in windows: the
// password of a protected table that none of the known passwords opens, the
// message after a wrong one, and what a table opened in part lost. Installed
// as the engine's prompts for as long as it lives.
class TablePrompts : public storage::SessionPrompts {
public:
    explicit TablePrompts(core::Dialogs& dialogs);
    ~TablePrompts() override;
    TablePrompts(const TablePrompts&) = delete;
    TablePrompts& operator=(const TablePrompts&) = delete;

    std::optional<std::string> askPassword(const std::string& previous) override;
    void showMessage(const std::string& text) override;

private:
    core::Dialogs& dialogs_;
    storage::SessionPrompts* replaced_;
};

}  // namespace torvix::app
