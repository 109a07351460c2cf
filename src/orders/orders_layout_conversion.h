#pragma once

#include <QString>

// The layouts of the orders table: the current one, and the one before the
// two kinds of order (Orders.d without VID).
namespace torvix::orders {

// Writes an empty orders table of the current layout under this name,
// protected by the password. Throws storage::StoreError.
void createEmptyOrdersTable(const QString& file, const QString& password);

// When dataDirectory's Orders.d has no VID field, copies every row into
// Orders0.d (the newer layout, made when missing) with VID 0, keeps the old
// file as Orders1.d and puts the new one in its place; true when it did.
//
// Orders.d is never missing or half-written: the rows are copied and
// Orders0.d saved first, then the old bytes are written to Orders1.d and the
// new ones over Orders.d, each by an atomic replace, and Orders0.d is
// removed last. Any failure before the last replace leaves Orders.d as it
// was. Throws storage::StoreError.
bool convertOlderOrdersLayout(const QString& dataDirectory, const QString& password);

}  // namespace torvix::orders
