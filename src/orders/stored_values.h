#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "storage/store_dataset.h"

// Reading the stored values of many records at once. The order and
// catalogue datasets work out calculated fields (dates, prices, marks) for
// every record read; a pass over 100,000 records that needs none of them
// should not pay for them.
namespace torvix::orders {

// The stored field of this name in the dataset's table. Throws
// storage::StoreError when there is none.
const storage::TStoreField& storedField(const storage::TStoreDataset& dataset, const char* name);

// Calls `visit` with the values of the named whole-number fields, in that
// order, for every live record of the dataset's table, whatever its view.
void forEachStoredRecord(const storage::TStoreDataset& dataset, std::initializer_list<const char*> fields,
                         const std::function<void(const std::int64_t* values)>& visit);

// While it lives, reading a row of the dataset leaves its calculated fields empty.
class CalculationPause {
public:
    explicit CalculationPause(storage::TStoreDataset& dataset)
        : dataset_(dataset), handler_(std::move(dataset.OnCalcFields)) {
        dataset_.OnCalcFields = nullptr;
    }
    ~CalculationPause() { dataset_.OnCalcFields = std::move(handler_); }
    CalculationPause(const CalculationPause&) = delete;
    CalculationPause& operator=(const CalculationPause&) = delete;

private:
    storage::TStoreDataset& dataset_;
    std::function<void(storage::TStoreDataset&)> handler_;
};

}  // namespace torvix::orders
