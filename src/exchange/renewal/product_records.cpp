#include "exchange/renewal/product_records.h"

#include <algorithm>

#include "storage/store_table.h"

namespace torvix::exchange {

ProductRecords::ProductRecords(storage::TStoreTable& table, storage::TStoreCursor& store)
    : table_(table), store_(store), productId_(table, "PRODUCTID") {
    stored_.reserve(store_.records().size());
    for (storage::RecordEntry* entry : store_.records())
        if (entry->isLive()) stored_.emplace_back(productId_.integer(entry->data), entry);
    const auto byProduct = [](const Keyed& a, const Keyed& b) { return a.first < b.first; };
    std::stable_sort(stored_.begin(), stored_.end(), byProduct);
    const auto sameProduct = [](const Keyed& a, const Keyed& b) { return a.first == b.first; };
    stored_.erase(std::unique(stored_.begin(), stored_.end(), sameProduct), stored_.end());
}

// A record removed is no longer found; the product may have been added anew.
storage::RecordEntry* ProductRecords::entryOf(std::int64_t productId) const {
    const auto it = std::lower_bound(stored_.begin(), stored_.end(), productId,
                                     [](const Keyed& keyed, std::int64_t id) { return keyed.first < id; });
    if (it != stored_.end() && it->first == productId && it->second->isLive()) return it->second;
    const auto added = added_.find(productId);
    return added != added_.end() && added->second->isLive() ? added->second : nullptr;
}

const unsigned char* ProductRecords::find(std::int64_t productId) const {
    const storage::RecordEntry* entry = entryOf(productId);
    return entry == nullptr ? nullptr : entry->data;
}

void ProductRecords::update(std::int64_t productId, const std::function<void(unsigned char*)>& write) {
    store_.modify(entryOf(productId), write);
}

void ProductRecords::remove(std::int64_t productId) {
    store_.remove(entryOf(productId));
}

void ProductRecords::add(std::int64_t productId) {
    table_.append();
    table_.fieldByName("PRODUCTID").setValue(storage::Value{productId});
    table_.post();
    added_[productId] = store_.records().back();
}

}  // namespace torvix::exchange
