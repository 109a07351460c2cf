/*
 * Reads the firm's details from the client settings, checks the required ones with a message for
 * the first one missing, and joins the details into one customer text.
 */
#include "exchange/submission/firm_details.h"

#include "core/client_settings.h"
#include "core/ports.h"

namespace torvix::exchange {

FirmDetails firmDetailsOf(const core::ClientSettings& settings) {
    FirmDetails firm;
    firm.name = settings.value(QStringLiteral("NameFirm"));
    firm.address = settings.value(QStringLiteral("Address"));
    firm.phone = settings.value(QStringLiteral("Phone"));
    firm.contact = settings.value(QStringLiteral("Contacter"));
    firm.manager = settings.value(QStringLiteral("Manager"));
    firm.representative = settings.integer(QStringLiteral("TPId"), 0);
    return firm;
}

bool firmDetailsComplete(const FirmDetails& firm, core::Dialogs& dialogs) {
    // The values are checked in this order: name, contact, phone. Only the first missing one is
    // reported, and a value of blanks alone counts as missing.
    const std::pair<const QString*, QString> required[] = {
        {&firm.name, QStringLiteral("В параметрах не указано название вашей организации !")},
        {&firm.contact, QStringLiteral("В параметрах не указано контактное лицо вашей организации !")},
        {&firm.phone, QStringLiteral("В параметрах не указан телефон вашей организации !")},
    };
    for (const auto& [value, message] : required) {
        if (value->trimmed().isEmpty()) {
            dialogs.information(message);
            return false;
        }
    }
    return true;
}

QString customerText(const FirmDetails& firm) {
    const QString separator = QStringLiteral(", ");
    // Each part is trimmed, but an empty part keeps its separator; with no manager the final trim
    // leaves the text ending in ",".
    return (QStringLiteral("Клиент ") + firm.name.trimmed() + separator + firm.address.trimmed() + separator +
            firm.phone.trimmed() + separator + firm.contact.trimmed() + separator + firm.manager.trimmed())
        .trimmed();
}

}  // namespace torvix::exchange
