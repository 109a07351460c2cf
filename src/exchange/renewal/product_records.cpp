#include "exchange/renewal/product_records.h"

#include <algorithm>
#include <iterator>

#include "storage/store_table.h"

namespace torvix::exchange {

ProductRecords::ProductRecords(storage::TStoreTable& table, storage::TStoreCursor& store)
    : table_(table), store_(store), productId_(table, "PRODUCTID") {
    stored_.reserve(store_.records().size());
    for (storage::RecordEntry* entry : store_.records())
        if (entry->isLive()) stored_.emplace_back(productId_.integer(entry->data), entry);
    const auto byProduct = [](const Keyed& a, const Keyed& b) { return a.first < b.first; };
    if (!std::is_sorted(stored_.begin(), stored_.end(), byProduct))
        std::stable_sort(stored_.begin(), stored_.end(), byProduct);
    const auto sameProduct = [](const Keyed& a, const Keyed& b) { return a.first == b.first; };
    stored_.erase(std::unique(stored_.begin(), stored_.end(), sameProduct), stored_.end());
}

// The first stored record of the product or of the next one. The search
// starts where the last one ended and moves on in growing steps, as the
// lines come in product order; a product before that point is looked for
// from the start.
std::vector<ProductRecords::Keyed>::const_iterator ProductRecords::firstStoredFrom(
    std::int64_t productId) const {
    auto from = stored_.begin() + static_cast<std::ptrdiff_t>(lastFound_);
    if (from != stored_.begin() && std::prev(from)->first >= productId) from = stored_.begin();
    auto to = from;
    for (std::ptrdiff_t step = 1; to != stored_.end() && to->first < productId; step *= 2) {
        from = std::next(to);
        to = std::next(from, std::min(step, std::distance(from, stored_.end())));
    }
    const auto it = std::lower_bound(from, to, productId,
                                     [](const Keyed& keyed, std::int64_t id) { return keyed.first < id; });
    lastFound_ = static_cast<std::size_t>(std::distance(stored_.begin(), it));
    return it;
}

// A record removed is no longer found; the product may have been added anew.
storage::RecordEntry* ProductRecords::entryOf(std::int64_t productId) const {
    const auto it = firstStoredFrom(productId);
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
