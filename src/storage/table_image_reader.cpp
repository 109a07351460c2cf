/*
 * Parses a whole table image into a record cursor. ImageReader walks the bytes with one position.
 * First comes the header: a kind byte at offset 4, a key block for protected images, the record,
 * field and descriptor counts, and the descriptor section. Then come the optional notes, then the
 * records. Each record has one length byte per field followed by the values. A protected image is
 * deciphered in place past the descriptors once its password resolves. Block values are lent from
 * the image rather than copied, and the image then passes to the cursor. Failures come back as
 * messages in LoadResult.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "storage/byte_coding.h"
#include "storage/descriptor_section.h"
#include "storage/record_values.h"
#include "storage/table_image.h"
#include "storage/table_protection.h"

namespace torvix::storage::image {
namespace {

constexpr const char* kCorruption = "Buffer structure corruption!";
constexpr const char* kBadDescriptors = "Error in buffer structure (field description section)";
constexpr const char* kInvalidPassword = "Invalid password. Table cannot be open";
constexpr std::int32_t kMaxDescriptorLength = 100000;

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    // The first call only measures. The second writes n characters plus a terminator, which lands
    // in the string's own terminating slot.
    const int n = std::snprintf(nullptr, 0, pattern, args...);
    std::string text(static_cast<std::size_t>(n), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, args...);
    return text;
}

// A record header gives each field the length of its value: at most the
// type's size, a SmallStr's declared length, or 0 or 4 for a pointer to a block.
bool headerLengthFits(const TStoreField& field, int length) {
    if (isFixedSize(field.type)) return length <= fixedValueSize(field.type);
    if (field.type == FieldType::SmallStr) return length <= field.declaredLength;
    // Block-typed fields store a 4-byte length in the record body, so their header byte is 0 (no
    // value) or 4.
    return length == 0 || length == 4;
}

class ImageReader {
public:
    // The image moves to the heap so its bytes keep their address when the string later passes to
    // the cursor. bytes_ and lent values rely on this.
    ImageReader(std::string image, const LoadOptions& options)
        : image_(std::make_unique<std::string>(std::move(image))),
          bytes_(reinterpret_cast<unsigned char*>(image_->data())),
          size_(image_->size()),
          options_(options) {}

    LoadResult read() {
        LoadResult result;
        result.message = readHeader();
        // An error image whose text is empty fails with an empty message.
        if (!result.message.empty() || cursor_ == nullptr) return result;
        // A header-only load returns the fields without deciphering the data or reading records.
        if (options_.headerOnly) {
            result.cursor = std::move(cursor_);
            return result;
        }
        // Notes are read before the records, and a notes error means no records are read.
        std::string reason = readNotes();
        if (reason.empty()) reason = readRecords();
        // With partialOpen, a reason no longer fails the load; it travels with the cursor as the
        // message.
        if (!reason.empty() && !options_.partialOpen) {
            result.message = std::move(reason);
            return result;
        }
        cursor_->restoreAutoIncOrder();
        // The cursor keeps the image only when some record points into it.
        if (imageLent_) cursor_->keepImage(std::move(image_));
        result.cursor = std::move(cursor_);
        result.message = std::move(reason);
        return result;
    }

private:
    std::size_t remaining() const { return size_ - pos_; }

    // readInt32 assumes the caller has already checked that four bytes remain.
    std::int32_t readInt32() {
        const auto v = static_cast<std::int32_t>(coding::decodeFixed32(bytes_ + pos_));
        pos_ += 4;
        return v;
    }

    std::string readHeader() {
        // Fewer than five bytes cannot hold the kind byte at offset 4.
        if (size_ < 5) return kCorruption;
        pos_ = 5;
        const unsigned char kind = bytes_[4];
        // An error image carries its text after the kind byte, up to the first zero byte or the
        // end.
        if (kind == 'E') {
            const char* text = reinterpret_cast<const char*>(bytes_ + 5);
            return std::string(text, strnlen(text, size_ - 5));
        }
        if (kind != 'S' && kind != 'P') return kCorruption;

        unsigned char keyBlock[kKeyBlockSize] = {};
        std::string password;
        if (kind == 'P') {
            if (remaining() < kKeyBlockSize) return kCorruption;
            std::memcpy(keyBlock, bytes_ + pos_, kKeyBlockSize);
            pos_ += kKeyBlockSize;
            // A missing resolver and a failing one both count as a wrong password.
            if (!options_.resolvePassword || !options_.resolvePassword(keyBlock, password)) {
                return kInvalidPassword;
            }
        }

        // The next 12 bytes hold three 32-bit integers: the record count, the field count and the
        // descriptor length.
        if (remaining() < 12) return kCorruption;
        recordCount_ = readInt32();
        const std::int32_t fieldCount = readInt32();
        const std::int32_t descriptorLength = readInt32();
        if (descriptorLength < 0 || descriptorLength >= kMaxDescriptorLength || recordCount_ < 0) {
            return kCorruption;
        }
        if (remaining() < static_cast<std::size_t>(descriptorLength)) return kCorruption;
        // A field count larger than the section's byte count is refused before parsing.
        if (fieldCount <= 0 || fieldCount > descriptorLength) return kBadDescriptors;
        const std::string_view section(reinterpret_cast<const char*>(bytes_ + pos_),
                                       static_cast<std::size_t>(descriptorLength));
        auto fields = descriptors::parse(section, static_cast<std::size_t>(fieldCount));
        // The parser must yield exactly the declared number of fields, not just some of them.
        if (!fields || fields->size() != static_cast<std::size_t>(fieldCount)) return kBadDescriptors;
        pos_ += static_cast<std::size_t>(descriptorLength);

        cursor_ = std::make_unique<TStoreCursor>(std::move(*fields));
        if (kind == 'P' && !options_.headerOnly) {
            // Everything after the descriptors, notes included, is deciphered once in place before
            // any of it is read.
            protection::decipherRegion(protection::dataKey(keyBlock), bytes_ + pos_, remaining());
            cursor_->encrypted = true;
            cursor_->password = std::move(password);
            std::memcpy(cursor_->keyBlock, keyBlock, kKeyBlockSize);
        }
        return {};
    }

    std::string readNotes() {
        const std::size_t fieldCount = cursor_->fields().size();
        // Notes are looked for only when enough bytes remain: three when there are no records,
        // otherwise a record header's worth. For example, with 5 fields and 2 bytes left, no notes
        // are read and nothing is reported.
        const std::size_t needed = recordCount_ == 0 ? 3 : fieldCount;
        if (remaining() < needed || bytes_[pos_] != '*') return {};
        // The check is needed when there are only one or two fields, since the marker and its
        // 16-bit length take three bytes.
        if (remaining() < 3) return kCorruption;
        const std::size_t length = coding::decodeFixed16(bytes_ + pos_ + 1);
        if (remaining() - 3 < length) return kCorruption;
        cursor_->notes.assign(reinterpret_cast<const char*>(bytes_ + pos_ + 3), length);
        pos_ += 3 + length;
        return {};
    }

    // Checks the header of one record and finds the length of its values;
    // returns a message for a malformed header, sets `complete` to false when
    // the image ends inside the record.
    std::string measureRecord(std::size_t recordNumber, std::size_t& length, bool& complete) const {
        // The header is checked first, so a length a type cannot have is reported even when the
        // image is cut short.
        std::string wrongLength = checkHeader(recordNumber);
        if (!wrongLength.empty()) return wrongLength;
        const auto& fields = cursor_->fields();
        const unsigned char* header = bytes_ + pos_;
        std::size_t at = pos_ + fields.size();
        complete = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const TStoreField& field = fields[i];
            const std::size_t n = header[i];
            if (n == 0) continue;
            if (isFixedSize(field.type) || field.type == FieldType::SmallStr) {
                // A truncated value returns an empty message with `complete` still false, which
                // readRecords treats as the end of the data.
                if (size_ - at < n) return {};
                at += n;
                continue;
            }
            if (size_ - at < 4) return {};
            const auto valueLength = static_cast<std::int32_t>(coding::decodeFixed32(bytes_ + at));
            const bool isString = field.type == FieldType::String;
            const std::int32_t limit = isString ? kMaxStringValueLength : kMaxBlobValueLength;
            if (valueLength < 0 || valueLength > limit) {
                return format(isString ? "String field '%s' has wrong length %d in record %d"
                                       : "BLOB field '%s' has wrong length %d in record %d",
                              field.name.c_str(), valueLength, static_cast<int>(recordNumber));
            }
            at += 4;
            if (size_ - at < static_cast<std::size_t>(valueLength)) return {};
            at += static_cast<std::size_t>(valueLength);
        }
        complete = true;
        // The length covers header and values. For example, two fields with header bytes 4 and 4,
        // where the second is a String whose stored length is 3, give 2 + 4 + (4 + 3) = 13.
        length = at - pos_;
        return {};
    }

    // A message when the record's header gives a field a length its type cannot have.
    std::string checkHeader(std::size_t recordNumber) const {
        const auto& fields = cursor_->fields();
        const unsigned char* header = bytes_ + pos_;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const TStoreField& field = fields[i];
            const int n = header[i];
            if (!headerLengthFits(field, n)) {
                return format("Field '%s' has wrong length %d in record %d", field.name.c_str(), n,
                              static_cast<int>(recordNumber));
            }
        }
        return {};
    }

    // Stored texts and bytes are not copied: the record points at them in
    // the image, which the cursor keeps once a record does so.
    void decodeRecord(unsigned char* buffer) {
        // decodeRecord relies on measureRecord having already checked every length against the
        // bytes left.
        const auto& fields = cursor_->fields();
        const unsigned char* header = bytes_ + pos_;
        unsigned char* p = bytes_ + pos_ + fields.size();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const TStoreField& field = fields[i];
            const std::size_t n = header[i];
            if (n == 0) continue;
            if (isFixedSize(field.type) || field.type == FieldType::SmallStr) {
                // Only n bytes are copied, so a value shorter than its slot leaves the rest of the
                // slot as newLoadedBuffer gave it.
                std::memcpy(buffer + field.offset, p, n);
                p += n;
                continue;
            }
            const std::size_t valueLength = coding::decodeFixed32(p);
            if (valueLength > 0) {
                // The record points at the length and bytes inside the image, which is why the
                // image must be kept.
                record::lendBlock(buffer, field, p);
                imageLent_ = true;
            }
            p += 4 + valueLength;
        }
    }

    std::string readRecords() {
        const std::size_t fieldCount = cursor_->fields().size();
        const auto declared = static_cast<std::size_t>(recordCount_);
        std::size_t read = 0;
        std::size_t kept = 0;
        int lastPercent = -1;
        // Each record needs at least one header byte per field, which caps the reservation. For
        // example, 1,000,000 declared records with 3 fields and 300 bytes left reserve 100.
        cursor_->reserveLoaded(std::min(declared, remaining() / std::max<std::size_t>(fieldCount, 1)));
        while (read < declared && remaining() >= fieldCount) {
            std::size_t length = 0;
            bool complete = false;
            // Record numbers in messages count from 1.
            std::string message = measureRecord(read + 1, length, complete);
            if (!message.empty()) return message;
            // An image that ends inside a record stops the loop; the shortfall is reported below.
            if (!complete) break;
            unsigned char* buffer = cursor_->newLoadedBuffer();
            decodeRecord(buffer);
            pos_ += length;
            ++read;
            if (options_.accept && !options_.accept(*cursor_, buffer)) {
                cursor_->releaseBuffer(buffer);
            } else {
                cursor_->appendLoaded(buffer);
                ++kept;
            }
            if (options_.progress) {
                // Progress is rounded to whole percent and reported only when it changes. For
                // example, 3 declared records report 33, 67 and 100.
                const int percent = static_cast<int>(std::lround(100.0 * read / declared));
                if (percent != lastPercent) {
                    lastPercent = percent;
                    options_.progress(percent);
                }
            }
        }
        // Without an accept filter, kept equals read, so any shortfall is an error. If the image
        // ends after 7 of 10 declared records, the message gives 7 and 10. A filter may reject
        // records, so then fewer is allowed.
        if (kept < declared && !options_.accept) {
            return format("Number of records read (%d) does not match declared record count (%d)",
                          static_cast<int>(kept), recordCount_);
        }
        return {};
    }

    std::unique_ptr<std::string> image_;  // its bytes stay put when it passes to the cursor
    bool imageLent_ = false;              // a record points into it
    unsigned char* bytes_;
    std::size_t size_;
    std::size_t pos_ = 0;
    // This is a reference: the options must outlive the reader, which load guarantees by using the
    // reader within the same call.
    const LoadOptions& options_;
    std::int32_t recordCount_ = 0;
    std::unique_ptr<TStoreCursor> cursor_;
};

}  // namespace

LoadResult load(std::string image, const LoadOptions& options) {
    return ImageReader(std::move(image), options).read();
}

}  // namespace torvix::storage::image
