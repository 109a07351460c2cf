/*
 * Reads the supplier's JSON file into plain account, statement and manager records and answers
 * lookups over them. load parses the whole file once. The lookups then walk the accounts vector in
 * file order and return pointers into it, which stay valid only while that vector is not changed.
 */
#include "supplier_accounts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace torvix::supplier {
namespace {

Statement statementFrom(const QJsonObject& o) {
    Statement s;
    s.id = o.value("id").toInt();
    s.daysAgo = o.value("daysAgo").toInt();
    s.hour = o.value("hour").toInt();
    s.opening = o.value("opening").toString();
    s.payments = o.value("payments").toString();
    s.shipments = o.value("shipments").toString();
    s.closing = o.value("closing").toString();
    s.comment = o.value("comment").toString();
    return s;
}

Account accountFrom(const QJsonObject& o) {
    Account a;
    a.kod = o.value("kod").toInt();
    a.password = o.value("password").toString();
    // A missing tip makes the account a customer (2), and a missing supplier id below becomes 1.
    // Other missing numbers become 0 and missing texts become empty.
    a.tip = o.value("tip").toInt(2);
    a.status = o.value("status").toInt();
    a.idPok = o.value("idPok").toInt();
    a.idAccount = o.value("idAccount").toInt();
    a.login = o.value("login").toString();
    a.account = o.value("account").toString();
    a.name = o.value("name").toString();
    a.manager = o.value("manager").toString();
    // The key "tp" holds the representative's name, while "representative" holds the
    // representative's code.
    a.representative = o.value("tp").toString();
    a.representativeKod = o.value("representative").toInt();
    a.birthday = o.value("birthday").toString();
    a.overdue = o.value("overdue").toString();
    a.bonus = o.value("bonus").toString();
    for (const QJsonValue& s : o.value("settlements").toArray())
        a.settlements.push_back(statementFrom(s.toObject()));
    return a;
}

Manager managerFrom(const QJsonObject& o) {
    return {o.value("kod").toInt(), o.value("tip").toInt(), o.value("name").toString(),
            o.value("email").toString(), o.value("phone").toString()};
}

}  // namespace

SupplierAccounts SupplierAccounts::load(const QString& jsonFile) {
    QFile file(jsonFile);
    // Both failures throw with the file name: a file that cannot be opened, and content whose top
    // level is not a JSON object.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + jsonFile.toStdString() + ": " +
                                 file.errorString().toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject())
        throw std::runtime_error(jsonFile.toStdString() + ": " + error.errorString().toStdString());
    const QJsonObject root = document.object();

    SupplierAccounts result;
    const QJsonObject supplier = root.value("supplier").toObject();
    result.supplierId = supplier.value("id").toInt(1);
    result.supplierName = supplier.value("name").toString();
    for (const QJsonValue& a : root.value("accounts").toArray())
        result.accounts.push_back(accountFrom(a.toObject()));
    for (const QJsonValue& m : root.value("managers").toArray())
        result.managers.push_back(managerFrom(m.toObject()));
    return result;
}

const Account* SupplierAccounts::byKod(int kod) const {
    // A linear search where, with duplicate codes, the first account in the file wins. byAccountId
    // works the same way.
    for (const Account& a : accounts)
        if (a.kod == kod) return &a;
    return nullptr;
}

const Account* SupplierAccounts::byAccountId(int idAccount) const {
    for (const Account& a : accounts)
        if (a.idAccount == idAccount) return &a;
    return nullptr;
}

std::vector<const Account*> SupplierAccounts::customersOf(const Account& representative) const {
    std::vector<const Account*> customers;
    for (const Account& a : accounts)
        if (a.representativeKod == representative.kod && a.tip == 2) customers.push_back(&a);
    return customers;
}

}  // namespace torvix::supplier
