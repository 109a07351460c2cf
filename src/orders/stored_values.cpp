/*
 * Reads stored whole-number fields of every live record straight from the dataset's cursor,
 * without going through row reads. forEachStoredRecord resolves each name once through
 * storedField, then refills one buffer of values per record before calling visit.
 */
#include "orders/stored_values.h"

#include <vector>

#include "storage/record_values.h"
#include "storage/store_error.h"

namespace torvix::orders {

const storage::TStoreField& storedField(const storage::TStoreDataset& dataset, const char* name) {
    const storage::TStoreCursor& store = dataset.cursor();
    const int index = store.fieldIndex(name);
    // A missing field throws before any record is visited.
    if (index < 0) throw storage::StoreError(std::string("Field ") + name + " not found");
    return store.fields()[static_cast<std::size_t>(index)];
}

void forEachStoredRecord(const storage::TStoreDataset& dataset, std::initializer_list<const char*> fields,
                         const std::function<void(const std::int64_t* values)>& visit) {
    const storage::TStoreCursor& store = dataset.cursor();
    std::vector<const storage::TStoreField*> slots;
    for (const char* name : fields) slots.push_back(&storedField(dataset, name));
    // One buffer serves every record, so visit must copy what it keeps; the pointer is only good
    // during the call.
    std::vector<std::int64_t> values(slots.size());
    for (const storage::RecordEntry* entry : store.records()) {
        // Records that are not live are passed over.
        if (!entry->isLive()) continue;
        for (std::size_t i = 0; i < slots.size(); ++i)
            values[i] = storage::record::integerAt(entry->data, *slots[i]);
        visit(values.data());
    }
}

}  // namespace torvix::orders
