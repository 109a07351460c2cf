/*
 * prepare must run first: it fills inputs_ and form_, and every other method works from them. It
 * reads the product record for the caption, pack size, spin step and price, then searches vtOrders
 * across every row for the line, taking its IDD, quantity, comment and TIP. write then inserts or
 * updates the line from the stored inputs and form_.price. reloadPrice changes that price, so a
 * later write stores the renewed one.
 */
#include "orders/order_line_editor.h"

#include <algorithm>

#include "core/data_module.h"
#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "orders/currency.h"
#include "orders/order_time_stamp.h"
#include "orders/packing.h"
#include "orders/unfiltered_view.h"

namespace torvix::orders {

OrderLineEditor::OrderLineEditor(core::TdmVelmar& dm, const core::Clock& clock) : dm_(dm), clock_(clock) {}

const OrderLineForm& OrderLineEditor::prepare(const OrderLineInputs& inputs, int orderPageTag,
                                              int orderPage) {
    inputs_ = inputs;
    if (orderPageTag > 0) inputs_.kind = kindOfOrderPage(orderPage);
    // The editor is reused for every line, so the form is reset here and nothing carries over from
    // the line shown before.
    form_ = OrderLineForm{};
    const std::optional<ProductRecord> product =
        productInfo_.read(dm_.currentCataloguePath(), inputs_.productId);
    // Without a product record the form falls back to the inputs' name, pack 0, step 1 and price
    // 0.
    form_.caption = product ? product->name : inputs_.name;
    // Only availability that is exactly "Заказ" after trimming shows the note.
    form_.onOrderNote = inputs_.availability.trimmed() == QStringLiteral("Заказ");
    form_.packQuantity = product ? product->packQuantity : 0;
    form_.spinStep = product ? spinStepOf(product->wholePacks, product->packQuantity) : 1;
    form_.price = product ? priceOf(*product) : 0;
    form_.comment = inputs_.comment;

    storage::TStoreTable& orders = dm_.vtOrders;
    if (orders.active()) {
        // The search runs with every row visible, so a line hidden by the grid's filter is still
        // found.
        UnfilteredView everyRow(orders);
        if (locateOrderLine(orders, lineKey())) {
            form_.existingLine = true;
            // Taking the found IDD makes lineKey point at this very line, even when the dialog was
            // opened from a catalogue with IDD 0.
            inputs_.idd = orders.fieldByName("IDD").asInteger();
            form_.quantity = orders.fieldByName("AMOUNTORDER").asFloat();
            form_.comment = core::win1251::toQString(orders.fieldByName("KOMENT").asString());
            form_.tip = static_cast<int>(orders.fieldByName("TIP").asInteger());
        }
    }
    // An existing OUTLET line numbered 57 gives "Строка заявки OUTLET № 57"; a new general line
    // gives "Новая строка заявки".
    form_.header = form_.existingLine
                       ? QStringLiteral("Строка заявки%1 № %2").arg(kindSuffix(inputs_.kind)).arg(inputs_.idd)
                       : QStringLiteral("Новая строка заявки") + kindSuffix(inputs_.kind);
    return form_;
}

double OrderLineEditor::sumForText(const QString& quantityText) const {
    bool whole = false;
    // Only a whole number counts: "3" at price 10.5 gives 31.5, while "2.5" or an empty box gives
    // 0.
    const qlonglong quantity = quantityText.trimmed().toLongLong(&whole);
    return whole ? lineSum(static_cast<double>(quantity), form_.price) : 0.0;
}

std::int64_t OrderLineEditor::paged(std::int64_t quantity, bool up) const {
    return pagedQuantity(quantity, form_.packQuantity, up);
}

std::int64_t OrderLineEditor::packed(std::int64_t quantity) const {
    // With a spin step of 6, a typed 7 becomes 12.
    return roundedUpToSteps(quantity, form_.spinStep);
}

void OrderLineEditor::write(WriteMode mode, double quantity, int tip, const QString& comment) {
    storage::TStoreTable& orders = dm_.vtOrders;
    if (!orders.active()) orders.open();
    // The record number is kept before writing and restored afterwards only when it is still
    // between 1 and the record count.
    const int recNo = orders.recNo();
    if (mode == WriteMode::Insert) {
        // The name and weight come from the inputs and the price from the form. The appender only
        // posts, so the table is saved here; updateOrderLine saves by itself.
        OrderLineAppender(orders).append(NewOrderLine{
            inputs_.productId, inputs_.name, quantity, tip, inputs_.idPost, inputs_.idPok,
            currentTimeStamp(clock_), form_.price, inputs_.weight, comment.trimmed(), inputs_.kind});
        orders.Save();
    } else {
        // When the line is gone, updateOrderLine returns false and writes nothing, and that result
        // is not checked here.
        updateOrderLine(orders, lineKey(),
                        LineChange{quantity, tip, form_.price, inputs_.weight, comment.trimmed()});
    }
    if (recNo > 0 && recNo <= orders.recordCount()) orders.setRecNo(recNo);
}

double OrderLineEditor::reloadPrice() {
    const std::optional<ProductRecord> product =
        productInfo_.read(dm_.currentCataloguePath(), inputs_.productId);
    // When the product can no longer be read, the old price stays.
    if (product) form_.price = priceOf(*product);
    return form_.price;
}

OrderLineKey OrderLineEditor::lineKey() const {
    return OrderLineKey{inputs_.idd,    inputs_.productId, inputs_.tip,
                        inputs_.idPost, inputs_.idPok,     inputs_.kind};
}

double OrderLineEditor::priceOf(const ProductRecord& product) const {
    // The price is picked from the product's prices by the customer's type and the sale type, then
    // converted to currency.
    return toCurrency(core::priceFor(dm_.customer().type, dm_.saleType(), product.prices));
}

QString zeroQuantityMessage() {
    return QStringLiteral("Нельзя произвести заказ товара с нулевым количеством !");
}

int longestLineComment() {
    const std::vector<storage::FieldDef> fields = core::schemas::orders();
    return std::find_if(fields.begin(), fields.end(),
                        [](const auto& field) { return field.name == "KOMENT"; })
        ->size;
}

QString lineCommentHint() {
    const int limit = longestLineComment();
    // With 1, 21 or 101 the hint says "знака"; with 11, 111 or 200 it says "знаков".
    const bool oneAtTheEnd = limit % 10 == 1 && limit % 100 != 11;
    return QStringLiteral("Не более %1 %2")
        .arg(limit)
        .arg(oneAtTheEnd ? QStringLiteral("знака") : QStringLiteral("знаков"));
}

}  // namespace torvix::orders
