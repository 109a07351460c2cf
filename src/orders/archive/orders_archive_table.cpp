/*
 * Opens the table only if it was closed and closes only what it opened; the unfiltered view is
 * dropped before the close.
 */
#include "orders/archive/orders_archive_table.h"

namespace torvix::orders {

WholeTableScope::WholeTableScope(storage::TStoreTable& table) : table_(table), opened_(!table.active()) {
    if (opened_) table_.open();
    unfiltered_.emplace(table_);
}

WholeTableScope::~WholeTableScope() {
    unfiltered_.reset();
    if (opened_) table_.close();
}

}  // namespace torvix::orders
