/*
 * Serializes an open table into its on-disk image, and builds the image of a new empty table.
 * write() first sizes the output with encodedSizeBound(). It then emits the header, the descriptor
 * section, the optional notes block and each live record through encodeRecord(). The record count
 * and total length are patched in place once they are known. For a protected table the key block
 * follows the marker byte, and only the bytes after the descriptor section are enciphered, last
 * and after both patches, so the header and descriptors stay plain.
 */
#include <cmath>
#include <cstring>

#include "storage/byte_coding.h"
#include "storage/descriptor_section.h"
#include "storage/record_values.h"
#include "storage/table_image.h"
#include "storage/table_protection.h"

namespace torvix::storage::image {
namespace {

// These are the image length, the 'P'/'S' marker byte, the record count, the field count and the
// descriptor section size; the key block of a protected image is not counted here.
constexpr std::size_t kHeaderSize = 4 + 1 + 4 + 4 + 4;

// Appends one record: a header byte per field, then the non-empty values.
void encodeRecord(std::string& out, const std::vector<TStoreField>& fields, const unsigned char* record) {
    // The header bytes are reserved first and filled in as each value is appended; a header byte
    // of 0 means the field was empty and nothing follows for it.
    const std::size_t headerAt = out.size();
    out.append(fields.size(), '\0');
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TStoreField& field = fields[i];
        const unsigned char* slot = record + field.offset;
        std::size_t stored = 0;
        switch (field.type) {
            case FieldType::Double:
            case FieldType::Currency:
            case FieldType::DateTime:
                // A zero number, currency or date counts as empty and takes no bytes, so its
                // header byte stays 0.
                if (record::floatAt(record, field) != 0.0) {
                    out.append(reinterpret_cast<const char*>(slot), 8);
                    stored = 8;
                }
                break;
            case FieldType::SmallStr: {
                const std::string_view text = record::bytesAt(record, field);
                // Short strings go in without a prefix; their header byte carries the length
                // instead.
                out.append(text);
                stored = text.size();
                break;
            }
            default:
                if (isFixedSize(field.type)) {
                    if (!record::isEmpty(record, field)) {
                        stored = field.slotSize;
                        out.append(reinterpret_cast<const char*>(slot), stored);
                    }
                } else {
                    const std::string_view bytes = record::bytesAt(record, field);
                    if (!bytes.empty()) {
                        // Values held apart get a 4-byte length prefix, and their header byte is
                        // 4, marking that prefix rather than the value's length.
                        coding::putFixed32(out, static_cast<std::uint32_t>(bytes.size()));
                        out.append(bytes);
                        stored = 4;
                    }
                }
                break;
        }
        out[headerAt + i] = static_cast<char>(stored);
    }
}

// At least the bytes encodeRecord() appends for the record, so that the
// image is built without growing.
std::size_t encodedSizeBound(const std::vector<TStoreField>& fields, const unsigned char* record) {
    std::size_t size = fields.size();
    for (const TStoreField& field : fields) {
        // Fixed-size fields and short strings are counted at their full slot size whatever their
        // content; the other values count as the 4-byte prefix plus their bytes.
        const bool heldApart = !isFixedSize(field.type) && field.type != FieldType::SmallStr;
        size += heldApart ? 4 + record::bytesAt(record, field).size() : field.slotSize;
    }
    return size;
}

}  // namespace

std::string write(TStoreCursor& cursor, const std::function<void(int)>& progress) {
    // An empty password gives a plain image.
    const bool protect = !cursor.password.empty();
    const std::string section = descriptors::write(cursor.fields());
    std::size_t recordBytes = 0;
    for (const RecordEntry* entry : cursor.records())
        if (entry->isLive()) recordBytes += encodedSizeBound(cursor.fields(), entry->data);
    std::string out;
    // The 3 extra bytes cover the notes marker and its 16-bit length.
    out.reserve(kHeaderSize + kKeyBlockSize + section.size() + 3 + cursor.notes.size() + recordBytes);
    coding::putFixed32(out, 0);  // image length, patched below
    out += protect ? 'P' : 'S';
    std::string dataKey;
    if (protect) {
        // makeKeyBlock() fills cursor.keyBlock with the enciphered data key and its check value;
        // that enciphered block is what goes into the image.
        dataKey = protection::makeKeyBlock(cursor.password, cursor.keyBlock);
        out.append(reinterpret_cast<const char*>(cursor.keyBlock), kKeyBlockSize);
        cursor.encrypted = true;
    }
    const std::size_t countAt = out.size();
    coding::putFixed32(out, 0);  // record count, patched below
    coding::putFixed32(out, static_cast<std::uint32_t>(cursor.fields().size()));
    coding::putFixed32(out, static_cast<std::uint32_t>(section.size()));
    out += section;
    // Everything from here to the end is the region enciphered below; a reader must start
    // deciphering at this same offset, just after the descriptor section.
    const std::size_t regionStart = out.size();

    // Notes are written only when present, as '*', a 16-bit length and the text.
    if (!cursor.notes.empty()) {
        out += '*';
        coding::putFixed16(out, static_cast<std::uint16_t>(cursor.notes.size()));
        out += cursor.notes;
    }

    const auto& records = cursor.records();
    std::uint32_t written = 0;
    int lastPercent = -1;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i]->isLive()) {
            encodeRecord(out, cursor.fields(), records[i]->data);
            ++written;
        }
        // Progress counts every entry, live or not, and is reported only when the rounded
        // percentage changes: for 3 entries it gets 33, 67 and 100. With no entries the loop never
        // runs, so nothing divides by zero.
        if (progress) {
            const int percent = static_cast<int>(std::lround(100.0 * (i + 1) / records.size()));
            if (percent != lastPercent) {
                lastPercent = percent;
                progress(percent);
            }
        }
    }

    // Both fields lie before regionStart, so they stay plain after the region is enciphered.
    coding::encodeFixed32(out.data() + countAt, written);
    coding::encodeFixed32(out.data(), static_cast<std::uint32_t>(out.size()));
    if (protect) {
        protection::encipherRegion(dataKey, reinterpret_cast<unsigned char*>(out.data()) + regionStart,
                                   out.size() - regionStart);
        // The key block in memory keeps the plain data key, as after an open.
        std::memcpy(cursor.keyBlock, dataKey.data(), protection::kDataKeyLength);
    }
    return out;
}

// Builds a plain image with no records and no notes straight from field definitions; its length
// field, header plus section, covers the whole image.
std::string emptyImage(const std::vector<FieldDef>& definitions) {
    std::vector<TStoreField> fields;
    fields.reserve(definitions.size());
    for (const FieldDef& definition : definitions) fields.push_back(descriptors::fromDefinition(definition));
    const std::string section = descriptors::write(fields);
    std::string out;
    coding::putFixed32(out, static_cast<std::uint32_t>(section.size() + kHeaderSize));
    out += 'S';
    coding::putFixed32(out, 0);
    coding::putFixed32(out, static_cast<std::uint32_t>(fields.size()));
    coding::putFixed32(out, static_cast<std::uint32_t>(section.size()));
    out += section;
    return out;
}

}  // namespace torvix::storage::image
