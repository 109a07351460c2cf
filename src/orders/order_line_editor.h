#pragma once

#include <QString>
#include <cstdint>

#include "orders/order_line_inputs.h"
#include "orders/order_line_table.h"
#include "orders/product_record.h"

namespace torvix::core {
class Clock;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::orders {

// What the order line dialog shows once it is prepared.
struct OrderLineForm {
    QString caption;  // the product's name
    QString header;   // "Новая строка заявки…" or "Строка заявки… № …"
    bool existingLine = false;
    double quantity = 1;
    int spinStep = 1;
    int packQuantity = 0;
    double price = 0;  // the customer's category, as currency
    int tip = 0;
    QString comment;
    bool onOrderNote = false;  // the red note of products delivered to order
};

// How a confirmed dialog writes: "Добавить" inserts, "Изменить" updates.
enum class WriteMode { Update = 0, Insert = 1 };

// The order line dialog without its widgets: preparing it for a product or
// a line, the sum while typing, the pack keys, the packing rule and writing
// the line into the data module's orders table.
class OrderLineEditor {
public:
    OrderLineEditor(core::TdmVelmar& dm, const core::Clock& clock);

    // orderPageTag and orderPage: the main window's order page control; a
    // tag above 0 means the dialog was opened from an order grid, and the
    // kind is then that of the order page. Reads the product and looks for
    // the line it stands for. Throws storage::StoreError.
    const OrderLineForm& prepare(const OrderLineInputs& inputs, int orderPageTag, int orderPage);
    const OrderLineForm& form() const { return form_; }
    OrderKind kind() const { return inputs_.kind; }

    // The sum box: the text read as a whole number (0 when it is not one) × the price.
    double sumForText(const QString& quantityText) const;
    std::int64_t paged(std::int64_t quantity, bool up) const;
    // The quantity OK writes: rounded up to whole spin steps; 0 is refused by the caller.
    std::int64_t packed(std::int64_t quantity) const;

    // Writes the line: inserted with the stamp of now, or the line found
    // again updated (nothing when it is gone). The orders table is opened
    // when closed and returns to its record number. Throws
    // storage::StoreError or std::range_error.
    void write(WriteMode mode, double quantity, int tip, const QString& comment);

    // Reads the product again after its prices were renewed; the new price.
    double reloadPrice();

private:
    OrderLineKey lineKey() const;
    double priceOf(const ProductRecord& product) const;

    core::TdmVelmar& dm_;
    const core::Clock& clock_;
    ProductInfoQuery productInfo_;
    OrderLineInputs inputs_;
    OrderLineForm form_;
};

// "Нельзя произвести заказ товара с нулевым количеством !"
QString zeroQuantityMessage();

// The longest comment a line keeps: the size of KOMENT in the orders
// table's layout. The comment box takes no more, so nothing typed is lost.
int longestLineComment();
// "Не более 200 знаков": what the comment box says of its limit.
QString lineCommentHint();

}  // namespace torvix::orders
