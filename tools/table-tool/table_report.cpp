/*
 * Builds the text that `torvix-table info` prints: the table's kind, its counts, then one aligned
 * row per field. formatTableInfo turns each TStoreField into four cells through typeCode,
 * engineTypeName and fieldSize, measures every column against its widest cell, header included,
 * and pads the columns with spaces. kindName is separate and only maps an image's kind byte to a
 * word.
 */
#include "table_report.h"

#include <algorithm>
#include <cstdio>

namespace torvix::tools {

using storage::FieldType;

// The switch has no default, so Unknown and any value outside the listed enumerators leave it and
// reach the shared "Unknown" return.
std::string_view engineTypeName(FieldType type) {
    switch (type) {
        case FieldType::SmallInt:
            return "SmallInt";
        case FieldType::Integer:
            return "Integer";
        case FieldType::Int64:
            return "Int64";
        case FieldType::Boolean:
            return "Boolean";
        case FieldType::Double:
            return "Double";
        case FieldType::Currency:
            return "Currency";
        case FieldType::Date:
            return "Date";
        case FieldType::Time:
            return "Time";
        case FieldType::DateTime:
            return "DateTime";
        case FieldType::AutoInc:
            return "AutoInc";
        case FieldType::SmallStr:
            return "SmallStr";
        case FieldType::String:
            return "String";
        case FieldType::Blob:
            return "BLOB";
        case FieldType::Memo:
            return "Memo";
        case FieldType::FmtMemo:
            return "FmtMemo";
        case FieldType::Graphic:
            return "Graphic";
        case FieldType::Unknown:
            break;
    }
    return "Unknown";
}

// storage::typeCharacter is given the declared length as well as the type. Only a String field
// gets digits appended, so a String of declared length 40 shows its character followed by "40".
std::string typeCode(const storage::TStoreField& field) {
    std::string code(1, storage::typeCharacter(field.type, field.declaredLength));
    if (field.type == FieldType::String) code += std::to_string(field.declaredLength);
    return code;
}

// Text kinds are tested first, so their declared length is reported even if the type were also
// fixed-size. A type that is neither text nor fixed reports 0.
int fieldSize(const storage::TStoreField& field) {
    if (storage::isTextKind(field.type)) return field.declaredLength;
    if (storage::isFixedSize(field.type)) return storage::fixedValueSize(field.type);
    return 0;
}

std::string kindName(int kindByte) {
    switch (kindByte) {
        case 'S':
            return "plain";
        case 'P':
            return "protected";
        default: {
            char text[32];
            // Any other byte is shown in hex, masked to eight bits, so a kindByte of -1 prints
            // "unknown (0xFF)".
            std::snprintf(text, sizeof text, "unknown (0x%02X)", static_cast<unsigned>(kindByte) & 0xFFu);
            return text;
        }
    }
}

namespace {

// Pads with spaces up to width but never cuts; text longer than width is appended whole with no
// padding.
void appendPadded(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    out.append(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

std::string formatTableInfo(const TableInfo& info) {
    std::string out;
    out += "Kind: " + info.kind + "\n";
    out += "Records: " + std::to_string(info.recordCount) + "\n";
    out += "Notes length: " + std::to_string(info.notesLength) + "\n";
    out += "Fields: " + std::to_string(info.fields.size()) + "\n";

    struct Row {
        std::string name, code, type, size;
    };
    // The header row sits in rows so the width pass also covers the titles: with fields "ID" and
    // "Code", the name column is still 4 wide because of "Name".
    std::vector<Row> rows{{"Name", "Char", "Type", "Size"}};
    for (const auto& field : info.fields) {
        rows.push_back({field.name, typeCode(field), std::string(engineTypeName(field.type)),
                        std::to_string(fieldSize(field))});
    }
    // The size column is never measured because it is last and printed without padding.
    std::size_t nameWidth = 0, codeWidth = 0, typeWidth = 0;
    for (const Row& row : rows) {
        nameWidth = std::max(nameWidth, row.name.size());
        codeWidth = std::max(codeWidth, row.code.size());
        typeWidth = std::max(typeWidth, row.type.size());
    }
    // Each padded column takes its widest cell plus two spaces, so with a name width of 4, "ID"
    // becomes six characters.
    for (const Row& row : rows) {
        out += "  ";
        appendPadded(out, row.name, nameWidth + 2);
        appendPadded(out, row.code, codeWidth + 2);
        appendPadded(out, row.type, typeWidth + 2);
        out += row.size;
        out += '\n';
    }
    return out;
}

}  // namespace torvix::tools
