#include "storage/record_order.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "storage/record_values.h"
#include "storage/win1251_case.h"

namespace torvix::storage {

RecordOrder::RecordOrder(std::vector<const TStoreField*> fields, bool caseInsensitive, bool descending)
    : fields_(std::move(fields)), caseInsensitive_(caseInsensitive), descending_(descending) {}

int RecordOrder::compare(const unsigned char* a, const unsigned char* b, int fieldCount) const {
    const std::size_t count =
        fieldCount < 0 ? fields_.size() : std::min(fields_.size(), static_cast<std::size_t>(fieldCount));
    for (std::size_t i = 0; i < count; ++i) {
        const int r = record::compare(a, b, *fields_[i], caseInsensitive_);
        if (r != 0) return descending_ ? -r : r;
    }
    return 0;
}

std::uint64_t RecordOrder::sortPrefix(const unsigned char* record) const {
    if (fields_.empty()) return 0;
    const TStoreField& field = *fields_.front();
    std::uint64_t key = 0;
    switch (field.type) {
        case FieldType::Boolean:
            key = record::integerAt(record, field) != 0 ? 0 : 1;  // true comes first
            break;
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Int64:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::AutoInc:
            key = static_cast<std::uint64_t>(record::integerAt(record, field)) ^ (1ULL << 63);
            break;
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::DateTime: {
            double v = record::floatAt(record, field);
            if (v == 0.0) v = 0.0;  // -0 and 0 are equal
            const auto bits = std::bit_cast<std::uint64_t>(v);
            key = (bits >> 63) != 0 ? ~bits : bits | (1ULL << 63);
            break;
        }
        case FieldType::Blob:
        case FieldType::Graphic:
            break;
        default: {
            const std::string_view text = record::bytesAt(record, field);
            const std::size_t n = std::min<std::size_t>(text.size(), 8);
            for (std::size_t i = 0; i < 8; ++i) {
                unsigned char c = 0;
                if (i < n) {
                    c = static_cast<unsigned char>(text[i]);
                    if (caseInsensitive_) c = win1251::collationRank(c);
                }
                key = (key << 8) | c;
            }
            break;
        }
    }
    return descending_ ? ~key : key;
}

void RecordOrder::sort(std::vector<RecordEntry*>& view) const {
    std::vector<std::pair<std::uint64_t, RecordEntry*>> keyed;
    keyed.reserve(view.size());
    for (RecordEntry* entry : view) keyed.emplace_back(sortPrefix(entry->data), entry);
    std::sort(keyed.begin(), keyed.end(), [this](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return compare(a.second->data, b.second->data) < 0;
    });
    for (std::size_t i = 0; i < view.size(); ++i) view[i] = keyed[i].second;
}

std::size_t RecordOrder::lowerBound(const std::vector<RecordEntry*>& view, const unsigned char* key,
                                    int fieldCount) const {
    const auto it = std::lower_bound(view.begin(), view.end(), key,
                                     [this, fieldCount](const RecordEntry* entry, const unsigned char* k) {
                                         return compare(entry->data, k, fieldCount) < 0;
                                     });
    return static_cast<std::size_t>(it - view.begin());
}

}  // namespace torvix::storage
