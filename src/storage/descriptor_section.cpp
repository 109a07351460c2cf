/*
 * Reads and writes the text descriptors of a table image and builds a stored field from a
 * FieldDef. parse cuts the section at each descriptor end byte and hands each piece to parseOne.
 * parseOne first removes the "~default~extra" tail, then the "origin." prefix, and reads the name,
 * the type character and any length digits from what remains. write produces the same layout, so a
 * field it writes parses back to the same type and length. fromDefinition picks the stored type,
 * turning short strings into SmallStr.
 */
#include "storage/descriptor_section.h"

#include <algorithm>

namespace torvix::storage::descriptors {
namespace {

// The declared length of a String field: its digits, or the default without any.
std::optional<std::uint16_t> parseStringLength(std::string_view digits) {
    if (digits.empty()) return kDefaultStringLength;
    // More than five digits is rejected before the loop runs, so the unsigned sum cannot overflow,
    // since 99999 fits.
    if (digits.size() > 5) return std::nullopt;
    unsigned length = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        length = length * 10 + static_cast<unsigned>(c - '0');
    }
    // For example, "255" gives 255, while "70000" passes the digit check but is over 0xFFFF and is
    // rejected.
    if (length > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(length);
}

// "~default~extra" after the name and type.
void takeDefaultAndExtra(std::string_view& head, TStoreField& field) {
    // Only the first '~' starts the tail, and everything after a second '~' is the extra, even if
    // it holds more '~'.
    const std::size_t tilde = head.find('~');
    if (tilde == std::string_view::npos) return;
    std::string_view tail = head.substr(tilde + 1);
    head = head.substr(0, tilde);
    const std::size_t second = tail.find('~');
    field.defaultValue = std::string(tail.substr(0, second));
    if (second != std::string_view::npos) field.extra = std::string(tail.substr(second + 1));
}

// "origin." before the name.
void takeOrigin(std::string_view& head, TStoreField& field) {
    // Runs after the tilde tail is cut off, so a '.' inside a default value is not taken as the
    // origin separator.
    const std::size_t dot = head.find('.');
    if (dot == std::string_view::npos) return;
    field.origin = std::string(head.substr(0, dot));
    head.remove_prefix(dot + 1);
}

std::optional<TStoreField> parseOne(std::string_view text) {
    if (text.empty()) return std::nullopt;
    TStoreField field;
    std::string_view head = text;
    takeDefaultAndExtra(head, field);
    takeOrigin(head, field);
    const std::size_t blank = head.find(' ');
    // Needs a non-empty name before the first blank and at least the type character after it.
    if (blank == std::string_view::npos || blank == 0 || blank + 1 >= head.size()) return std::nullopt;
    field.name = std::string(head.substr(0, blank));
    const auto type = parseTypeCharacter(head[blank + 1]);
    if (!type) return std::nullopt;
    field.type = type->type;
    // For example, "T.NAME s40" gives origin T, name NAME, a String of length 40, and "X.CODE A"
    // gives a SmallStr of length 10.
    const std::string_view digits = head.substr(blank + 2);
    if (field.type == FieldType::String) {
        const std::optional<std::uint16_t> length = parseStringLength(digits);
        if (!length) return std::nullopt;
        field.declaredLength = *length;
        return field;
    }
    // Only a String has a length of its own; a SmallStr's comes with its type character.
    if (!digits.empty()) return std::nullopt;
    if (field.type == FieldType::SmallStr)
        field.declaredLength = static_cast<std::uint16_t>(type->smallStrLength);
    return field;
}

}  // namespace

std::optional<std::vector<TStoreField>> parse(std::string_view section, std::size_t count) {
    std::vector<TStoreField> fields;
    std::size_t pos = 0;
    // Stops after count descriptors, at the end of the data, or at the section end byte, so fewer
    // than count fields can come back without error.
    while (fields.size() < count && pos < section.size() && section[pos] != kSectionEnd) {
        const std::size_t end = section.find(kDescriptorEnd, pos);
        const std::string_view text =
            section.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        auto field = parseOne(text);
        // One bad descriptor, or an empty one from two end bytes in a row, fails the whole
        // section.
        if (!field) return std::nullopt;
        fields.push_back(std::move(*field));
        // A final descriptor with no end byte is still taken, and the loop ends there.
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return fields;
}

std::string write(const std::vector<TStoreField>& fields) {
    std::string section;
    for (const TStoreField& field : fields) {
        std::string name = field.name;
        // parseOne splits the name from the type at the first blank, so blanks in names are
        // written as underscores.
        std::replace(name.begin(), name.end(), ' ', '_');
        section += field.origin;
        // The '.' is written even for an empty origin, and ".NAME" reads back with an empty
        // origin.
        section += '.';
        section += name;
        section += ' ';
        section += typeCharacter(field.type, field.declaredLength);
        // A String of length 0 is written without digits and reads back with the default length.
        if (field.type == FieldType::String && field.declaredLength > 0) {
            section += std::to_string(field.declaredLength);
        }
        // Both tildes are written whenever either part is present, so an extra with no default
        // still lands after the second '~'.
        if (!field.defaultValue.empty() || !field.extra.empty()) {
            section += '~';
            section += field.defaultValue;
            section += '~';
            section += field.extra;
        }
        section += kDescriptorEnd;
    }
    section += kSectionEnd;
    return section;
}

TStoreField fromDefinition(const FieldDef& definition) {
    TStoreField field;
    field.name = definition.name;
    switch (definition.dataType) {
        case DataType::String:
            // For example, size 20 (if within kMaxSmallStrLength) becomes a SmallStr of 20, while
            // sizes above that stay String with their length.
            if (definition.size > 0 && definition.size <= kMaxSmallStrLength) {
                field.type = FieldType::SmallStr;
                field.declaredLength = static_cast<std::uint16_t>(definition.size);
            } else {
                field.type = FieldType::String;
                // Without a size the descriptor carries no digits: the default length.
                field.declaredLength = static_cast<std::uint16_t>(std::clamp(definition.size, 0, 0xFFFF));
            }
            break;
        case DataType::SmallInt:
        // Word has no stored type of its own, so it is stored as SmallInt and reads back as
        // SmallInt.
        case DataType::Word:
            field.type = FieldType::SmallInt;
            break;
        case DataType::Integer:
            field.type = FieldType::Integer;
            break;
        case DataType::LargeInt:
            field.type = FieldType::Int64;
            break;
        case DataType::Boolean:
            field.type = FieldType::Boolean;
            break;
        case DataType::Float:
            field.type = FieldType::Double;
            break;
        case DataType::Currency:
            field.type = FieldType::Currency;
            break;
        case DataType::Date:
            field.type = FieldType::Date;
            break;
        case DataType::Time:
            field.type = FieldType::Time;
            break;
        case DataType::DateTime:
            field.type = FieldType::DateTime;
            break;
        case DataType::AutoInc:
            field.type = FieldType::AutoInc;
            break;
        case DataType::Blob:
            field.type = FieldType::Blob;
            break;
        case DataType::Memo:
            field.type = FieldType::Memo;
            break;
        case DataType::FmtMemo:
            field.type = FieldType::FmtMemo;
            break;
        case DataType::Graphic:
            field.type = FieldType::Graphic;
            break;
        case DataType::Unknown:
            field.type = FieldType::String;
            break;
    }
    return field;
}

}  // namespace torvix::storage::descriptors
