#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exchange/renewal/stored_column.h"

namespace torvix::storage {
class TStoreCursor;
struct RecordEntry;
}  // namespace torvix::storage

namespace torvix::exchange {

// The records of an open table found by PRODUCTID, changed where they are
// stored while TStoreTable::changeStoredRecords hands out the table's record
// store: a changed record keeps its place, a new one goes after the others.
// Where the table holds a product twice, the first record is its own. The
// merge's tables are saved or dropped, never cancelled: a rewritten record
// keeps no copy of its old values.
class ProductRecords {
public:
    ProductRecords(storage::TStoreTable& table, storage::TStoreCursor& store);

    // The values of the product's record; null when the table has none.
    const unsigned char* find(std::int64_t productId) const;
    // Rewrites fields of the product's record, which must exist, where it stands.
    void update(std::int64_t productId, const std::function<void(unsigned char* values)>& write);
    // Removes the product's record, which must exist.
    void remove(std::int64_t productId);
    // Appends a record for a product the table does not hold, as append()
    // makes it, with PRODUCTID set.
    void add(std::int64_t productId);

private:
    using Keyed = std::pair<std::int64_t, storage::RecordEntry*>;

    storage::RecordEntry* entryOf(std::int64_t productId) const;
    std::vector<Keyed>::const_iterator firstStoredFrom(std::int64_t productId) const;

    storage::TStoreTable& table_;
    storage::TStoreCursor& store_;
    StoredColumn productId_;
    // The records the table held at the start, sorted by product: the
    // server's lines come in that order, so lookups stay close together.
    std::vector<Keyed> stored_;
    mutable std::size_t lastFound_ = 0;  // where the search for the next line starts
    // The records appended since, the newest for a product.
    std::unordered_map<std::int64_t, storage::RecordEntry*> added_;
};

}  // namespace torvix::exchange
