#pragma once

#include <string>

#include "storage/field_type.h"

namespace torvix::storage {

// A field definition from which a table is created.
struct FieldDef {
    std::string name;
    DataType dataType = DataType::String;
    int size = 0;  // length of a string field; 0 takes the engine's default string size
    bool required = false;
};

}  // namespace torvix::storage
