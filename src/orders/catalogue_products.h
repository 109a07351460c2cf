#pragma once

#include <QString>
#include <cstdint>
#include <set>
#include <unordered_map>

#include "core/computed_fields.h"
#include "orders/order_kind.h"

namespace torvix::storage {
class TStoreDataset;
}

namespace torvix::orders {

// What a line read from an order file or copied from the archive takes from
// its product.
struct CatalogueProduct {
    QString name;                         // NAMEPRODUCT as stored
    QString article;                      // GOSTPRODUCT as stored
    double price = 0;                     // PRICEPRODUCT, the base price, as currency
    core::Prices prices;                  // every price kind, for the customer's price (core::priceFor)
    double weight = 0;                    // VEIGHT
    bool wholePacks = false;              // CANSPLITPRODUCT = 1: sold in whole packs only
    int packQuantity = 0;                 // BAMOUNTPRODUCT
    OrderKind kind = OrderKind::General;  // OUTLET; a catalogue without it is all general
    QString availability;                 // HAVEPRODUCT as stored
};

// The products of these codes in the whole catalogue: every record of the
// dataset's table, general and OUTLET. The price list's page, column and
// attribute filters narrow what the user sees, not what can be ordered, so
// they are passed over; the dataset's view and current record are not
// touched. Throws storage::StoreError when a field is missing.
std::unordered_map<std::int64_t, CatalogueProduct> catalogueProducts(const storage::TStoreDataset& catalogue,
                                                                     const std::set<std::int64_t>& codes);

// What the customer pays for the product, as the line dialog prices it
// (core::priceFor), as currency.
double customerPrice(const CatalogueProduct& product, int customerType, int saleType);

}  // namespace torvix::orders
