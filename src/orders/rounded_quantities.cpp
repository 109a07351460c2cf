/*
 * Applies the packing rule to lines entering the current order and words the note on changed
 * quantities. quantityInWholePacks returns the quantity to store and adds an entry to the caller's
 * vector only when it differs; roundedQuantitiesMessage then lists those entries.
 */
#include "orders/rounded_quantities.h"

#include "core/win1251_codec.h"
#include "orders/packing.h"
#include "storage/value_text.h"

namespace torvix::orders {
namespace {

// As the order grid shows a quantity: the user's decimal separator, no trailing zeros.
QString quantityText(double quantity) {
    // formatFloat's text is in Windows-1251 and is converted to a QString here.
    return core::win1251::toQString(storage::formatFloat(quantity));
}

}  // namespace

double quantityInWholePacks(std::int64_t productId, const CatalogueProduct& product, double quantity,
                            std::vector<RoundedQuantity>& rounded) {
    const double stored = roundedUpToWholePacks(quantity, product.wholePacks, product.packQuantity);
    // Exact comparison; an unchanged quantity leaves `rounded` as it is.
    if (stored != quantity) rounded.push_back({productId, product.name.trimmed(), quantity, stored});
    return stored;
}

QString roundedQuantitiesMessage(const std::vector<RoundedQuantity>& rounded) {
    // With an empty vector only the heading is returned.
    QString message = QStringLiteral("Количество округлено до целых упаковок:");
    for (const RoundedQuantity& line : rounded)
        message += QStringLiteral("\n%1 %2: %3 → %4")
                       .arg(line.productId)
                       .arg(line.name, quantityText(line.ordered), quantityText(line.stored));
    return message;
}

}  // namespace torvix::orders
