#pragma once

#include <QString>
#include <cstdint>

// The values of the data model's computed fields, apart from the datasets
// that show them.
namespace torvix::core {

enum class CustomerType : int { None = 0, Customer = 2, Representative = 3, EditableCustomer = 4 };

struct Prices {
    double wholesale = 0;  // PRICEPRODUCT
    double special = 0;    // MPRICEPRODUCT
    double large = 0;      // LPRICEPRODUCT
};

// CENA: a representative's customer always sees the wholesale price; others
// the price of their price type (0 wholesale, 1 special, 2 large wholesale).
double priceFor(int customerType, int saleType, const Prices& prices);

// DTP: the expected arrival stamp of GROUPID formatted, or empty when it is
// absent or lies before the program's start.
QString arrivalText(const QString& groupId, std::int64_t startStamp);

// SOST0: the state text of an order line.
QString stateText(std::int64_t sost);
// DATAOTPR0: "Не отправлен" for a line never sent or in the drafts, else the stamp formatted.
QString sendingText(std::int64_t dataOtpr, std::int64_t sost);
// VID0: "Нет" for a general order, "Да" for an OUTLET one.
QString outletText(std::int64_t vid);

// DOLG and PEREPLATA from the closing balance KONOST.
struct Settlement {
    double debt = 0;
    double overpayment = 0;
};
Settlement settlementOf(double closingBalance);

}  // namespace torvix::core
