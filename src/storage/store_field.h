#pragma once

#include <cstdint>
#include <string>

#include "storage/field_type.h"

namespace torvix::storage {

// One field of a table as its image describes it, and where its value sits
// in a record buffer.
struct TStoreField {
    std::string name;
    std::string origin = "XXX";
    std::uint32_t slotSize = 0;
    std::uint16_t declaredLength = 0;  // N for SmallStr, the digits for String, 0 otherwise
    std::uint32_t offset = 0;
    std::string defaultValue;
    std::string extra;
    FieldType type = FieldType::Unknown;
};

// Slot size of a field in a record buffer: fixed values in their own size,
// SmallStr as N characters and a terminator, other texts and BLOBs as a
// reference to separately held bytes.
std::uint32_t slotSizeOf(FieldType type, int declaredLength);

}  // namespace torvix::storage
