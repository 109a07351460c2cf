#pragma once

#include <QString>
#include <optional>

#include "core/customer_context.h"
#include "orders/order_line_inputs.h"

namespace torvix::core {
class Dialogs;
}

namespace torvix::storage {
class TStoreDataset;
class TStoreTable;
}  // namespace torvix::storage

// The checks and questions of adding, editing and deleting one line of the
// current order, before and around the line dialog.
namespace torvix::orders {

// Adding the catalogue's current product (Enter in a price list). Nothing,
// after saying why, when the dialog is not to open: no customer chosen ("В
// настройках не заданы код и пароль пользователя !"), a product of brand 368
// not confirmed ("Вы уверены в заказе позиции "…" ?"), or a row without a
// product. catalogueKind: the kind of the price page shown.
std::optional<OrderLineInputs> inputsForAdding(const storage::TStoreDataset& catalogue,
                                               const core::CustomerContext& customer, OrderKind catalogueKind,
                                               core::Dialogs& dialogs);

// Editing the order grid's current line. Nothing for a row without a product,
// or, after "Товар с кодом %s отсутствует в нашем каталоге.", for a line
// whose name is empty (its product was missing when it was stored). The
// availability is looked up in `catalogue`, the active price list's dataset
// (may be null); the kind is the price page's as in adding, and the dialog
// takes the order page's instead.
std::optional<OrderLineInputs> inputsForEditing(const storage::TStoreDataset& orders,
                                                storage::TStoreDataset* catalogue,
                                                const core::CustomerContext& customer,
                                                OrderKind catalogueKind, core::Dialogs& dialogs);

// Deleting the order grid's current line after "Удалить товар '%s' из формы
// заказа '%s' ?" (OK/Cancel); the table is saved. False when nothing was
// deleted. Throws storage::StoreError.
bool deleteCurrentLine(storage::TStoreTable& orders, const QString& orderPageCaption, core::Dialogs& dialogs);

}  // namespace torvix::orders
