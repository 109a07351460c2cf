/*
 * Reads, writes, converts and compares field values inside raw record buffers, each field found by
 * its offset, type and slot size. Fixed-size types are loaded and stored by memcpy in native
 * order. SmallStr keeps its text inline and zero-padded. String and BLOB-kind slots hold a pointer
 * to a heap block whose first four bytes are its byte count. Getters convert across types, parsing
 * text and rounding doubles. Setters pass the value through one another until it reaches the
 * slot's own form, and every path that replaces a block frees the old one unless it is marked
 * lent.
 */
#include "storage/record_values.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "storage/date_time.h"
#include "storage/value_text.h"
#include "storage/win1251_case.h"

// Values are copied byte for byte between slots and native integers and doubles, so the native
// byte order must match the stored one.
static_assert(std::endian::native == std::endian::little,
              "record slots hold values in the image's little-endian order");

namespace torvix::storage {

// For example, a SmallStr of length 20 takes 21 bytes, and the extra byte stays zero because
// setBytes clears the whole slot and then copies at most 20 bytes.
std::uint32_t slotSizeOf(FieldType type, int declaredLength) {
    if (isFixedSize(type)) return static_cast<std::uint32_t>(fixedValueSize(type));
    if (type == FieldType::SmallStr) return static_cast<std::uint32_t>(declaredLength + 1);
    return sizeof(void*);
}

namespace record {
namespace {

// A slot may lie at any offset, so the pointer is copied out with memcpy rather than read through
// a cast.
unsigned char* blockAt(const unsigned char* record, const TStoreField& field) {
    unsigned char* block;
    std::memcpy(&block, record + field.offset, sizeof block);
    return block;
}

void setBlock(unsigned char* record, const TStoreField& field, unsigned char* block) {
    std::memcpy(record + field.offset, &block, sizeof block);
}

// The high bit of a block's byte count marks it as lent.
constexpr std::uint32_t kLentBlock = 0x80000000u;

std::uint32_t blockLength(const unsigned char* block) {
    std::uint32_t length;
    std::memcpy(&length, block, sizeof length);
    return length & ~kLentBlock;
}

// Only blocks without the lent bit came from malloc here. A null slot is the empty value and has
// nothing to free.
void releaseBlock(unsigned char* block) {
    if (block == nullptr) return;
    std::uint32_t length;
    std::memcpy(&length, block, sizeof length);
    if ((length & kLentBlock) == 0) std::free(block);
}

// Allocates the count prefix plus the bytes; callers cut the bytes to the field's maximum first.
// An allocation failure surfaces as std::bad_alloc.
unsigned char* newBlock(std::string_view bytes) {
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(std::uint32_t) + bytes.size()));
    if (block == nullptr) throw std::bad_alloc();
    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + sizeof size, bytes.data(), bytes.size());
    return block;
}

template <typename T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

std::size_t maxTextLength(const TStoreField& field) {
    switch (field.type) {
        case FieldType::SmallStr:
            return field.declaredLength;
        case FieldType::String:
            return kMaxStringValueLength;
        default:
            return kMaxBlobValueLength;
    }
}

}  // namespace

// Booleans read as 1 or 0 whatever nonzero pattern is stored. Fractional types round to the
// nearest integer, so 2.5 gives 3. Text is parsed and gives 0 when it is not an integer.
std::int64_t integerAt(const unsigned char* record, const TStoreField& field) {
    const unsigned char* p = record + field.offset;
    switch (field.type) {
        case FieldType::SmallInt:
            return load<std::int16_t>(p);
        case FieldType::Boolean:
            return load<std::int16_t>(p) != 0 ? 1 : 0;
        case FieldType::Integer:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::AutoInc:
            return load<std::int32_t>(p);
        case FieldType::Int64:
            return load<std::int64_t>(p);
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::DateTime:
            return static_cast<std::int64_t>(std::llround(load<double>(p)));
        default: {
            std::int64_t v = 0;
            return parseInteger(bytesAt(record, field), v) ? v : 0;
        }
    }
}

// Types not listed go through integerAt and are widened; text that fails to parse gives 0.
double floatAt(const unsigned char* record, const TStoreField& field) {
    switch (field.type) {
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::DateTime:
            return load<double>(record + field.offset);
        case FieldType::SmallStr:
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::FmtMemo: {
            double v = 0;
            return parseFloat(bytesAt(record, field), v) ? v : 0;
        }
        case FieldType::Blob:
        case FieldType::Graphic:
            return 0;
        default:
            return static_cast<double>(integerAt(record, field));
    }
}

// The view points into the record or its block and is only good until that value is replaced.
// Fixed-size types other than SmallStr have no byte form and give an empty view.
std::string_view bytesAt(const unsigned char* record, const TStoreField& field) {
    if (field.type == FieldType::SmallStr) {
        const char* text = reinterpret_cast<const char*>(record + field.offset);
        return {text, strnlen(text, field.declaredLength)};
    }
    if (isFixedSize(field.type)) return {};
    const unsigned char* block = blockAt(record, field);
    if (block == nullptr) return {};
    return {reinterpret_cast<const char*>(block + sizeof(std::uint32_t)), blockLength(block)};
}

// Emptiness means an all-zero slot, so a stored 0 or false in a fixed field also counts as empty.
bool isEmpty(const unsigned char* record, const TStoreField& field) {
    if (field.type == FieldType::SmallStr) return record[field.offset] == 0;
    if (!isFixedSize(field.type)) return blockAt(record, field) == nullptr;
    for (std::uint32_t i = 0; i < field.slotSize; ++i) {
        if (record[field.offset + i] != 0) return false;
    }
    return true;
}

// Narrows by plain conversion to the slot's width. Booleans are written as -1 for true, which
// integerAt reads back as 1. Text and BLOB-kind fields get the decimal text.
void setInteger(unsigned char* record, const TStoreField& field, std::int64_t value) {
    unsigned char* p = record + field.offset;
    switch (field.type) {
        case FieldType::SmallInt:
            store(p, static_cast<std::int16_t>(value));
            break;
        case FieldType::Boolean:
            store(p, static_cast<std::int16_t>(value != 0 ? -1 : 0));
            break;
        case FieldType::Integer:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::AutoInc:
            store(p, static_cast<std::int32_t>(value));
            break;
        case FieldType::Int64:
            store(p, value);
            break;
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::DateTime:
            setFloat(record, field, static_cast<double>(value));
            break;
        default:
            setBytes(record, field, formatInteger(value));
            break;
    }
}

void setFloat(unsigned char* record, const TStoreField& field, double value) {
    switch (field.type) {
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::DateTime:
            // -0.0 compares equal to 0.0 but has its sign bit set, so isEmpty would see a nonzero
            // slot; writing +0.0 keeps a zero value empty.
            store(record + field.offset, value == 0.0 ? 0.0 : value);
            break;
        case FieldType::SmallStr:
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::FmtMemo:
            setBytes(record, field, formatFloat(value));
            break;
        case FieldType::Blob:
        case FieldType::Graphic:
            break;
        default:
            // Non-finite values become 0, and the rest are rounded before setInteger narrows them.
            setInteger(record, field, std::isfinite(value) ? std::llround(value) : 0);
            break;
    }
}

void setBytes(unsigned char* record, const TStoreField& field, std::string_view bytes) {
    // Fixed-size fields take the bytes as text and convert them by type.
    if (isFixedSize(field.type)) {
        assignText(record, field, bytes);
        return;
    }
    bytes = bytes.substr(0, maxTextLength(field));
    if (field.type == FieldType::SmallStr) {
        // Clearing the whole slot before copying leaves the text zero-terminated, even when it is
        // shorter than the previous value.
        std::memset(record + field.offset, 0, field.slotSize);
        std::memcpy(record + field.offset, bytes.data(), bytes.size());
        return;
    }
    // The old block is released only after the new one is in place, because `bytes` may point into
    // the old block, as when a value is set from its own bytesAt view. An empty text stores a null
    // pointer rather than a zero-length block.
    unsigned char* old = blockAt(record, field);
    setBlock(record, field, bytes.empty() ? nullptr : newBlock(bytes));
    releaseBlock(old);
}

void clearValue(unsigned char* record, const TStoreField& field) {
    // For block types the owned block is freed first; the zeroing then turns the pointer into
    // null.
    if (!isFixedSize(field.type) && field.type != FieldType::SmallStr) {
        releaseBlock(blockAt(record, field));
    }
    std::memset(record + field.offset, 0, field.slotSize);
}

// With the lent bit set in the block's own count, later setBytes or clearValue calls on the record
// will not free it. Reading the length through blockLength first lets an already lent block be
// lent again unchanged.
void lendBlock(unsigned char* record, const TStoreField& field, unsigned char* block) {
    const std::uint32_t length = blockLength(block) | kLentBlock;
    std::memcpy(block, &length, sizeof length);
    releaseBlock(blockAt(record, field));
    setBlock(record, field, block);
}

// Date, Time and DateTime slots hold stored forms, each turned into the Value's date-time form by
// its conversion. A DateTime slot of zero stays 0.0 and is not converted.
Value valueAt(const unsigned char* record, const TStoreField& field) {
    switch (field.type) {
        case FieldType::Boolean:
            return integerAt(record, field) != 0;
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Int64:
        case FieldType::AutoInc:
            return integerAt(record, field);
        case FieldType::Double:
        case FieldType::Currency:
            return floatAt(record, field);
        case FieldType::Date:
            return dateTimeFromStoredDate(static_cast<std::int32_t>(integerAt(record, field)));
        case FieldType::Time:
            return dateTimeFromStoredTime(static_cast<std::int32_t>(integerAt(record, field)));
        case FieldType::DateTime: {
            const double ms = floatAt(record, field);
            return ms == 0.0 ? 0.0 : dateTimeFromStoredDateTime(ms);
        }
        default:
            return std::string(bytesAt(record, field));
    }
}

// A text that fails to parse stores 0. A String is cut to its declared length here, before
// setBytes applies the type's general limit.
void assignText(unsigned char* record, const TStoreField& field, std::string_view text) {
    switch (field.type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Int64:
        case FieldType::AutoInc: {
            std::int64_t v = 0;
            setInteger(record, field, parseInteger(text, v) ? v : 0);
            break;
        }
        case FieldType::Boolean: {
            setInteger(record, field, toBoolean(Value{std::string(text)}) ? 1 : 0);
            break;
        }
        case FieldType::Double:
        case FieldType::Currency: {
            double v = 0;
            setFloat(record, field, parseFloat(text, v) ? v : 0);
            break;
        }
        case FieldType::Date: {
            std::int32_t v = 0;
            setInteger(record, field, parseDate(text, v) ? v : 0);
            break;
        }
        case FieldType::Time: {
            std::int32_t v = 0;
            setInteger(record, field, parseTime(text, v) ? v : 0);
            break;
        }
        case FieldType::DateTime: {
            double v = 0;
            setFloat(record, field, parseDateTime(text, v) ? v : 0);
            break;
        }
        case FieldType::String:
            setBytes(record, field, text.substr(0, field.declaredLength));
            break;
        default:
            setBytes(record, field, text);
            break;
    }
}

// A monostate clears the value and frees its block. A bool goes into a fixed slot as 1 or 0 and
// into text as True or False. An integer aimed at a date field is taken as a date-time number, so
// 2 behaves as 2.0.
void assign(unsigned char* record, const TStoreField& field, const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        clearValue(record, field);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        if (isFixedSize(field.type)) {
            setInteger(record, field, *b ? 1 : 0);
        } else {
            setBytes(record, field, *b ? "True" : "False");
        }
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        if (field.type == FieldType::Date || field.type == FieldType::Time ||
            field.type == FieldType::DateTime) {
            assign(record, field, Value{static_cast<double>(*i)});
        } else {
            setInteger(record, field, *i);
        }
    } else if (const auto* d = std::get_if<double>(&value)) {
        switch (field.type) {
            case FieldType::Date:
                setInteger(record, field, storedDateFromDateTime(*d));
                break;
            case FieldType::Time:
                setInteger(record, field, storedTimeFromDateTime(*d));
                break;
            case FieldType::DateTime:
                setFloat(record, field, storedDateTimeFromDateTime(*d));
                break;
            default:
                setFloat(record, field, *d);
                break;
        }
    } else {
        assignText(record, field, std::get<std::string>(value));
    }
}

std::string displayText(const unsigned char* record, const TStoreField& field) {
    switch (field.type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Int64:
        case FieldType::AutoInc:
            return formatInteger(integerAt(record, field));
        case FieldType::Boolean:
            return integerAt(record, field) != 0 ? "Yes" : "No";
        case FieldType::Double:
        case FieldType::Currency:
            return formatFloat(floatAt(record, field));
        case FieldType::Date:
            return formatDate(static_cast<std::int32_t>(integerAt(record, field)));
        case FieldType::Time:
            return formatTime(static_cast<std::int32_t>(integerAt(record, field)));
        case FieldType::DateTime:
            return formatDateTime(floatAt(record, field));
        case FieldType::Blob:
        case FieldType::Graphic:
            return {};
        default:
            return std::string(bytesAt(record, field));
    }
}

// Returns negative, zero or positive. Date and Time compare as stored integers and DateTime as its
// stored number.
int compare(const unsigned char* a, const unsigned char* b, const TStoreField& field, bool caseInsensitive) {
    switch (field.type) {
        case FieldType::Boolean: {
            const bool x = integerAt(a, field) != 0;
            const bool y = integerAt(b, field) != 0;
            if (x == y) return 0;
            return x ? -1 : 1;  // true comes before false
        }
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Int64:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::AutoInc: {
            const std::int64_t x = integerAt(a, field);
            const std::int64_t y = integerAt(b, field);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::DateTime: {
            const double x = floatAt(a, field);
            const double y = floatAt(b, field);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case FieldType::Blob:
        case FieldType::Graphic:
            return 0;
        default:
            return win1251::compare(bytesAt(a, field), bytesAt(b, field), caseInsensitive);
    }
}

// The checks run in order, and the first that fits decides. For example, an Integer 10 against a
// String "9" is not a text pair, and the String is not fixed-size, so the display texts "10" and
// "9" are compared byte by byte and 10 comes first. A Boolean against an Integer reaches the last
// case, where the Boolean reads as 1 or 0.
int compareAcross(const unsigned char* a, const TStoreField& fa, const unsigned char* b,
                  const TStoreField& fb, bool caseInsensitive) {
    if (isTextual(fa.type) && isTextual(fb.type)) {
        return win1251::compare(bytesAt(a, fa), bytesAt(b, fb), caseInsensitive);
    }
    if (isBlobKind(fa.type) && isBlobKind(fb.type)) return 0;
    if (!isFixedSize(fa.type) || !isFixedSize(fb.type)) {
        return win1251::compare(displayText(a, fa), displayText(b, fb), caseInsensitive);
    }
    if (fa.type == FieldType::Boolean && fb.type == FieldType::Boolean) {
        const bool x = integerAt(a, fa) != 0;
        const bool y = integerAt(b, fb) != 0;
        return x == y ? 0 : (x ? -1 : 1);  // true comes before false
    }
    if (isFractional(fa.type) || isFractional(fb.type)) {
        const double x = floatAt(a, fa);
        const double y = floatAt(b, fb);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const std::int64_t x = integerAt(a, fa);
    const std::int64_t y = integerAt(b, fb);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Inline slots are copied byte for byte. A block value goes through setBytes, so the destination
// gets its own block even when the source's was lent, and its previous block is freed.
void copyValue(unsigned char* destination, const unsigned char* source, const TStoreField& field) {
    if (isFixedSize(field.type) || field.type == FieldType::SmallStr) {
        std::memcpy(destination + field.offset, source + field.offset, field.slotSize);
    } else {
        setBytes(destination, field, bytesAt(source, field));
    }
}

// copyValue frees any block pointer already in a destination slot, so the destination must hold no
// stray pointers.
void copyRecord(unsigned char* destination, const unsigned char* source,
                const std::vector<TStoreField>& fields) {
    for (const TStoreField& field : fields) copyValue(destination, source, field);
}

}  // namespace record
}  // namespace torvix::storage
