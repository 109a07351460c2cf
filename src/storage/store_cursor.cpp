/*
 * Holds one table's records in memory together with the undo state of each record. The constructor
 * lays fields out back to back in a fixed-size buffer; records are RecordEntry objects kept at
 * stable addresses in a deque, while a separate pointer list gives their order. Each entry moves
 * through Unchanged, Modified, Inserted, Deleted and Dropped, with a saved copy for undo, until
 * commitChanges or cancelChanges settles it. Most changes bump revision_, which invalidates the
 * cached integer index.
 */
#include "storage/store_cursor.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "storage/record_values.h"
#include "storage/win1251_case.h"

namespace torvix::storage {

// Offsets accumulate in field order: slot sizes 4, 8 and 2 give offsets 0, 4 and 12 and a record
// size of 14.
TStoreCursor::TStoreCursor(std::vector<TStoreField> fields) : fields_(std::move(fields)) {
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        TStoreField& field = fields_[i];
        field.slotSize = slotSizeOf(field.type, field.declaredLength);
        field.offset = offset;
        offset += field.slotSize;
        // Only the first AutoInc field is numbered; any later one is not tracked.
        if (field.type == FieldType::AutoInc && autoIncField_ < 0) autoIncField_ = static_cast<int>(i);
    }
    recordSize_ = offset;
    for (const TStoreField& field : fields_) {
        // Pointers into fields_ stay valid because the vector is not resized after this point.
        if (!isFixedSize(field.type) && field.type != FieldType::SmallStr) referenceFields_.push_back(&field);
    }
    // The array form of make_unique zero-fills, giving the all-zero record read in place of
    // dropped entries.
    zeroRecord_ = std::make_unique<unsigned char[]>(bufferSize());
}

TStoreCursor::~TStoreCursor() {
    for (RecordEntry* entry : records_) drop(entry);
}

int TStoreCursor::fieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (win1251::compare(fields_[i].name, name, true) == 0) return static_cast<int>(i);
    }
    return -1;
}

// calloc gives zeroed fields; bufferSize is at least 1, so the call is never asked for zero bytes.
unsigned char* TStoreCursor::newBuffer() {
    void* buffer = std::calloc(bufferSize(), 1);
    if (buffer == nullptr) throw std::bad_alloc();
    return static_cast<unsigned char*>(buffer);
}

// Referenced values are cleared first, then the buffer goes back to the arena it came from or to
// free.
void TStoreCursor::releaseBuffer(unsigned char* buffer) {
    if (buffer == nullptr) return;
    for (const TStoreField* field : referenceFields_) record::clearValue(buffer, *field);
    if (loaded_.holds(buffer)) {
        loaded_.release(buffer, bufferSize());
    } else {
        std::free(buffer);
    }
}

void TStoreCursor::reserveLoaded(std::size_t count) {
    loaded_.reserve(count * bufferSize());
}

unsigned char* TStoreCursor::newLoadedBuffer() {
    return loaded_.allocate(bufferSize());
}

void TStoreCursor::keepImage(std::unique_ptr<std::string> image) {
    loaded_.keep(std::move(image));
}

std::size_t TStoreCursor::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const RecordEntry* e) { return e->isLive(); }));
}

bool TStoreCursor::contains(const RecordEntry* entry) const {
    return std::find(records_.begin(), records_.end(), entry) != records_.end();
}

// Records read from an image are Unchanged and do not bump revision_.
RecordEntry* TStoreCursor::appendLoaded(unsigned char* buffer) {
    RecordEntry& entry = storage_.emplace_back();
    entry.data = buffer;
    entry.state = RecordState::Unchanged;
    records_.push_back(&entry);
    return &entry;
}

// The counter is raised before use: on an empty table the first insert gets 1.
RecordEntry* TStoreCursor::appendInserted(unsigned char* buffer) {
    ++revision_;
    if (autoIncField_ >= 0) record::setInteger(buffer, fields_[autoIncField_], ++lastAutoInc_);
    RecordEntry* entry = appendLoaded(buffer);
    entry->state = RecordState::Inserted;
    return entry;
}

// The record gets a fresh copy and its old buffer is released; the old AutoInc value is copied
// over whatever values carried. Inserted and Deleted entries keep their state.
void TStoreCursor::update(RecordEntry* entry, const unsigned char* values) {
    unsigned char* copy = newBuffer();
    record::copyRecord(copy, values, fields_);
    if (autoIncField_ >= 0) {  // assignments to the AutoInc field are ignored
        const TStoreField& f = fields_[autoIncField_];
        record::setInteger(copy, f, record::integerAt(entry->data, f));
    }
    releaseBuffer(entry->data);
    entry->data = copy;
    if (entry->state == RecordState::Unchanged) entry->state = RecordState::Modified;
    ++revision_;
}

// State and revision change before `change` runs, so they are set even if it throws.
void TStoreCursor::modify(RecordEntry* entry, const std::function<void(unsigned char* values)>& change) {
    if (entry->state == RecordState::Unchanged) entry->state = RecordState::Modified;
    ++revision_;
    if (autoIncField_ < 0) {
        change(entry->data);
        return;
    }
    const TStoreField& f = fields_[autoIncField_];
    const std::int64_t kept = record::integerAt(entry->data, f);
    change(entry->data);
    record::setInteger(entry->data, f, kept);  // assignments to the AutoInc field are ignored
}

// Only the first call keeps a copy; later edits until commit or cancel leave it as it was.
void TStoreCursor::beginEdit(RecordEntry* entry) {
    if (entry->saved != nullptr) return;
    entry->saved = newBuffer();
    record::copyRecord(entry->saved, entry->data, fields_);
}

// The entry stays in records(); an inserted one never reached the file, so it is dropped at once,
// while others wait for commit.
void TStoreCursor::remove(RecordEntry* entry) {
    ++revision_;
    if (entry->state == RecordState::Inserted) {
        drop(entry);
    } else {
        entry->state = RecordState::Deleted;
    }
}

// Safe to call twice: a Dropped entry returns at once. The entry itself stays in storage_ and
// records_ so held pointers remain valid.
void TStoreCursor::drop(RecordEntry* entry) {
    if (entry->state == RecordState::Dropped) return;
    if (entry->userData != nullptr && onDestroyRecordData) onDestroyRecordData(entry->userData);
    entry->userData = nullptr;
    releaseBuffer(entry->data);
    releaseBuffer(entry->saved);
    entry->data = nullptr;
    entry->saved = nullptr;
    entry->state = RecordState::Dropped;
}

// Inserted entries are dropped; for the rest, a kept copy is restored and all become Unchanged,
// which also undoes a delete.
void TStoreCursor::cancelChanges() {
    ++revision_;
    for (RecordEntry* entry : records_) {
        switch (entry->state) {
            case RecordState::Inserted:
                drop(entry);
                continue;
            case RecordState::Dropped:
                continue;
            default:
                break;
        }
        if (entry->saved != nullptr) {
            // An Unchanged entry with a copy was not changed after beginEdit, so its current data
            // is kept and the copy discarded.
            if (entry->state != RecordState::Unchanged) std::swap(entry->data, entry->saved);
            releaseBuffer(entry->saved);
            entry->saved = nullptr;
        }
        entry->state = RecordState::Unchanged;
    }
}

// Deleted entries are dropped and kept copies released; revision_ is not bumped.
void TStoreCursor::commitChanges() {
    for (RecordEntry* entry : records_) {
        if (entry->state == RecordState::Dropped) continue;
        if (entry->state == RecordState::Deleted) {
            drop(entry);
            continue;
        }
        releaseBuffer(entry->saved);
        entry->saved = nullptr;
        entry->state = RecordState::Unchanged;
    }
}

// Entries are dropped before the arena is cleared, because loaded buffers live in it.
void TStoreCursor::empty() {
    ++revision_;
    for (RecordEntry* entry : records_) drop(entry);
    records_.clear();
    storage_.clear();
    loaded_.clear();
    lastAutoInc_ = 0;
}

// Rebuilt when the field or revision differs. Keys 5, 3, 5 at positions 0, 1, 2 sort to (3,1),
// (5,0), (5,2); dropped entries read as zero.
const std::vector<TStoreCursor::IntegerKey>& TStoreCursor::integerIndex(int field) const {
    IndexCache& cache = integerIndex_;
    if (cache.field == field && cache.revision == revision_) return cache.keys;
    cache.keys.clear();
    cache.keys.reserve(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
        cache.keys.push_back(
            {record::integerAt(recordData(records_[i]), fields_[field]), static_cast<std::uint32_t>(i)});
    }
    std::sort(cache.keys.begin(), cache.keys.end());
    cache.field = field;
    cache.revision = revision_;
    return cache.keys;
}

void TStoreCursor::sortRecords(const std::vector<int>& fieldIndexes, bool caseInsensitive) {
    ++revision_;
    // Dropped entries sort after all others and compare equal among themselves, so their data,
    // which is null, is never read.
    const auto before = [&](const RecordEntry* a, const RecordEntry* b) {
        if (a->state == RecordState::Dropped || b->state == RecordState::Dropped) {
            return a->state != RecordState::Dropped && b->state == RecordState::Dropped;
        }
        for (int index : fieldIndexes) {
            const int r = record::compare(a->data, b->data, fields_[index], caseInsensitive);
            if (r != 0) return r < 0;
        }
        return false;
    };
    // Records saved in their order are mostly still in it: one pass tells.
    if (!std::is_sorted(records_.begin(), records_.end(), before))
        std::stable_sort(records_.begin(), records_.end(), before);
}

// The counter becomes the AutoInc value of the last entry that is not dropped after sorting, so
// deleted records count; with none it is 0.
void TStoreCursor::restoreAutoIncOrder() {
    if (autoIncField_ < 0) return;
    sortRecords({autoIncField_}, false);
    lastAutoInc_ = 0;
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if ((*it)->state != RecordState::Dropped) {
            lastAutoInc_ = record::integerAt((*it)->data, fields_[autoIncField_]);
            break;
        }
    }
}

}  // namespace torvix::storage
