#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "orders/order_kind.h"

namespace torvix::storage {
class TStoreDataset;
}

namespace torvix::orders {

struct IndexedProduct {
    std::int64_t productId = 0;
    OrderKind kind = OrderKind::General;

    bool operator==(const IndexedProduct&) const = default;
};

// The catalogue's products by code, by article in any spelling
// (articleKey) and by cross-reference group, built once from every record
// of a catalogue dataset's table (general and OUTLET, whatever the view)
// and built again when the catalogue is read anew. A search then costs one
// pass over a few bytes per product, not a pass over the records.
class ArticleIndex {
public:
    ArticleIndex() = default;
    // Throws storage::StoreError when PRODUCTID or GOSTPRODUCT is missing;
    // a catalogue without CROSSID has no analogues.
    explicit ArticleIndex(const storage::TStoreDataset& catalogue);

    std::size_t size() const { return products_.size(); }
    bool hasCrossReferences() const { return hasCrossReferences_; }

    // The products whose code or article holds the typed text, both taken
    // as articleKey does, in catalogue order; none when the text holds
    // nothing but separators.
    std::vector<IndexedProduct> containing(const QString& typed) const;

    // The product of this code when the key is one, else the products of
    // this article (several when the catalogue holds it more than once).
    struct Match {
        bool byCode = false;
        std::vector<IndexedProduct> products;
    };
    Match lookUp(const QString& codeOrArticle) const;

    // The other products of the product's non-zero CROSSID, in catalogue order.
    std::vector<IndexedProduct> analoguesOf(std::int64_t productId) const;

private:
    std::vector<IndexedProduct> products_;
    std::vector<std::int64_t> crossIds_;  // by product, 0 for none
    // Every product's code and article key, "code\x01article\n", one after
    // another; starts_ holds where each product's part begins.
    std::string keys_;
    std::vector<std::size_t> starts_;
    std::unordered_map<std::int64_t, std::size_t> byCode_;
    std::unordered_map<std::string, std::vector<std::size_t>> byArticle_;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> byCrossId_;
    bool hasCrossReferences_ = false;
};

}  // namespace torvix::orders
