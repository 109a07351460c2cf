/*
 * Prepares the line dialog's inputs from a catalogue row (adding) or an order row (editing), and
 * deletes the current order row, asking the user where needed. Adding and editing return an empty
 * optional when the dialog should not open. The inputs carry the customer's ID_POST and ID_POK and
 * the kind of the price page shown. Stored strings are decoded from Windows-1251 through text.
 */
#include "orders/current_order_commands.h"

#include "core/ports.h"
#include "core/win1251_codec.h"
#include "storage/store_table.h"

namespace torvix::orders {
namespace {

constexpr std::int64_t kConfirmedBrand = 368;

QString text(const storage::TStoreDataset& dataset, const char* field) {
    return core::win1251::toQString(dataset.fieldByName(field).asString());
}

}  // namespace

std::optional<OrderLineInputs> inputsForAdding(const storage::TStoreDataset& catalogue,
                                               const core::CustomerContext& customer, OrderKind catalogueKind,
                                               core::Dialogs& dialogs) {
    // A supplier code of 0 means no customer is set up; this check comes before the brand
    // question, so the user is never asked in vain.
    if (customer.idPost == 0) {
        dialogs.information(QStringLiteral("В настройках не заданы код и пароль пользователя !"));
        return std::nullopt;
    }
    // A product whose COUNTRYID equals kConfirmedBrand needs a yes before the dialog opens.
    if (catalogue.fieldByName("COUNTRYID").asInteger() == kConfirmedBrand &&
        !dialogs.confirmYesNo(
            QStringLiteral("Вы уверены в заказе позиции \"%1\" ?").arg(text(catalogue, "NAMEPRODUCT"))))
        return std::nullopt;
    // A row without a PRODUCTID is refused silently, after the brand question if one was asked.
    if (catalogue.fieldByName("PRODUCTID").isNull()) return std::nullopt;
    OrderLineInputs inputs;
    inputs.idPost = customer.idPost;
    inputs.idPok = customer.idPok;
    inputs.productId = catalogue.fieldByName("PRODUCTID").asInteger();
    // When adding, availability and weight come from the catalogue row; editing takes the weight
    // from the line's VES instead.
    inputs.availability = text(catalogue, "HAVEPRODUCT");
    inputs.name = text(catalogue, "NAMEPRODUCT");
    inputs.weight = catalogue.fieldByName("VEIGHT").asFloat();
    inputs.kind = catalogueKind;
    return inputs;
}

std::optional<OrderLineInputs> inputsForEditing(const storage::TStoreDataset& orders,
                                                storage::TStoreDataset* catalogue,
                                                const core::CustomerContext& customer,
                                                OrderKind catalogueKind, core::Dialogs& dialogs) {
    if (orders.isEmpty() || orders.fieldByName("PRODUCTID").isNull()) return std::nullopt;
    OrderLineInputs inputs;
    inputs.comment = text(orders, "KOMENT");
    // IDD identifies the stored line the dialog will change; adding never sets it.
    inputs.idd = orders.fieldByName("IDD").asInteger();
    inputs.idPost = customer.idPost;
    inputs.idPok = customer.idPok;
    inputs.productId = orders.fieldByName("PRODUCTID").asInteger();
    inputs.tip = static_cast<int>(orders.fieldByName("TIP").asInteger());
    inputs.name = text(orders, "NAMEPRODUCT");
    inputs.weight = orders.fieldByName("VES").asFloat();
    inputs.kind = catalogueKind;
    // Availability is looked up only while a price list is open; otherwise it keeps its default
    // from OrderLineInputs.
    if (catalogue != nullptr && catalogue->active()) {
        const std::vector<storage::Value> found =
            catalogue->Lookup("PRODUCTID", {storage::Value{inputs.productId}}, "HAVEPRODUCT");
        if (!found.empty()) inputs.availability = core::win1251::toQString(storage::toText(found.front()));
    }
    // A null NAMEPRODUCT marks a line stored while its product was missing from the catalogue, and
    // such a line is not edited.
    if (orders.fieldByName("NAMEPRODUCT").isNull()) {
        dialogs.information(
            QStringLiteral("Товар с кодом %1 отсутствует в нашем каталоге.").arg(inputs.productId));
        return std::nullopt;
    }
    return inputs;
}

bool deleteCurrentLine(storage::TStoreTable& orders, const QString& orderPageCaption,
                       core::Dialogs& dialogs) {
    // An inactive or empty table, or a row without a product, returns false without asking.
    if (!orders.active() || orders.isEmpty() || orders.fieldByName("PRODUCTID").isNull()) return false;
    if (!dialogs.confirmOkCancel(QStringLiteral("Удалить товар '%1' из формы заказа '%2' ?")
                                     .arg(text(orders, "NAMEPRODUCT"), orderPageCaption)))
        return false;
    orders.deleteRecord();
    orders.Save();
    return true;
}

}  // namespace torvix::orders
