/*
 * Turns a product's cross-reference group from the ArticleIndex into priced analogues. The group's
 * codes are gathered, their catalogue records are read in one call, and each member is priced for
 * the customer and sale type.
 */
#include "orders/quick_order/analogues.h"

#include <set>

#include "orders/quick_order/article_index.h"

namespace torvix::orders {

std::vector<Analogue> analoguesOf(std::int64_t productId, const ArticleIndex& index,
                                  const storage::TStoreDataset& catalogue, int customerType, int saleType) {
    const std::vector<IndexedProduct> group = index.analoguesOf(productId);
    std::vector<Analogue> analogues;
    if (group.empty()) return analogues;
    std::set<std::int64_t> codes;
    for (const IndexedProduct& product : group) codes.insert(product.productId);
    const auto products = catalogueProducts(catalogue, codes);
    analogues.reserve(group.size());
    // A member whose code catalogueProducts did not return is dropped; the order follows the
    // index's group.
    for (const IndexedProduct& member : group)
        if (const auto product = products.find(member.productId); product != products.end())
            analogues.push_back(
                {member.productId, product->second, customerPrice(product->second, customerType, saleType)});
    return analogues;
}

}  // namespace torvix::orders
