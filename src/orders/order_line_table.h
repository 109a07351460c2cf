#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/customer_context.h"
#include "orders/order_kind.h"

namespace torvix::storage {
class TStoreDataset;
class TStoreTable;
}  // namespace torvix::storage

// Order lines as rows of Orders.d: a new open line, finding a customer's
// line, and changing it.
namespace torvix::orders {

// A new line of the current order (ID_ORD 0, SOST 0, DATAOTPR 0).
struct NewOrderLine {
    std::int64_t productId = 0;
    QString name;  // stored trimmed
    double quantity = 0;
    int tip = 0;
    std::int64_t idPost = 0;
    std::int64_t idPok = 0;
    std::int32_t stamp = 0;  // DATA
    double price = 0;        // CENA; SUMMA is price × quantity as currency
    double weight = 0;       // VES
    QString comment;         // stored as given
    OrderKind kind = OrderKind::General;
};

// Every line that enters the current order is numbered, whichever way it
// comes (the line dialog, the archive, an order file): the grid shows the
// number, the supplier receives it and the archive marks lines by it.
// Appends and posts new lines; the caller saves. IDD is the table's to
// give: an AutoInc field numbers the lines itself, and a plain integer field
// gets the numbers after the largest in the table when the appender is made.
class OrderLineAppender {
public:
    explicit OrderLineAppender(storage::TStoreTable& orders);
    void append(const NewOrderLine& line);

private:
    storage::TStoreTable& orders_;
    bool numbersItself_;
    std::int64_t nextNumber_ = 0;
};

// The product and record type of an open line (ID_ORD 0, SOST 0).
struct OpenLine {
    std::int64_t productId = 0;
    std::int64_t tip = 0;
};

// The customer's open lines of both kinds, in the table's order, whatever
// the dataset's view. Throws storage::StoreError when a field is missing.
std::vector<OpenLine> openLinesOf(const storage::TStoreDataset& orders,
                                  const core::CustomerContext& customer);

// Writes the line's values over the orders table's current record, which
// keeps its IDD, and posts it; the caller saves.
void overwriteCurrentLine(storage::TStoreTable& orders, const NewOrderLine& line);

// Which open line of the current order a dialog stands for: the line numbered
// IDD when there is one, else the customer's open line of that product,
// record type and kind.
struct OrderLineKey {
    std::int64_t idd = 0;
    std::int64_t productId = 0;
    int tip = 0;
    std::int64_t idPost = 0;
    std::int64_t idPok = 0;
    OrderKind kind = OrderKind::General;
};

// Makes the line the current record of the dataset's view; false when it is
// not there (the caller shows every row, see UnfilteredView).
bool locateOrderLine(storage::TStoreDataset& orders, const OrderLineKey& key);

// The values a changed line takes: AMOUNTORDER, TIP, CENA (today's price),
// SUMMA (price × quantity), VES and KOMENT. The price goes with the sum, so
// that a line's price times its quantity is always its sum.
struct LineChange {
    double quantity = 0;
    int tip = 0;
    double price = 0;
    double weight = 0;
    QString comment;  // stored as given
};

// Finds the line among all rows and changes it, posts and saves; false, with
// nothing written, when it is no longer there. The view's filter and record
// number come back either way.
bool updateOrderLine(storage::TStoreTable& orders, const OrderLineKey& key, const LineChange& change);

// quantity × price, rounded to the currency's four decimals.
double lineSum(double quantity, double price);

}  // namespace torvix::orders
