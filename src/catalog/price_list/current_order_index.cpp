/*
 * Gathers the product codes of order lines with zero ID_ORD and SOST for one supplier and customer
 * into a set, so the check for each drawn row is a hash lookup.
 */
#include "catalog/price_list/current_order_index.h"

#include <QFileInfo>

#include "storage/store_table.h"

namespace torvix::catalog {

void CurrentOrderIndex::rebuild(const QString& ordersFile, const std::string& password, std::int64_t idPost,
                                std::int64_t idPok) {
    // Cleared first, so a missing file or a failed open leaves no stale codes behind.
    codes_.clear();
    if (!QFileInfo::exists(ordersFile)) return;
    storage::TStoreTable orders;
    orders.setTableName(ordersFile.toStdString());
    orders.setPassword(password);
    orders.readOnly = true;
    orders.open();
    // The fields are looked up once; the callback reads them for each row.
    const storage::Field& product = orders.fieldByName("PRODUCTID");
    const storage::Field& order = orders.fieldByName("ID_ORD");
    const storage::Field& state = orders.fieldByName("SOST");
    const storage::Field& supplier = orders.fieldByName("ID_POST");
    const storage::Field& customer = orders.fieldByName("ID_POK");
    for (int row = 0, rows = orders.recordCount(); row < rows; ++row)
        orders.readRow(row, [&] {
            if (order.asInteger() == 0 && state.asInteger() == 0 && supplier.asInteger() == idPost &&
                customer.asInteger() == idPok)
                codes_.insert(product.asInteger());
        });
}

}  // namespace torvix::catalog
