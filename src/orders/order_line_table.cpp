/*
 * Writes and finds rows of the orders table. setLineFields sets every column of a line at once,
 * deriving SUMMA through lineSum and zeroing ID_ORD, SOST and DATAOTPR. OrderLineAppender and
 * overwriteCurrentLine differ only in appending or editing, and in IDD numbering. openLinesOf
 * scans stored records, locateOrderLine tries IDD before the field combination, and
 * updateOrderLine edits under an UnfilteredView and saves after that view ends.
 */
#include "orders/order_line_table.h"

#include <algorithm>

#include "core/win1251_codec.h"
#include "orders/currency.h"
#include "orders/stored_values.h"
#include "orders/unfiltered_view.h"
#include "storage/store_table.h"

namespace torvix::orders {
namespace {

using storage::Value;

Value integer(std::int64_t value) {
    return Value{value};
}

// Text is stored converted to Windows-1251.
Value text(const QString& value) {
    return Value{core::win1251::fromQString(value)};
}

void setLineFields(storage::TStoreTable& orders, const NewOrderLine& line) {
    // Names and values are matched by position, 15 of each, so the two lists must keep the same
    // order.
    orders.SetFields(
        "PRODUCTID;NAMEPRODUCT;AMOUNTORDER;TIP;ID_POST;ID_POK;ID_ORD;SOST;DATA;CENA;SUMMA;DATAOTPR;VES;"
        "KOMENT;VID",
        {integer(line.productId), text(line.name.trimmed()), Value{line.quantity}, integer(line.tip),
         integer(line.idPost), integer(line.idPok), integer(0), integer(0), integer(line.stamp),
         Value{line.price}, Value{lineSum(line.quantity, line.price)}, integer(0), Value{line.weight},
         text(line.comment), integer(vidOf(line.kind))});
}

}  // namespace

double lineSum(double quantity, double price) {
    return toCurrency(quantity * price);
}

OrderLineAppender::OrderLineAppender(storage::TStoreTable& orders)
    : orders_(orders), numbersItself_(orders.fieldByName("IDD").dataType() == storage::DataType::AutoInc) {
    if (numbersItself_) return;
    // With IDDs 3, 9 and 5 stored, numbering starts at 10; an empty table starts at 1.
    forEachStoredRecord(orders, {"IDD"},
                        [&](const std::int64_t* idd) { nextNumber_ = std::max(nextNumber_, *idd); });
    ++nextNumber_;
}

void OrderLineAppender::append(const NewOrderLine& line) {
    orders_.append();
    // Each append takes the next number without scanning again, so one batch gets 10, 11, 12.
    if (!numbersItself_) orders_.fieldByName("IDD").setInteger(nextNumber_++);
    setLineFields(orders_, line);
    orders_.post();
}

void overwriteCurrentLine(storage::TStoreTable& orders, const NewOrderLine& line) {
    orders.edit();
    setLineFields(orders, line);
    orders.post();
}

std::vector<OpenLine> openLinesOf(const storage::TStoreDataset& orders,
                                  const core::CustomerContext& customer) {
    std::vector<OpenLine> lines;
    forEachStoredRecord(orders, {"PRODUCTID", "TIP", "ID_POST", "ID_POK", "ID_ORD", "SOST"},
                        [&](const std::int64_t* v) {
                            // The indexes follow the field list above: v[2] ID_POST, v[3] ID_POK,
                            // v[4] ID_ORD, v[5] SOST. VID is not checked, so both kinds are
                            // returned.
                            if (v[2] == customer.idPost && v[3] == customer.idPok && v[4] == 0 && v[5] == 0)
                                lines.push_back({v[0], v[1]});
                        });
    return lines;
}

bool locateOrderLine(storage::TStoreDataset& orders, const OrderLineKey& key) {
    // IDD is tried only when above 0. If it is not found, the search falls back to product, type,
    // SOST 0, customer and VID.
    if (key.idd > 0 && orders.Locate("IDD", {integer(key.idd)})) return true;
    return orders.Locate("PRODUCTID;TIP;SOST;ID_POST;ID_POK;VID",
                         {integer(key.productId), integer(key.tip), integer(0), integer(key.idPost),
                          integer(key.idPok), integer(vidOf(key.kind))});
}

bool updateOrderLine(storage::TStoreTable& orders, const OrderLineKey& key, const LineChange& change) {
    {
        UnfilteredView everyRow(orders);
        if (!locateOrderLine(orders, key)) return false;
        orders.edit();
        orders.SetFields(
            "AMOUNTORDER;TIP;CENA;SUMMA;VES;KOMENT",
            {Value{change.quantity}, integer(change.tip), Value{change.price},
             Value{lineSum(change.quantity, change.price)}, Value{change.weight}, text(change.comment)});
        orders.post();
    }
    orders.Save();
    return true;
}

}  // namespace torvix::orders
