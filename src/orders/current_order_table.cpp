#include "orders/current_order_table.h"

#include <QFileInfo>

#include "core/data_module.h"
#include "orders/current_order_filter.h"
#include "orders/orders_layout_conversion.h"

namespace torvix::orders {
namespace {

// TIP0 is named for tables that carry it. The order grids show IDD, PRODUCTID, NAMEPRODUCT, AMOUNTORDER,
// DATA0, CENA, SUMMA, VES, VEIGHTSUM and KOMENT.
constexpr const char* kHiddenFields[] = {"TIP",     "TIP0",   "SOST",   "SOST0", "DATAOTPR",  "KOL",
                                         "ID_POST", "ID_POK", "ID_ORD", "DATA",  "DATAOTPR0", "VID"};

}  // namespace

void openCurrentOrder(core::TdmVelmar& dm, OrderKind kind) {
    storage::TStoreTable& orders = dm.vtOrders;
    // An open table with VID was read from a file of the newer layout.
    if (!orders.active() || orders.findField("VID") == nullptr) {
        orders.close();
        const QString file = dm.paths().dataDirectory + QStringLiteral("Orders.d");
        // A new home has none yet; a file that is there is never replaced, however damaged.
        if (!QFileInfo::exists(file)) createEmptyOrdersTable(file, dm.deploy().ordersPassword);
        convertOlderOrdersLayout(dm.paths().dataDirectory, dm.deploy().ordersPassword);
        orders.setFiltered(false);
        orders.open();
    }
    for (const auto& field : orders.fields()) field->properties().visible = true;
    for (const char* name : kHiddenFields) {
        if (storage::Field* field = orders.findField(name)) field->properties().visible = false;
    }
    orders.setFilter(currentOrderFilter(kind, dm.customer()));
    orders.setFiltered(true);
}

}  // namespace torvix::orders
