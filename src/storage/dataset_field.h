#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/field_type.h"
#include "storage/value.h"

namespace torvix::storage {

class TStoreDataset;

// What the program may set on a field; kept across closing and reopening.
struct FieldProperties {
    std::string displayLabel;       // the field name when empty
    std::string displayFormat;      // for number fields; "0.######" when empty
    std::string defaultExpression;  // a new record's value; overrides the table's default
    bool readOnly = false;
    bool required = false;
    bool visible = true;
};

// A field of an open dataset: a stored field of the table or a calculated
// one. Values are read from and written to the dataset's active record.
class Field {
public:
    Field(TStoreDataset& dataset, std::string name, DataType dataType, int size, int storeIndex,
          int calcIndex);

    const std::string& name() const { return name_; }
    DataType dataType() const { return dataType_; }
    int size() const { return size_; }
    bool isCalculated() const { return storeIndex_ < 0; }
    bool isBlob() const;
    int storeIndex() const { return storeIndex_; }  // index in the record store, -1 when calculated
    int calcIndex() const { return calcIndex_; }

    FieldProperties& properties() { return properties_; }
    const FieldProperties& properties() const { return properties_; }
    std::string displayLabel() const;

    bool isNull() const;
    Value value() const;
    std::int64_t asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    std::string asString() const;
    double asDateTime() const;
    std::string displayText() const;

    void setValue(const Value& value);
    void setInteger(std::int64_t value) { setValue(Value{value}); }
    void setFloat(double value) { setValue(Value{value}); }
    void setBoolean(bool value) { setValue(Value{value}); }
    void setString(std::string_view value) { setValue(Value{std::string(value)}); }
    void setDateTime(double value) { setValue(Value{value}); }
    void clear() { setValue(Value{}); }

private:
    TStoreDataset& dataset_;
    std::string name_;
    DataType dataType_;
    int size_;
    int storeIndex_;
    int calcIndex_;
    FieldProperties properties_;
};

}  // namespace torvix::storage
