#pragma once

#include <cstdint>
#include <string_view>

#include "storage/store_field.h"
#include "storage/value.h"

namespace torvix::storage {
class TStoreTable;
}

namespace torvix::exchange {

// A field of an open table read and written in the table's record buffers,
// as its dataset field would read and write it, without a value for every
// record.
class StoredColumn {
public:
    // Throws StoreError when the table has no such field.
    StoredColumn(const storage::TStoreTable& table, std::string_view name);

    double number(const unsigned char* record) const;
    std::int64_t integer(const unsigned char* record) const;
    // Whether the field holds the text as it would store it: a text longer
    // than the field counts as equal once cut to its size; the stored text
    // is compared trimmed.
    bool holds(const unsigned char* record, std::string_view text) const;
    void write(unsigned char* record, const storage::Value& value) const;
    // The same as writing a text value, without making one; a text the field
    // holds already just as it would store it is left as it stands.
    void writeText(unsigned char* record, std::string_view text) const;

private:
    const storage::TStoreField* field_;
    std::size_t size_;  // the length a text is cut to; 0 when none
};

}  // namespace torvix::exchange
