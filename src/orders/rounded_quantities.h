#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "orders/catalogue_products.h"

// Lines that enter the current order from an order file or the archive
// follow the packing rule as the line dialog's do; the user is told which
// quantities changed.
namespace torvix::orders {

struct RoundedQuantity {
    std::int64_t productId = 0;
    QString name;  // trimmed
    double ordered = 0;
    double stored = 0;

    bool operator==(const RoundedQuantity&) const = default;
};

// The quantity the line is stored with: rounded up to whole packs for a
// product sold so (roundedUpToWholePacks). A quantity that changes is
// noted in `rounded`.
double quantityInWholePacks(std::int64_t productId, const CatalogueProduct& product, double quantity,
                            std::vector<RoundedQuantity>& rounded);

// "Количество округлено до целых упаковок:" and a line per product
// "<code> <name>: <ordered> → <stored>".
QString roundedQuantitiesMessage(const std::vector<RoundedQuantity>& rounded);

}  // namespace torvix::orders
