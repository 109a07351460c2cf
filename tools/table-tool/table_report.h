#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "storage/store_field.h"

// The text that `torvix-table info` prints about a table.
namespace torvix::tools {

// The engine's name of a field type: SmallInt, Integer, ..., BLOB, Memo.
std::string_view engineTypeName(storage::FieldType type);

// The type character of a field as its descriptor writes it; a String field
// shows its declared length after the `s`.
std::string typeCode(const storage::TStoreField& field);

// N for SmallStr, the declared length for String, the value size for fixed
// types, 0 for BLOB-kind fields.
int fieldSize(const storage::TStoreField& field);

// What the Kind byte of an image says: "plain", "protected", or the byte.
std::string kindName(int kindByte);

struct TableInfo {
    std::string kind;
    std::vector<storage::TStoreField> fields;
    std::size_t recordCount = 0;
    std::size_t notesLength = 0;
};

std::string formatTableInfo(const TableInfo& info);

}  // namespace torvix::tools
