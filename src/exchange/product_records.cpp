/*
 * Indexes a store's live records by PRODUCTID so an update can find, rewrite, remove or add a
 * product's record without scanning. The index is built once from the store's records, and it
 * stays in step only while changes go through these methods.
 */
#include "exchange/product_records.h"

#include <memory>

#include "storage/record_values.h"
#include "storage/store_table.h"

namespace torvix::exchange {

ProductRecords::ProductRecords(storage::TStoreTable& table, storage::TStoreCursor& store)
    : table_(table), store_(store), productId_(table, "PRODUCTID") {
    byProduct_.reserve(store_.records().size());
    for (storage::RecordEntry* entry : store_.records())
        if (entry->isLive()) byProduct_.emplace(productId_.integer(entry->data), entry);
}

const unsigned char* ProductRecords::find(std::int64_t productId) const {
    const auto it = byProduct_.find(productId);
    return it == byProduct_.end() ? nullptr : it->second->data;
}

void ProductRecords::update(std::int64_t productId, const std::function<void(unsigned char*)>& write) {
    // at throws std::out_of_range for a product that is not indexed.
    storage::RecordEntry* entry = byProduct_.at(productId);
    const auto release = [this](unsigned char* buffer) { store_.releaseBuffer(buffer); };
    // The buffer goes back to the store if write throws; release hands it to replace once the new
    // values are complete.
    std::unique_ptr<unsigned char, decltype(release)> values(store_.newBuffer(), release);
    // Copying first keeps every field that write leaves alone.
    storage::record::copyRecord(values.get(), entry->data, store_.fields());
    write(values.get());
    store_.replace(entry, values.release());
}

void ProductRecords::remove(std::int64_t productId) {
    const auto it = byProduct_.find(productId);
    store_.remove(it->second);
    byProduct_.erase(it);
}

void ProductRecords::add(std::int64_t productId) {
    table_.append();
    table_.fieldByName("PRODUCTID").setValue(storage::Value{productId});
    table_.post();
    // The store's last record is taken to be the one post just added.
    byProduct_.emplace(productId, store_.records().back());
}

}  // namespace torvix::exchange
