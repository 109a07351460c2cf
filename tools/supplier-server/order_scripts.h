#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "form_fields.h"
#include "order_book.h"
#include "supplier_accounts.h"
#include "supplier_catalogue.h"

// What the order server's scripts answer to the client's forms: sign-in,
// receiving an order, settlements and catalogue changes. No HTTP here.
namespace torvix::supplier {

struct ScriptAnswer {
    std::string body;
    std::string contentType;
    std::string note;  // for the server's log; never a password
};

class OrderScripts {
public:
    OrderScripts(const SupplierAccounts& accounts, const SupplierCatalogue& catalogue, OrderBook& orders,
                 std::int32_t catalogueDate, std::function<QDateTime()> now);

    // Settlements answer "not ready" this many times per customer before
    // they are sent; the count starts again after each sending.
    void setSettlementsNotReady(int attempts);

    ScriptAnswer signIn(const Form& form) const;
    ScriptAnswer sendOrder(const Form& form);
    ScriptAnswer settlements(const Form& form);
    ScriptAnswer priceChanges(const Form& form) const;

private:
    // The account a form speaks for: its account identifier, login and
    // customer number must agree. Nothing when they do not.
    const Account* accountOf(const Form& form, bool customerMayBeAccountName = false) const;

    const SupplierAccounts& accounts_;
    const SupplierCatalogue& catalogue_;
    OrderBook& orders_;
    std::int32_t catalogueDate_;
    std::function<QDateTime()> now_;

    std::mutex settlementsMutex_;
    int settlementsNotReady_ = 0;
    std::map<int, int> notReadyAnswered_;  // by customer number
};

}  // namespace torvix::supplier
