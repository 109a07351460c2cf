#pragma once

#include <cstdint>
#include <vector>

#include "orders/catalogue_products.h"

namespace torvix::storage {
class TStoreDataset;
}

// A product's analogues: the products of other brands that share its
// cross-reference group (CROSSID), as the customer would order them.
namespace torvix::orders {

class ArticleIndex;

struct Analogue {
    std::int64_t productId = 0;
    CatalogueProduct product;
    double price = 0;  // the customer's price (customerPrice)
};

// The other products of the product's non-zero CROSSID, in catalogue
// order. The catalogue's stored records are read only when the group has
// other products. Throws storage::StoreError when a field is missing.
std::vector<Analogue> analoguesOf(std::int64_t productId, const ArticleIndex& index,
                                  const storage::TStoreDataset& catalogue, int customerType, int saleType);

}  // namespace torvix::orders
