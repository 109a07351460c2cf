/*
 * Implements a dataset Field, which stores no value of its own and always goes through its
 * TStoreDataset. A field with a storeIndex reads and writes through the record helpers, at the
 * layout entry dataset_.cursor().fields()[storeIndex_] of the active record. A calculated field
 * (storeIndex -1) uses the dataset's calculated value at calcIndex. The as-conversions,
 * displayText and setValue all pick one of these two paths first.
 */
#include "storage/dataset_field.h"

#include "storage/record_values.h"
#include "storage/store_dataset.h"
#include "storage/value_text.h"

namespace torvix::storage {

Field::Field(TStoreDataset& dataset, std::string name, DataType dataType, int size, int storeIndex,
             int calcIndex)
    : dataset_(dataset),
      name_(std::move(name)),
      dataType_(dataType),
      size_(size),
      storeIndex_(storeIndex),
      calcIndex_(calcIndex) {}

bool Field::isBlob() const {
    return dataType_ == DataType::Blob || dataType_ == DataType::Memo || dataType_ == DataType::FmtMemo ||
           dataType_ == DataType::Graphic;
}

std::string Field::displayLabel() const {
    return properties_.displayLabel.empty() ? name_ : properties_.displayLabel;
}

bool Field::isNull() const {
    if (isCalculated()) return isNullValue(dataset_.calcValue(calcIndex_));
    // Emptiness is judged from the record bytes of the stored field, not from a converted Value.
    return record::isEmpty(dataset_.activeRecord(), dataset_.cursor().fields()[storeIndex_]);
}

Value Field::value() const {
    if (isCalculated()) return dataset_.calcValue(calcIndex_);
    return record::valueAt(dataset_.activeRecord(), dataset_.cursor().fields()[storeIndex_]);
}

std::int64_t Field::asInteger() const {
    if (isCalculated()) return toInteger(value());
    // Stored fields read the integer straight from the record rather than building a Value first.
    return record::integerAt(dataset_.activeRecord(), dataset_.cursor().fields()[storeIndex_]);
}

double Field::asFloat() const {
    return toFloat(value());
}

bool Field::asBoolean() const {
    return toBoolean(value());
}

std::string Field::asString() const {
    if (isCalculated()) return toText(value());
    const TStoreField& field = dataset_.cursor().fields()[storeIndex_];
    const unsigned char* record = dataset_.activeRecord();
    // Fixed-size types are turned into text the same way as for display, while variable-size ones
    // return their raw bytes as a string.
    if (isFixedSize(field.type)) return record::displayText(record, field);
    return std::string(record::bytesAt(record, field));
}

double Field::asDateTime() const {
    return toFloat(value());
}

std::string Field::displayText() const {
    const bool isNumber = dataType_ == DataType::Float || dataType_ == DataType::Currency;
    // A display format applies only to Float and Currency, and it is used even for calculated
    // fields.
    if (isNumber && !properties_.displayFormat.empty()) {
        return formatFloatPattern(asFloat(), properties_.displayFormat);
    }
    if (!isCalculated()) {
        return record::displayText(dataset_.activeRecord(), dataset_.cursor().fields()[storeIndex_]);
    }
    const Value& v = dataset_.calcValue(calcIndex_);
    // A null calculated value shows as empty text, whatever its type.
    if (isNullValue(v)) return {};
    switch (dataType_) {
        case DataType::Float:
        case DataType::Currency:
            return formatFloat(toFloat(v));
        case DataType::Boolean:
            // A calculated Boolean shows as "Yes" or "No".
            return toBoolean(v) ? "Yes" : "No";
        default:
            return toText(v);
    }
}

void Field::setValue(const Value& value) {
    if (isCalculated()) {
        // A calculated value is handed to the dataset, so no record bytes change and fieldChanged
        // is not called.
        dataset_.setCalcValue(*this, value);
        return;
    }
    // The record to write is obtained from the dataset first, then assigned, and only then is the
    // dataset told, so it sees the new value.
    unsigned char* record = dataset_.writableRecord(*this);
    record::assign(record, dataset_.cursor().fields()[storeIndex_], value);
    dataset_.fieldChanged(*this);
}

}  // namespace torvix::storage
