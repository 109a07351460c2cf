#pragma once

#include "orders/order_kind.h"

namespace torvix::core {
class Clock;
class Dialogs;
}  // namespace torvix::core

namespace torvix::storage {
class TStoreTable;
}

// The two operations on a whole current order, "Очистить" and "Отправить в
// черновики". Each asks first, then walks the rows of the table's current
// view (the order grid's) and changes those that are open lines (ID_ORD 0,
// SOST 0) of the kind, saves the table and reads it again. Without a
// customer chosen the view holds every row of the kind, and so does the walk.
// Both return whether they ran; engine errors are thrown as
// storage::StoreError.
namespace torvix::orders {

// "Удалить все строки общей заявки ?": the lines are deleted.
bool clearCurrentOrder(storage::TStoreTable& orders, OrderKind kind, core::Dialogs& dialogs);

// "Отправить все строки общей заявки в архив ?": the lines become drafts,
// SOST 5 and TIP 0, each stamped in DATAOTPR at the moment it is changed.
// A stamp out of range throws std::range_error.
bool moveCurrentOrderToDrafts(storage::TStoreTable& orders, OrderKind kind, const core::Clock& clock,
                              core::Dialogs& dialogs);

}  // namespace torvix::orders
