#pragma once

#include <cstdint>
#include <vector>

#include "storage/store_cursor.h"

namespace torvix::storage {

// An order of records by a list of fields, ascending or descending, texts
// with or without case.
class RecordOrder {
public:
    RecordOrder(std::vector<const TStoreField*> fields, bool caseInsensitive, bool descending);

    // Compares by the first `fieldCount` fields (all when negative).
    int compare(const unsigned char* a, const unsigned char* b, int fieldCount = -1) const;

    // Sorts a view; records that compare equal keep their order.
    void sort(std::vector<RecordEntry*>& view) const;
    // Each record's place in this order, records that compare equal in
    // their given order; the order has at least one field.
    std::vector<std::uint32_t> ranks(const std::vector<const unsigned char*>& records) const;

    // The first position whose record is not before the key record, comparing
    // the first `fieldCount` fields; the view must be sorted in this order.
    std::size_t lowerBound(const std::vector<RecordEntry*>& view, const unsigned char* key,
                           int fieldCount) const;

private:
    int compareFrom(const unsigned char* a, const unsigned char* b, std::size_t firstField) const;
    // The first field (a number, date or boolean) as an integer of the same order.
    std::uint64_t numericKey(const unsigned char* record) const;
    // The indexes of the records in this order, equal ones in index order.
    std::vector<std::uint32_t> sortedIndexes(const std::vector<const unsigned char*>& records) const;
    std::vector<std::uint32_t> sortedIndexesByText(const std::vector<const unsigned char*>& records) const;

    std::vector<const TStoreField*> fields_;
    bool caseInsensitive_;
    bool descending_;
};

}  // namespace torvix::storage
