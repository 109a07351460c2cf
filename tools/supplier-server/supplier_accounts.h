#pragma once

#include <QString>
#include <vector>

// The supplier's customers, representatives and managers as the stand-in
// server knows them (supplier.json of the supplier directory).
namespace torvix::supplier {

struct Statement {
    int id = 0;
    int daysAgo = 0;  // the statement's day counted back from today
    int hour = 0;
    QString opening, payments, shipments, closing;  // amounts with "." decimals
    QString comment;
};

struct Account {
    int kod = 0;
    QString password;  // empty: the account cannot sign in by itself
    int tip = 2;       // 2 customer, 3 sales representative, 4 customer with an editable name
    int status = 0;    // 0 active, 1 disconnected, 2 blocked
    int idPok = 0;
    int idAccount = 0;
    QString login, account, name;
    QString manager;         // "Name <mail>" or empty
    QString representative;  // the name of the representative serving the customer, or empty
    int representativeKod = 0;
    QString birthday;  // "MM-dd" or empty
    QString overdue, bonus;
    std::vector<Statement> settlements;
};

struct Manager {
    int kod = 0;
    int tip = 0;
    QString name, email, phone;
};

struct SupplierAccounts {
    int supplierId = 1;
    QString supplierName;
    std::vector<Account> accounts;
    std::vector<Manager> managers;

    // Throws std::runtime_error with the reason when the file cannot be read.
    static SupplierAccounts load(const QString& jsonFile);

    const Account* byKod(int kod) const;
    const Account* byAccountId(int idAccount) const;
    // The customers a representative serves, in file order.
    std::vector<const Account*> customersOf(const Account& representative) const;
};

}  // namespace torvix::supplier
