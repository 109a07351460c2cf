#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/record_arena.h"
#include "storage/store_field.h"

namespace torvix::storage {

enum class RecordState : std::uint8_t {
    Unchanged = 0,
    Modified = 1,
    Inserted = 2,  // since the last commit
    Deleted = 3,
    Dropped = 4,  // no longer part of the table; buffers released
};

struct RecordEntry {
    unsigned char* data = nullptr;
    unsigned char* saved = nullptr;  // copy taken when editing started
    void* userData = nullptr;        // released through the table's OnDestroyRecordData
    RecordState state = RecordState::Unchanged;

    bool isLive() const { return state != RecordState::Deleted && state != RecordState::Dropped; }
};

inline constexpr std::size_t kKeyBlockSize = 40;

// The in-memory record store of one open table: its fields, its records in
// file order (new ones appended), the AutoInc counter, protection and notes.
class TStoreCursor {
public:
    explicit TStoreCursor(std::vector<TStoreField> fields);
    ~TStoreCursor();
    TStoreCursor(const TStoreCursor&) = delete;
    TStoreCursor& operator=(const TStoreCursor&) = delete;

    const std::vector<TStoreField>& fields() const { return fields_; }
    std::uint32_t recordSize() const { return recordSize_; }
    int fieldIndex(std::string_view name) const;  // without case; -1 when absent
    int autoIncField() const { return autoIncField_; }
    std::int64_t lastAutoInc() const { return lastAutoInc_; }

    // A zeroed buffer of record size, and its release (referenced bytes too).
    unsigned char* newBuffer();
    void releaseBuffer(unsigned char* buffer);
    // Buffers for records read from an image: room for `count` of them made
    // at once, one taken at a time. Their texts may point into the image,
    // which the cursor then keeps (see keepImage).
    void reserveLoaded(std::size_t count);
    unsigned char* newLoadedBuffer();
    void keepImage(std::unique_ptr<std::string> image);
    // The zero record, read in place of a dropped entry's released buffer.
    const unsigned char* zeroRecord() const { return zeroRecord_.get(); }
    // An entry's values; a dropped one (seen from a view that still holds it) reads as zeros.
    const unsigned char* recordData(const RecordEntry* entry) const {
        return entry->data != nullptr ? entry->data : zeroRecord_.get();
    }

    const std::vector<RecordEntry*>& records() const { return records_; }
    std::size_t liveCount() const;
    bool contains(const RecordEntry* entry) const;

    // Takes ownership of a buffer as a record read from an image.
    RecordEntry* appendLoaded(unsigned char* buffer);
    // Takes ownership of a buffer as a posted new record; assigns AutoInc.
    RecordEntry* appendInserted(unsigned char* buffer);
    // Copies values into a record; it becomes modified unless inserted.
    void update(RecordEntry* entry, const unsigned char* values);
    // Changes a record's values where they stand, as update() would leave
    // them without copying the record: `change` rewrites fields of its buffer.
    // beginEdit() first keeps the values before.
    void modify(RecordEntry* entry, const std::function<void(unsigned char* values)>& change);
    // Counts the changes to the records (posted, edited, removed, cancelled,
    // emptied, reordered), so that a view knows its order may be disturbed
    // and a copy of a file knows it no longer matches.
    std::uint64_t revision() const { return revision_; }
    // Keeps a copy of the values before the first edit since the last commit.
    void beginEdit(RecordEntry* entry);
    // An inserted record is dropped, any other marked deleted.
    void remove(RecordEntry* entry);
    void cancelChanges();
    void commitChanges();
    void empty();

    // The positions in records() ordered by a whole-number field, then by
    // position; worked out when first asked and kept until the records change.
    struct IntegerKey {
        std::int64_t key;
        std::uint32_t position;
        auto operator<=>(const IntegerKey&) const = default;
    };
    const std::vector<IntegerKey>& integerIndex(int field) const;

    // Stable sort of the record list by fields (dropped records go last).
    void sortRecords(const std::vector<int>& fieldIndexes, bool caseInsensitive);
    // Orders records by the AutoInc field and recomputes the counter from them.
    void restoreAutoIncOrder();

    std::string notes;
    std::string password;
    bool encrypted = false;
    unsigned char keyBlock[kKeyBlockSize] = {};

    std::function<void(void*)> onDestroyRecordData;

private:
    void drop(RecordEntry* entry);
    std::size_t bufferSize() const { return recordSize_ == 0 ? 1 : recordSize_; }

    std::vector<TStoreField> fields_;
    std::vector<const TStoreField*> referenceFields_;  // the fields whose values are held apart
    std::uint32_t recordSize_ = 0;
    int autoIncField_ = -1;
    std::int64_t lastAutoInc_ = 0;
    std::uint64_t revision_ = 0;
    std::deque<RecordEntry> storage_;  // stable addresses for views and bookmarks
    std::vector<RecordEntry*> records_;
    std::unique_ptr<unsigned char[]> zeroRecord_;
    RecordArena loaded_;  // released after the records that live in it

    struct IndexCache {
        int field = -1;
        std::uint64_t revision = 0;
        std::vector<IntegerKey> keys;
    };
    mutable IndexCache integerIndex_;
};

}  // namespace torvix::storage
