/*
 * Orders records by a field list, optionally descending and case-insensitive. sort and ranks both
 * use sortedIndexes, which orders record indexes by the first field through a compact key, either
 * a 64-bit number or a copied byte string. Ties fall to the remaining fields and then to the
 * original index, so equal records keep their order. compare can limit itself to a prefix of the
 * fields, and lowerBound uses that to search a view already in this order.
 */
#include "storage/record_order.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "storage/record_values.h"
#include "storage/win1251_case.h"

namespace torvix::storage {

RecordOrder::RecordOrder(std::vector<const TStoreField*> fields, bool caseInsensitive, bool descending)
    : fields_(std::move(fields)), caseInsensitive_(caseInsensitive), descending_(descending) {}

int RecordOrder::compare(const unsigned char* a, const unsigned char* b, int fieldCount) const {
    // A negative fieldCount compares all fields; otherwise only the first fieldCount, capped at
    // the list's size.
    const std::size_t count =
        fieldCount < 0 ? fields_.size() : std::min(fields_.size(), static_cast<std::size_t>(fieldCount));
    for (std::size_t i = 0; i < count; ++i) {
        const int r = record::compare(a, b, *fields_[i], caseInsensitive_);
        if (r != 0) return descending_ ? -r : r;
    }
    return 0;
}

int RecordOrder::compareFrom(const unsigned char* a, const unsigned char* b, std::size_t firstField) const {
    for (std::size_t i = firstField; i < fields_.size(); ++i) {
        const int r = record::compare(a, b, *fields_[i], caseInsensitive_);
        if (r != 0) return descending_ ? -r : r;
    }
    return 0;
}

std::uint64_t RecordOrder::numericKey(const unsigned char* record) const {
    const TStoreField& field = *fields_.front();
    std::uint64_t key = 0;
    switch (field.type) {
        case FieldType::Boolean:
            key = record::integerAt(record, field) != 0 ? 0 : 1;  // true comes first
            break;
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::DateTime: {
            double v = record::floatAt(record, field);
            if (v == 0.0) v = 0.0;  // -0 and 0 are equal
            const auto bits = std::bit_cast<std::uint64_t>(v);
            // Negative doubles have every bit inverted and others get the sign bit set, so
            // unsigned key order follows numeric order: -1.0 maps below 0x8000000000000000 (where
            // 0 lands) and 1.0 above it.
            key = (bits >> 63) != 0 ? ~bits : bits | (1ULL << 63);
            break;
        }
        case FieldType::Blob:
        // Blob and Graphic keep key 0, so their order is decided by the other fields and then the
        // original index.
        case FieldType::Graphic:
            break;
        default:
            // Flipping the sign bit turns two's-complement order into unsigned order: -1 maps to
            // 0x7FFFFFFFFFFFFFFF, 0 to 0x8000000000000000.
            key = static_cast<std::uint64_t>(record::integerAt(record, field)) ^ (1ULL << 63);
            break;
    }
    // Inverting the whole key reverses the order for descending sorts.
    return descending_ ? ~key : key;
}

void RecordOrder::sort(std::vector<RecordEntry*>& view) const {
    // With no fields the view stays as it is; sortedIndexes reads the first field and needs at
    // least one.
    if (fields_.empty()) return;
    std::vector<const unsigned char*> records;
    records.reserve(view.size());
    for (const RecordEntry* entry : view) records.push_back(entry->data);
    // The copy is needed because the old positions are read while view is overwritten.
    const std::vector<RecordEntry*> unsorted = view;
    const std::vector<std::uint32_t> order = sortedIndexes(records);
    for (std::size_t i = 0; i < view.size(); ++i) view[i] = unsorted[order[i]];
}

std::vector<std::uint32_t> RecordOrder::ranks(const std::vector<const unsigned char*>& records) const {
    std::vector<std::uint32_t> ranks(records.size());
    const std::vector<std::uint32_t> order = sortedIndexes(records);
    // Inverts the permutation: order [2,0,1] gives ranks [1,2,0], the sorted position of each
    // record.
    for (std::uint32_t place = 0; place < order.size(); ++place) ranks[order[place]] = place;
    return ranks;
}

std::vector<std::uint32_t> RecordOrder::sortedIndexes(
    const std::vector<const unsigned char*>& records) const {
    if (isTextual(fields_.front()->type)) return sortedIndexesByText(records);
    // The key holds the whole value of the first field: equal keys mean equal values.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed;
    keyed.reserve(records.size());
    for (std::uint32_t i = 0; i < records.size(); ++i) keyed.emplace_back(numericKey(records[i]), i);
    std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        const int r = compareFrom(records[a.second], records[b.second], 1);
        // compareFrom already applies descending, and the index tie-break keeps the sort stable in
        // both directions.
        return r != 0 ? r < 0 : a.second < b.second;
    });
    std::vector<std::uint32_t> order;
    order.reserve(keyed.size());
    for (const auto& [key, index] : keyed) order.push_back(index);
    return order;
}

// Sorting by a text: every text is copied once into one block, mapped to its
// collation ranks when case does not count, so that a comparison is a memcmp
// over contiguous bytes instead of two pointer chases and a table walk.
std::vector<std::uint32_t> RecordOrder::sortedIndexesByText(
    const std::vector<const unsigned char*>& records) const {
    const TStoreField& field = *fields_.front();
    struct Keyed {
        std::size_t offset;
        std::uint32_t length;
        std::uint32_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    std::string keys;
    // 48 bytes per record is only an initial capacity; the block grows past it as needed.
    keys.reserve(records.size() * 48);
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        const std::string_view text = record::bytesAt(records[i], field);
        const std::size_t offset = keys.size();
        keyed.push_back({offset, static_cast<std::uint32_t>(text.size()), i});
        if (text.empty()) continue;
        keys.resize(offset + text.size());
        if (caseInsensitive_)
            win1251::collationRanks(text, keys.data() + offset);
        else
            std::memcpy(keys.data() + offset, text.data(), text.size());
    }
    // Taken after the loop because resizing can move the block.
    const char* base = keys.data();
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const std::size_t common = std::min(a.length, b.length);
        int r = common == 0 ? 0 : std::memcmp(base + a.offset, base + b.offset, common);
        // On an equal common prefix the shorter text comes first, so "ab" sorts before "abc";
        // memcmp compares bytes as unsigned values.
        if (r == 0 && a.length != b.length) r = a.length < b.length ? -1 : 1;
        // Only this first-field result is flipped here, since compareFrom applies descending
        // itself.
        if (r != 0) return descending_ ? r > 0 : r < 0;
        r = compareFrom(records[a.index], records[b.index], 1);
        return r != 0 ? r < 0 : a.index < b.index;
    });
    std::vector<std::uint32_t> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed) order.push_back(k.index);
    return order;
}

std::size_t RecordOrder::lowerBound(const std::vector<RecordEntry*>& view, const unsigned char* key,
                                    int fieldCount) const {
    // The view must already be in this order over the first fieldCount fields. The result is the
    // first position not below key, or view.size() when all are below, so a key filling only a
    // prefix finds the start of its group.
    const auto it = std::lower_bound(view.begin(), view.end(), key,
                                     [this, fieldCount](const RecordEntry* entry, const unsigned char* k) {
                                         return compare(entry->data, k, fieldCount) < 0;
                                     });
    return static_cast<std::size_t>(it - view.begin());
}

}  // namespace torvix::storage
