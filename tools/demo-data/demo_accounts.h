#pragma once

#include <QDateTime>
#include <QJsonDocument>
#include <QString>
#include <cstdint>
#include <vector>

// The supplier's people and customers: managers, accounts with their codes
// and passwords, and each customer's settlement statements.
namespace torvix::demo {

struct Manager {
    int kod;
    int tip;
    QString name;
    QString email;
    QString phone;
};

const std::vector<Manager>& demoManagers();

// supplier.json: the supplier, the accounts and the managers. Settlement
// amounts follow the seed; dates are counted back from `now`.
QJsonDocument supplierDocument(std::uint64_t seed, const QDateTime& now);

}  // namespace torvix::demo
