#pragma once

#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

#include "supplier_accounts.h"

// The XML answers of the order server, UTF-8 with a declaration, on one line.
namespace torvix::supplier::replies {

// Stands for a value the server does not send.
inline constexpr char kAbsent[] = "~~~@@@~~~";

// The sign-in answer: the account in "document", and for a representative
// the customers in "SpTP" as "StrSpTP" elements. Each customer element leaves
// out the supplier's values, which the client carries over from the element
// before. The password never travels back.
std::string signIn(const SupplierAccounts& supplier, const Account& account);
// A "document" without values: the client refuses it as a wrong code or password.
std::string signInRefused();

// The number of a received order (0: not taken) and the line numbers whose
// products are unknown.
std::string orderReceived(int orderId, const std::vector<int>& unknownLines);

// Statements that are still being prepared.
std::string settlementsNotReady(std::int32_t preparedAt);
// The customer's statements, dated back from the local day of now.
std::string settlements(const Account& customer, const QDateTime& now);

// The one-line XML tail of a change file: greeting, debt and bonus, the
// catalogue date, the customer's manager and representative, the managers.
std::string priceTail(const SupplierAccounts& supplier, const Account& customer, std::int32_t catalogueDate,
                      const QDateTime& now);

// The name part of a "Name <mail>" text.
QString personName(const QString& nameAndMail);

}  // namespace torvix::supplier::replies
