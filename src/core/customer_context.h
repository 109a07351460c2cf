#pragma once

#include <QString>
#include <cstdint>

namespace torvix::core {

// The customer chosen in the settings, read by everything that filters or
// writes customer data. A supplier of 0 means that no customer is chosen.
struct CustomerContext {
    std::int64_t idPost = 0;  // ID_POST, from the settings row's ID_POSTAVSHIK
    std::int64_t idPok = 0;   // ID_POK, from its ID
    int type = 0;             // TIP: 2 customer, 3 representative, 4 editable customer
    int status = 0;
    QString login;
    QString account;
    std::int64_t dataPrice = 0;  // time stamp of the customer's last catalogue
    QString name = QStringLiteral("Не определен");
};

}  // namespace torvix::core
