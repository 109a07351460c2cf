#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/store_field.h"
#include "storage/value.h"

// Reading, writing, copying and comparing values in record buffers.
// A String or BLOB-kind slot holds a pointer to a block that starts with its
// 32-bit byte count; a null pointer is the empty value. A block is the
// record's own, or lent: it lies in memory that outlives the record (a loaded
// image's stored value has the same layout) and is never freed through it.
namespace torvix::storage::record {

std::int64_t integerAt(const unsigned char* record, const TStoreField& field);
double floatAt(const unsigned char* record, const TStoreField& field);
std::string_view bytesAt(const unsigned char* record, const TStoreField& field);
bool isEmpty(const unsigned char* record, const TStoreField& field);

void setInteger(unsigned char* record, const TStoreField& field, std::int64_t value);
void setFloat(unsigned char* record, const TStoreField& field, double value);
// Texts are cut to the field's length (N for SmallStr, 8191 for String).
void setBytes(unsigned char* record, const TStoreField& field, std::string_view bytes);
void clearValue(unsigned char* record, const TStoreField& field);
// Points a String or BLOB-kind slot at a lent block of `block`'s layout,
// whose byte count must be below 2^31; marks the block as lent.
void lendBlock(unsigned char* record, const TStoreField& field, unsigned char* block);

// The natural value of a field: integers, booleans, numbers, dates as days
// since 1899-12-30, texts and bytes.
Value valueAt(const unsigned char* record, const TStoreField& field);
// Assigns a value, converting text by the text-to-value rules.
void assign(unsigned char* record, const TStoreField& field, const Value& value);
void assignText(unsigned char* record, const TStoreField& field, std::string_view text);

std::string displayText(const unsigned char* record, const TStoreField& field);

// Value comparison of one field of two records: numbers numerically, true
// before false, texts by bytes or without case, BLOB and Graphic as equal.
int compare(const unsigned char* a, const unsigned char* b, const TStoreField& field, bool caseInsensitive);

// Comparison of two fields that may lie in records of different layouts and
// differ in type: texts as texts, true before false, numbers as numbers
// (as fractions when either is one), other mixes by their display texts.
int compareAcross(const unsigned char* a, const TStoreField& fa, const unsigned char* b,
                  const TStoreField& fb, bool caseInsensitive);

// Copies one field's value (its bytes too) over the destination's value.
void copyValue(unsigned char* destination, const unsigned char* source, const TStoreField& field);

// Deep copy of all fields into a zeroed buffer.
void copyRecord(unsigned char* destination, const unsigned char* source,
                const std::vector<TStoreField>& fields);

}  // namespace torvix::storage::record
