#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "core/computed_fields.h"
#include "storage/store_query.h"

namespace torvix::orders {

// What the order line dialog needs of a catalogue product.
struct ProductRecord {
    QString name;             // NAMEPRODUCT
    int packQuantity = 0;     // BAMOUNTPRODUCT
    bool wholePacks = false;  // CANSPLITPRODUCT = 1: sold in whole packs only
    core::Prices prices;
    double weight = 0;  // VEIGHT
};

// The line dialog's own query `qvProductInfo`, which reads one product from
// the general catalogue's table file.
class ProductInfoQuery {
public:
    ProductInfoQuery();

    // Nothing when the catalogue has no such product. Throws storage::StoreError.
    std::optional<ProductRecord> read(const QString& catalogueFile, std::int64_t productId);

private:
    storage::TStoreQuery qvProductInfo;
};

}  // namespace torvix::orders
