#pragma once

#include <cstdint>
#include <optional>

namespace torvix::storage {

// Engine types of a table field; the numbers are the engine's type codes.
enum class FieldType : std::uint8_t {
    Unknown = 0,
    SmallInt = 1,
    Integer = 2,
    Int64 = 3,
    Boolean = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    Time = 8,
    DateTime = 9,
    AutoInc = 10,
    SmallStr = 11,
    String = 12,
    Blob = 13,
    Memo = 14,
    FmtMemo = 15,
    Graphic = 16,
};

// Field types as the dataset layer and field definitions name them.
enum class DataType : std::uint8_t {
    Unknown,
    String,
    SmallInt,
    Word,
    Integer,
    LargeInt,
    Boolean,
    Float,
    Currency,
    Date,
    Time,
    DateTime,
    AutoInc,
    Blob,
    Memo,
    FmtMemo,
    Graphic,
};

// Longest text kept inline in a record (a SmallStr field).
inline constexpr int kMaxSmallStrLength = 35;
// Declared length of a String field whose descriptor carries no digits.
inline constexpr int kDefaultStringLength = 100;
// Longest text a String value may hold in an image.
inline constexpr std::int32_t kMaxStringValueLength = 8191;
// Largest byte count of a BLOB-kind value in an image.
inline constexpr std::int32_t kMaxBlobValueLength = 1073741823;

constexpr bool isBlobKind(FieldType type) {
    return type == FieldType::Blob || type == FieldType::Memo || type == FieldType::FmtMemo ||
           type == FieldType::Graphic;
}

// SmallStr and String.
constexpr bool isTextKind(FieldType type) {
    return type == FieldType::SmallStr || type == FieldType::String;
}

// SmallInt to AutoInc.
constexpr bool isFixedSize(FieldType type) {
    return type >= FieldType::SmallInt && type <= FieldType::AutoInc;
}

// SmallStr, String, Memo and FmtMemo: values compared as texts.
constexpr bool isTextual(FieldType type) {
    return isTextKind(type) || type == FieldType::Memo || type == FieldType::FmtMemo;
}

// Double, Currency and DateTime: values held as float64.
constexpr bool isFractional(FieldType type) {
    return type == FieldType::Double || type == FieldType::Currency || type == FieldType::DateTime;
}

// SmallInt, Integer, Int64, Date, Time and AutoInc: values held as whole numbers.
constexpr bool isWholeNumber(FieldType type) {
    return isFixedSize(type) && type != FieldType::Boolean && !isFractional(type);
}

// Bytes a fixed-size value takes in the image and in a record slot.
constexpr int fixedValueSize(FieldType type) {
    switch (type) {
        case FieldType::SmallInt:
        case FieldType::Boolean:
            return 2;
        case FieldType::Integer:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::AutoInc:
            return 4;
        case FieldType::Int64:
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::DateTime:
            return 8;
        default:
            return 0;
    }
}

// Type character of a descriptor; SmallStr takes its length N in base 36.
char typeCharacter(FieldType type, int smallStrLength = 0);

struct ParsedTypeCharacter {
    FieldType type;
    int smallStrLength;  // N for SmallStr, otherwise 0
};
std::optional<ParsedTypeCharacter> parseTypeCharacter(char c);

// The dataset type that an engine field shows as.
DataType dataTypeOf(FieldType type);

}  // namespace torvix::storage
