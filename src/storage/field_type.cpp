/*
 * Maps the one-character type codes of a descriptor to stored field types and back, and maps
 * stored types to the program's DataType. For SmallStr the character also encodes the length, so
 * typeCharacter and parseTypeCharacter carry that length both ways.
 */
#include "storage/field_type.h"

namespace torvix::storage {

char typeCharacter(FieldType type, int smallStrLength) {
    switch (type) {
        case FieldType::SmallInt:
            return 'l';
        case FieldType::Integer:
            return 'i';
        case FieldType::Int64:
            return 'e';
        case FieldType::Boolean:
            return 'b';
        case FieldType::Double:
            return 'f';
        case FieldType::Currency:
            return 'c';
        case FieldType::Date:
            return 'd';
        case FieldType::Time:
            return 'v';
        case FieldType::DateTime:
            return 't';
        case FieldType::AutoInc:
            return 'a';
        case FieldType::SmallStr:
            // Lengths 0..9 use the digits, and from 10 on the letters, so 12 gives 'C'.
            return static_cast<char>(smallStrLength < 10 ? '0' + smallStrLength : 'A' + smallStrLength - 10);
        case FieldType::Blob:
            return 'o';
        case FieldType::Memo:
            return 'm';
        case FieldType::FmtMemo:
            return 'r';
        case FieldType::Graphic:
            return 'g';
        case FieldType::String:
        case FieldType::Unknown:
            // String and Unknown both fall through to 's', so an Unknown type is written as a
            // String.
            break;
    }
    return 's';
}

std::optional<ParsedTypeCharacter> parseTypeCharacter(char c) {
    // A digit gives its value, 0 to 9.
    if (c >= '0' && c <= '9') return ParsedTypeCharacter{FieldType::SmallStr, c - 48};
    // An uppercase letter gives 10 to 35, so 'C' (67 - 55) reads back as length 12.
    if (c >= 'A' && c <= 'Z') return ParsedTypeCharacter{FieldType::SmallStr, c - 55};
    switch (c) {
        case 'l':
            return ParsedTypeCharacter{FieldType::SmallInt, 0};
        case 'i':
            return ParsedTypeCharacter{FieldType::Integer, 0};
        case 'e':
            return ParsedTypeCharacter{FieldType::Int64, 0};
        case 'b':
            return ParsedTypeCharacter{FieldType::Boolean, 0};
        case 'f':
            return ParsedTypeCharacter{FieldType::Double, 0};
        case 'c':
            return ParsedTypeCharacter{FieldType::Currency, 0};
        case 'd':
            return ParsedTypeCharacter{FieldType::Date, 0};
        case 'v':
            return ParsedTypeCharacter{FieldType::Time, 0};
        case 't':
            return ParsedTypeCharacter{FieldType::DateTime, 0};
        case 'a':
            return ParsedTypeCharacter{FieldType::AutoInc, 0};
        case 's':
            return ParsedTypeCharacter{FieldType::String, 0};
        case 'o':
            return ParsedTypeCharacter{FieldType::Blob, 0};
        case 'm':
            return ParsedTypeCharacter{FieldType::Memo, 0};
        case 'r':
            return ParsedTypeCharacter{FieldType::FmtMemo, 0};
        case 'g':
            return ParsedTypeCharacter{FieldType::Graphic, 0};
        // Any other character, including lowercase letters not listed, makes the descriptor
        // malformed.
        default:
            return std::nullopt;
    }
}

DataType dataTypeOf(FieldType type) {
    switch (type) {
        case FieldType::SmallInt:
            return DataType::SmallInt;
        case FieldType::Integer:
            return DataType::Integer;
        case FieldType::Int64:
            return DataType::LargeInt;
        case FieldType::Boolean:
            return DataType::Boolean;
        case FieldType::Double:
            return DataType::Float;
        case FieldType::Currency:
            return DataType::Currency;
        case FieldType::Date:
            return DataType::Date;
        case FieldType::Time:
            return DataType::Time;
        case FieldType::DateTime:
            return DataType::DateTime;
        case FieldType::AutoInc:
            return DataType::AutoInc;
        case FieldType::SmallStr:
        // SmallStr and String both map to String, so the short form is not visible at the DataType
        // level.
        case FieldType::String:
            return DataType::String;
        case FieldType::Blob:
            return DataType::Blob;
        case FieldType::Memo:
            return DataType::Memo;
        case FieldType::FmtMemo:
            return DataType::FmtMemo;
        case FieldType::Graphic:
            return DataType::Graphic;
        case FieldType::Unknown:
            break;
    }
    // Unknown, or a value outside the enumerators, gives DataType::Unknown.
    return DataType::Unknown;
}

}  // namespace torvix::storage
