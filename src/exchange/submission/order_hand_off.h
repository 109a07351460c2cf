#pragma once

#include <QString>

namespace torvix::core {
class ClientSettings;
class Dialogs;
class Shell;
struct DeploySettings;
}  // namespace torvix::core

// The current order handed to programs outside: the user's mail program or
// the supplier's web shop in the browser. orderFile is the active order
// page's file; without one the user is asked to save or open the order first.
namespace torvix::exchange {

// "Отправить по почте...": a new message to the personal manager (or the
// supplier's order mailbox) with the firm's details as its subject and a
// reminder to attach the order file.
void sendOrderByMail(const core::ClientSettings& settings, const core::DeploySettings& deploy,
                     const QString& orderFile, core::Dialogs& dialogs, core::Shell& shell);

// "Оформить в интернет-магазине...": the order written as tab-separated
// text beside its file, for the user to import in the web shop, which the
// browser then opens.
void sendOrderToWebShop(const core::DeploySettings& deploy, const QString& orderFile, core::Dialogs& dialogs,
                        core::Shell& shell);

}  // namespace torvix::exchange
