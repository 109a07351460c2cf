#pragma once

#include <QString>
#include <cstdint>

namespace torvix::core {
class ClientSettings;
class Dialogs;
}  // namespace torvix::core

namespace torvix::exchange {

// The customer's own details as the settings window keeps them in
// velmar.ini, sent with every order.
struct FirmDetails {
    QString name, address, phone, contact, manager;
    std::int64_t representative = 0;  // the chosen representative's number; 0: none
};

// NameFirm, Address, Phone, Contacter and Manager, and the chosen
// representative's number TPId, as the settings window wrote them.
FirmDetails firmDetailsOf(const core::ClientSettings& settings);

// The firm name, the contact person and the phone, each trimmed, are
// there; otherwise the first missing one is named in an information box.
bool firmDetailsComplete(const FirmDetails& firm, core::Dialogs& dialogs);

// "Клиент " and the details, each trimmed, joined by ", ".
QString customerText(const FirmDetails& firm);

}  // namespace torvix::exchange
