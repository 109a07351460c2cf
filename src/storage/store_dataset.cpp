/*
 * Presents one table's records through a cursor that may be shared, as a filtered and ordered view
 * with a current row, calculated fields, editing, searching and text export. open() builds the
 * Field objects, stored columns first and then calculated ones, and fills view_, a vector of
 * record entries that passed the master range, the filter and the filter handler, sorted by the
 * index fields. Each move of the current row recalculates calculated fields, fires AfterScroll and
 * rebuilds the views of detail datasets. Edits go into a buffer taken from the cursor, and post()
 * writes that buffer back. The cursor's revision counter tells whether the cached order facts
 * about the view still hold, and binary search is used only while they do. Field properties are
 * kept by name across close and reopen.
 */
#include "storage/store_dataset.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "storage/date_time.h"
#include "storage/field_names.h"
#include "storage/file_io.h"
#include "storage/record_order.h"
#include "storage/record_values.h"
#include "storage/store_database.h"
#include "storage/store_error.h"
#include "storage/unique_code.h"
#include "storage/value_text.h"
#include "storage/win1251_case.h"

namespace torvix::storage {
namespace {

// setNotes cuts longer notes to this many bytes.
constexpr std::size_t kMaxNotesLength = 32767;

// Restores a member's value when a scope ends, exception or not.
template <typename T>
class Restore {
public:
    // The target's value is copied at construction and moved back by the destructor, so any
    // assignment to the target in between is undone, even when an exception ends the scope. The
    // target must outlive this object.
    explicit Restore(T& target) : target_(target), saved_(target) {}
    ~Restore() { target_ = std::move(saved_); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& target_;
    T saved_;
};

}  // namespace

TStoreDataset::TStoreDataset() = default;

TStoreDataset::~TStoreDataset() {
    // A derived class closes itself; here only the links are undone.
    for (TStoreDataset* detail : details_) detail->master_ = nullptr;
    if (master_ != nullptr) {
        // This dataset is taken out of its master's details_, so the master's notifyDetails no
        // longer reaches a destroyed object.
        auto& siblings = master_->details_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (database_ != nullptr) database_->unregisterDataset(this);
}

// --- Lifecycle -----------------------------------------------------------

void TStoreDataset::open() {
    // Opening an already open dataset does nothing.
    if (active()) return;
    cursor_ = openCursor();
    // The callback captures this, so close() clears it when no other holder shares the cursor.
    cursor_->onDestroyRecordData = [this](void* data) {
        if (OnDestroyRecordData) OnDestroyRecordData(*this, data);
    };
    // Fields come first because rebuildView validates names through them and calculateFields needs
    // calcValues_, which buildFields sizes.
    buildFields();
    // The state is Browse before the view is built, because rebuildView calculates fields only in
    // Browse.
    state_ = DatasetState::Browse;
    try {
        rebuildView();
    } catch (...) {
        // A failed view build, for example an index naming an unknown field, undoes the partial
        // open before the exception goes on.
        close();
        throw;
    }
    // first() sets row 0 and fires AfterScroll, which is why it comes before AfterOpen.
    first();
    if (AfterOpen) AfterOpen(*this);
}

void TStoreDataset::close() {
    if (!active()) return;
    // BeforeClose runs before anything is released, so the handler can still read the fields.
    if (BeforeClose) BeforeClose(*this);
    beforeCursorReleased();
    // A pending edit or insert is dropped, not posted.
    discardEditBuffer();
    // Each field's properties are stored under its name, matched without regard to case. An
    // existing entry is overwritten, so buildFields gives them back at the next open.
    for (const auto& field : fields_) {
        auto it = std::find_if(savedProperties_.begin(), savedProperties_.end(),
                               [&](const auto& p) { return win1251::equalNoCase(p.first, field->name()); });
        if (it == savedProperties_.end()) {
            savedProperties_.emplace_back(field->name(), field->properties());
        } else {
            it->second = field->properties();
        }
    }
    fields_.clear();
    calcValues_.clear();
    view_.clear();
    orderRanks_ = {};
    // The callback is cleared only when this dataset holds the last reference to the cursor.
    if (cursor_.use_count() == 1) cursor_->onDestroyRecordData = nullptr;
    cursor_.reset();
    state_ = DatasetState::Inactive;
    current_ = -1;
    eof_ = bof_ = true;
    sorted_ = false;
    changeCount_ = 0;
    // Details rebuild against an inactive master, so masterRange gives them no range.
    notifyDetails();
}

void TStoreDataset::setDatabase(TStoreDatabase* database) {
    // Setting the same database again is a no-op, which avoids registering twice.
    if (database_ == database) return;
    if (database_ != nullptr) database_->unregisterDataset(this);
    database_ = database;
    if (database_ != nullptr) database_->registerDataset(this);
}

void TStoreDataset::detachDatabase() {
    // Unlike setDatabase(nullptr), this does not call unregisterDataset.
    database_ = nullptr;
}

void TStoreDataset::requireActive() const {
    if (!active()) throw StoreError("Cannot do this operation on closed dataset");
}

const TStoreCursor& TStoreDataset::cursor() const {
    requireActive();
    return *cursor_;
}

TStoreCursor& TStoreDataset::mutableCursor() {
    requireActive();
    return *cursor_;
}

// --- Fields --------------------------------------------------------------

void TStoreDataset::buildFields() {
    fields_.clear();
    const auto& storeFields = cursor_->fields();
    for (std::size_t i = 0; i < storeFields.size(); ++i) {
        const TStoreField& f = storeFields[i];
        // Only text kinds carry a size. Every other type gets 0.
        const int size = isTextKind(f.type) ? f.declaredLength : 0;
        // Stored fields take their cursor index as storeIndex and -1 as calcIndex.
        fields_.push_back(
            std::make_unique<Field>(*this, f.name, dataTypeOf(f.type), size, static_cast<int>(i), -1));
    }
    for (std::size_t i = 0; i < calcDefs_.size(); ++i) {
        const CalcFieldDef& def = calcDefs_[i];
        // Calculated fields follow the stored ones. They take -1 as storeIndex and their
        // definition's index as calcIndex into calcValues_.
        fields_.push_back(
            std::make_unique<Field>(*this, def.name, def.dataType, def.size, -1, static_cast<int>(i)));
    }
    // There is one null Value per calculated field until calculateFields runs.
    calcValues_.assign(calcDefs_.size(), Value{});
    for (const auto& field : fields_) {
        auto it = std::find_if(savedProperties_.begin(), savedProperties_.end(),
                               [&](const auto& p) { return win1251::equalNoCase(p.first, field->name()); });
        // Properties saved at close, or set through fieldProperties while closed, are copied onto
        // the matching field.
        if (it != savedProperties_.end()) field->properties() = it->second;
    }
}

Field* TStoreDataset::findField(std::string_view fieldName) const {
    for (const auto& field : fields_) {
        // The match ignores case (win1251 rules), and the first match wins.
        if (win1251::equalNoCase(field->name(), fieldName)) return field.get();
    }
    return nullptr;
}

Field& TStoreDataset::fieldByName(std::string_view fieldName) const {
    Field* field = findField(fieldName);
    if (field == nullptr) throw StoreError("Field " + std::string(fieldName) + " is not found");
    return *field;
}

void TStoreDataset::addCalculatedField(CalcFieldDef definition) {
    // Only allowed while closed, because fields_ and calcValues_ are sized at open.
    if (active()) throw StoreError("Cannot perform this operation on an open dataset");
    calcDefs_.push_back(std::move(definition));
}

FieldProperties& TStoreDataset::fieldProperties(std::string_view fieldName) {
    // While open, the live field's properties are returned, and an unknown name throws.
    if (active()) return fieldByName(fieldName).properties();
    auto it = std::find_if(savedProperties_.begin(), savedProperties_.end(),
                           [&](const auto& p) { return win1251::equalNoCase(p.first, fieldName); });
    if (it != savedProperties_.end()) return it->second;
    // While closed, an entry is created, so settings made before open reach the field in
    // buildFields.
    return savedProperties_.emplace_back(std::string(fieldName), FieldProperties{}).second;
}

// Turns a list of names into cursor field indexes, in the order given. Example: for the names A,
// Memo and B, where Memo is a BLOB and forKeys is false, the result holds the indexes of A and B.
std::vector<int> TStoreDataset::fieldList(std::string_view names, bool forKeys) const {
    std::vector<int> indexes;
    for (std::string_view fieldName : splitFieldNames(names)) {
        const int index = cursor_->fieldIndex(fieldName);
        if (index < 0) {
            // A calculated field exists in fields_ but not in the cursor, and for keys it gets its
            // own message.
            if (forKeys && findField(fieldName) != nullptr) {
                throw StoreError("There are calc or BLOB fields in list of key fields");
            }
            throw StoreError("Field " + std::string(fieldName) + " is not found");
        }
        if (isBlobKind(cursor_->fields()[index].type)) {
            if (forKeys) throw StoreError("There are calc or BLOB fields in list of key fields");
            // BLOBs are skipped silently when the list is not for keys.
            continue;
        }
        indexes.push_back(index);
    }
    return indexes;
}

const unsigned char* TStoreDataset::activeRecord() const {
    requireActive();
    // The source is chosen in order of priority: the row override set by readRow or the filter
    // handler, then the edit buffer, then the current view entry, and last the cursor's zero
    // record when there is no row or no data.
    if (rowOverride_ != nullptr) return rowOverride_;
    if (editBuffer_ != nullptr) return editBuffer_;  // editing, or calculating while editing
    if (current_ >= 0 && current_ < static_cast<int>(view_.size()) && view_[current_]->data != nullptr) {
        return view_[current_]->data;
    }
    return cursor_->zeroRecord();
}

unsigned char* TStoreDataset::writableRecord(const Field& field) {
    requireActive();
    // This check comes first, so a write from inside OnCalcFields gets its own message.
    if (state_ == DatasetState::CalcFields) throw StoreError("Cannot edit CalcFields");
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) {
        throw StoreError("Table is not in edit or insert mode");
    }
    if (field.properties().readOnly) {
        throw StoreError("Field '" + field.displayLabel() + "' is read only!");
    }
    // Stored fields are written straight into the edit buffer, which is only valid in Edit or
    // Insert.
    return editBuffer_;
}

void TStoreDataset::setCalcValue(const Field& field, const Value& value) {
    // CalcFields is allowed here, unlike writableRecord, because OnCalcFields sets these values.
    if (state_ != DatasetState::CalcFields && state_ != DatasetState::Edit &&
        state_ != DatasetState::Insert) {
        throw StoreError("Table is not in edit or insert mode");
    }
    Value stored;
    // A null value stays an empty Value.
    if (!isNullValue(value)) {
        switch (field.dataType()) {
            case DataType::String:
            case DataType::Memo:
            case DataType::FmtMemo: {
                std::string text = toText(value);
                // Only String is cut to the field size: with size 5, "abcdefg" is stored as
                // "abcde". Memo text is kept whole.
                if (field.dataType() == DataType::String && field.size() > 0 &&
                    text.size() > static_cast<std::size_t>(field.size())) {
                    text.resize(static_cast<std::size_t>(field.size()));
                }
                stored = std::move(text);
                break;
            }
            case DataType::Boolean:
                stored = toBoolean(value);
                break;
            case DataType::Float:
            case DataType::Currency:
            case DataType::Date:
            case DataType::Time:
            case DataType::DateTime:
                // Dates and times are held as floating-point numbers, like Float and Currency.
                stored = toFloat(value);
                break;
            case DataType::Blob:
            case DataType::Graphic:
            case DataType::Unknown:
                stored = toText(value);
                break;
            default:
                // All remaining types are held as integers.
                stored = toInteger(value);
                break;
        }
    }
    calcValues_[field.calcIndex()] = std::move(stored);
}

void TStoreDataset::fieldChanged(const Field&) {
    // Calculated values follow every field change only when autoCalcFields is set.
    if (autoCalcFields) calculateFields();
}

const Value& TStoreDataset::calcValue(int calcIndex) {
    // The flag is set by handlerAccepts, so calculation during filtering happens only when the
    // handler reads a calculated field. It is cleared first, so reading another calculated field
    // inside OnCalcFields does not calculate again.
    if (calcPending_) {
        calcPending_ = false;
        calculateFields();
    }
    return calcValues_[calcIndex];
}

void TStoreDataset::calculateFields() {
    if (calcValues_.empty()) return;
    // Every value is reset to null first, so a value the handler does not set reads as null.
    // Without a handler, all stay null.
    std::fill(calcValues_.begin(), calcValues_.end(), Value{});
    if (!OnCalcFields) return;
    // The previous state comes back even if OnCalcFields throws.
    Restore<DatasetState> restoreState(state_);
    state_ = DatasetState::CalcFields;
    OnCalcFields(*this);
}

// --- Navigation ----------------------------------------------------------

void TStoreDataset::setCurrent(int index) {
    // The index is clamped to the view. With 3 rows, 5 becomes 2 and -1 becomes 0, and an empty
    // view gives -1. scrolled() fires even when the row does not change.
    current_ = view_.empty() ? -1 : std::clamp(index, 0, static_cast<int>(view_.size()) - 1);
    scrolled();
}

void TStoreDataset::scrolled() {
    // Calculated fields are refreshed before AfterScroll, so the handler sees the new row's
    // values. Details then follow the new master row.
    calculateFields();
    if (AfterScroll) AfterScroll(*this);
    notifyDetails();
}

void TStoreDataset::first() {
    requireActive();
    // A pending edit or insert is posted before moving. If posting throws, the position stays.
    postPending();
    setCurrent(0);
    bof_ = true;
    // bof is always set, while eof is set only when the view is empty.
    eof_ = view_.empty();
}

void TStoreDataset::last() {
    requireActive();
    postPending();
    setCurrent(static_cast<int>(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

void TStoreDataset::next() {
    requireActive();
    postPending();
    // On the last row nothing moves and scrolled() does not fire. Only eof is set.
    if (current_ + 1 < static_cast<int>(view_.size())) {
        setCurrent(current_ + 1);
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void TStoreDataset::prior() {
    requireActive();
    postPending();
    // On the first row nothing moves and only bof is set.
    if (current_ > 0) {
        setCurrent(current_ - 1);
        eof_ = false;
        bof_ = false;
    } else {
        bof_ = true;
    }
}

int TStoreDataset::recordCount() const {
    requireActive();
    return static_cast<int>(view_.size());
}

int TStoreDataset::recNo() const {
    // The number is 1-based, and 0 means no current row.
    return current_ + 1;
}

void TStoreDataset::setRecNo(int recNo) {
    requireActive();
    postPending();
    // Out-of-range numbers are clamped. With 3 rows, setRecNo(10) lands on row 3, with eof true
    // and bof false.
    setCurrent(recNo - 1);
    bof_ = current_ <= 0;
    eof_ = current_ < 0 || current_ == static_cast<int>(view_.size()) - 1;
}

Bookmark TStoreDataset::bookmark() const {
    // A bookmark is the entry pointer, valid only while that entry stays in the view.
    return current_ >= 0 && current_ < static_cast<int>(view_.size()) ? view_[current_] : nullptr;
}

bool TStoreDataset::gotoBookmark(Bookmark bookmark) {
    requireActive();
    const int index = positionOf(bookmark);
    // An entry no longer in the view returns false before any pending edit is posted.
    if (index < 0) return false;
    postPending();
    setCurrent(index);
    bof_ = eof_ = false;
    return true;
}

int TStoreDataset::positionOf(const RecordEntry* entry) const {
    if (entry == nullptr) return -1;
    // The search is linear over the view.
    const auto it = std::find(view_.begin(), view_.end(), entry);
    return it == view_.end() ? -1 : static_cast<int>(it - view_.begin());
}

void TStoreDataset::readRow(int index, const std::function<void()>& reader) {
    requireActive();
    if (index < 0 || index >= static_cast<int>(view_.size())) {
        throw StoreError("Number of records is equal to 0");
    }
    // These restores put the current row and its calculated values back after the reader, even on
    // a throw, so current_ never moves.
    Restore<const unsigned char*> restoreRow(rowOverride_);
    Restore<std::vector<Value>> restoreCalc(calcValues_);
    // Fields read inside the reader show this row through the override.
    rowOverride_ = cursor_->recordData(view_[index]);
    calculateFields();
    reader();
}

void TStoreDataset::readStoredRecords(const std::function<void()>& reader) {
    requireActive();
    Restore<const unsigned char*> restoreRow(rowOverride_);
    Restore<std::vector<Value>> restoreCalc(calcValues_);
    // Walks every live record in cursor order, ignoring the filter, the master range and the sort
    // order.
    for (const RecordEntry* entry : cursor_->records()) {
        if (!entry->isLive()) continue;
        rowOverride_ = cursor_->recordData(entry);
        calculateFields();
        reader();
    }
}

// --- Editing -------------------------------------------------------------

void TStoreDataset::countChange(bool notify) {
    const bool first = changeCount_ == 0;
    ++changeCount_;
    // OnNeedToSaveChange fires only on the first change after a save or cancel. setNotes passes
    // false and counts without notifying.
    if (first && notify && OnNeedToSaveChange) OnNeedToSaveChange(*this);
}

void TStoreDataset::discardEditBuffer() {
    if (editBuffer_ != nullptr) cursor_->releaseBuffer(editBuffer_);
    editBuffer_ = nullptr;
    editEntry_ = nullptr;
    // Browse is restored only from Edit or Insert. Other states are left alone.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) state_ = DatasetState::Browse;
}

void TStoreDataset::postPending() {
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) post();
}

void TStoreDataset::initNewRecord(unsigned char* buffer) {
    const auto& storeFields = cursor_->fields();
    for (const auto& field : fields_) {
        if (field->isCalculated()) continue;
        const TStoreField& f = storeFields[field->storeIndex()];
        // A default set in the field properties takes precedence over the cursor's own field
        // default.
        const std::string& text = field->properties().defaultExpression.empty()
                                      ? f.defaultValue
                                      : field->properties().defaultExpression;
        if (text.empty()) continue;
        // The keywords are matched without regard to case.
        const std::string upper = win1251::upper(text);
        const CivilDateTime now = localNow();
        const std::int32_t today = dayNumberFromCivil(now.year, now.month, now.day);
        // This is milliseconds since midnight. For 10:30:15.250, ((10*60+30)*60+15)*1000+250 =
        // 37815250.
        const std::int32_t nowMs = ((now.hour * 60 + now.minute) * 60 + now.second) * 1000 + now.millisecond;
        if (upper == "TODAY" && f.type == FieldType::Date) {
            record::setInteger(buffer, f, today);
        } else if (upper == "NOW" && f.type == FieldType::DateTime) {
            // A date-time is stored as the day number times the milliseconds per day, plus the
            // time of day in milliseconds.
            record::setFloat(buffer, f, static_cast<double>(today) * kMillisecondsPerDay + nowMs);
        } else if (upper == "NOW" && f.type == FieldType::Time) {
            record::setInteger(buffer, f, nowMs);
        } else if (upper == "UNICOD" && isTextKind(f.type)) {
            record::setBytes(buffer, f, nextUniqueCode(now));
        } else {
            // Any other default text, including a keyword on a field of another type, is assigned
            // as text.
            record::assignText(buffer, f, text);
        }
    }
    ScratchRecord key;
    std::vector<int> rangeFields;
    // In a master-detail link, the range fields are filled from the master's current row, so the
    // new record falls inside the detail's range.
    if (masterRange(key, rangeFields) == Range::Key) {
        for (int index : rangeFields) record::copyValue(buffer, key.get(), storeFields[index]);
    }
}

void TStoreDataset::append() {
    requireActive();
    if (readOnly) throw StoreError("You have read only access, you can not add records!");
    postPending();
    unsigned char* buffer = cursor_->newBuffer();
    try {
        initNewRecord(buffer);
    } catch (...) {
        // The buffer goes back to the cursor if a default fails, so it does not leak.
        cursor_->releaseBuffer(buffer);
        throw;
    }
    editBuffer_ = buffer;
    // A null editEntry_ marks an insert, which post() tells apart from an edit by the state.
    editEntry_ = nullptr;
    state_ = DatasetState::Insert;
    // The change is counted when the insert starts, not when it is posted.
    countChange(true);
    calculateFields();
    if (OnNewRecord) OnNewRecord(*this);
}

void TStoreDataset::edit() {
    requireActive();
    if (readOnly) throw StoreError("Read-only record cannot be changed");
    // Calling edit() again while editing or inserting does nothing.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) return;
    if (view_.empty()) throw StoreError("Number of records is equal to 0");
    RecordEntry* entry = view_[current_];
    // For a record that is no longer live, the call returns without entering Edit.
    if (!entry->isLive()) return;  // deleted meanwhile: editing is abandoned
    cursor_->beginEdit(entry);
    // The copy, not the stored record, takes the changes until post.
    editBuffer_ = cursor_->newBuffer();
    record::copyRecord(editBuffer_, entry->data, cursor_->fields());
    editEntry_ = entry;
    state_ = DatasetState::Edit;
    countChange(true);
}

bool TStoreDataset::keyViolated(const unsigned char* values, const RecordEntry* self) const {
    // Only the fields in uniqueFieldNames are checked, with BLOBs skipped. With no usable field
    // there is never a violation.
    if (!checkKeyViolation || uniqueFieldNames.empty()) return false;
    const std::vector<int> keys = fieldList(uniqueFieldNames, false);
    if (keys.empty()) return false;
    // Every live record in the cursor is scanned, including records outside the filtered view.
    // self is excluded, so an updated record does not clash with itself. Inserts pass nullptr.
    return std::any_of(cursor_->records().begin(), cursor_->records().end(), [&](const RecordEntry* entry) {
        return entry != self && entry->isLive() && equalOn(keys, entry->data, values);
    });
}

void TStoreDataset::post() {
    requireActive();
    if (state_ == DatasetState::Insert) {
        // BeforePost runs before the key check, so the handler can still change the values.
        if (BeforePost) BeforePost(*this);
        if (keyViolated(editBuffer_, nullptr)) throw StoreError("Error saving new record: Key violation");
        // The revision is read before the change, so checkOrderAround can tell whether the order
        // was known just before this post.
        const std::uint64_t revisionBefore = cursor_->revision();
        RecordEntry* entry = cursor_->appendInserted(editBuffer_);
        // Cleared here, so a later discardEditBuffer does not release the buffer handed to
        // appendInserted.
        editBuffer_ = nullptr;
        state_ = DatasetState::Browse;
        std::size_t position = view_.size();
        // A new record goes to the end of the view, unless the options ask for sorted insertion
        // and the view is known to be in order.
        if ((sortOptions_ & vsoInsertInOrder) != 0 && sorted_ && viewInOrder()) {
            position = viewOrder().lowerBound(view_, entry->data, -1);
        }
        view_.insert(view_.begin() + static_cast<std::ptrdiff_t>(position), entry);
        // Only the neighbours of the new row are compared to keep the order flag.
        checkOrderAround(static_cast<int>(position), revisionBefore);
        setCurrent(static_cast<int>(position));
        eof_ = bof_ = false;
        if (AfterPost) AfterPost(*this);
        return;
    }
    if (state_ != DatasetState::Edit) return;
    if (BeforePost) BeforePost(*this);
    RecordEntry* entry = editEntry_;
    // The record must still be the one edit() started on and still held by the cursor.
    if (entry == nullptr || entry->state == RecordState::Dropped || !cursor_->contains(entry)) {
        throw StoreError("Error saving record: Record is not found");
    }
    if (entry->state == RecordState::Deleted)
        throw StoreError("Error saving record: Record has been deleted");
    if (keyViolated(editBuffer_, entry)) throw StoreError("Error saving record: Key violation");
    const std::uint64_t revisionBefore = cursor_->revision();
    cursor_->update(entry, editBuffer_);
    // The position is -1 when the record has left the view. The entry itself is not moved, and
    // only the order flag is updated.
    const int position = positionOf(entry);
    if (position >= 0) checkOrderAround(position, revisionBefore);
    discardEditBuffer();
    // Calculated values are recomputed from the stored record once the edit buffer is gone.
    calculateFields();
    // Details rebuild because the master's key values may have changed.
    notifyDetails();
    if (AfterPost) AfterPost(*this);
}

void TStoreDataset::cancel() {
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    discardEditBuffer();
    // Calculated values had been computed from the dropped buffer.
    calculateFields();
}

void TStoreDataset::deleteRecord() {
    requireActive();
    if (readOnly) throw StoreError("Read-only record cannot be deleted");
    if (state_ == DatasetState::Insert) {
        // Deleting during an insert only drops the unsaved new record.
        cancel();
        return;
    }
    // A pending edit is dropped, not posted, before the delete.
    cancel();
    if (view_.empty()) throw StoreError("Number of records is equal to 0");
    RecordEntry* entry = view_[current_];
    if (entry->state == RecordState::Dropped || !cursor_->contains(entry)) {
        throw StoreError("Error deleting record: Record is not found");
    }
    if (entry->state == RecordState::Deleted)
        throw StoreError("Error deleting record: Record has been deleted");
    if (BeforeDelete) BeforeDelete(*this);
    const bool orderKnown = inOrderRevision_ == cursor_->revision();
    cursor_->remove(entry);
    // Taking a record out keeps the rest in order. So an order known at the old revision is
    // recorded for the new one.
    if (orderKnown) inOrderRevision_ = cursor_->revision();  // taking a record out keeps the order
    view_.erase(view_.begin() + current_);
    countChange(true);
    // Clamping keeps a valid row. Deleting row 3 of 3 leaves current_ on the new last row, index
    // 1.
    setCurrent(current_);
    eof_ = view_.empty() || current_ == static_cast<int>(view_.size()) - 1;
    if (AfterDelete) AfterDelete(*this);
}

void TStoreDataset::SetFields(std::string_view fieldNames, const std::vector<Value>& values) {
    requireActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) {
        throw StoreError("Table is not in edit or insert mode");
    }
    const auto names = splitFieldNames(fieldNames);
    // Names and values pair up by position, and extras on either side are ignored. Three names
    // with two values set only the first two fields.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
        fieldByName(names[i]).setValue(values[i]);
    }
}

void TStoreDataset::CancelChanges() {
    requireActive();
    discardEditBuffer();
    cursor_->cancelChanges();
    changeCount_ = 0;
    rebuildView();
    // Listeners are told even though the count is already back to 0.
    if (OnNeedToSaveChange) OnNeedToSaveChange(*this);
}

void TStoreDataset::CommitChanges() {
    requireActive();
    // A pending edit is posted before the commit, unlike CancelChanges, which drops it.
    postPending();
    cursor_->commitChanges();
    changeCount_ = 0;
    rebuildView();
    if (OnNeedToSaveChange) OnNeedToSaveChange(*this);
}

void TStoreDataset::EmptyTable() {
    requireActive();
    discardEditBuffer();
    // The view is cleared before the cursor is emptied, so rebuildView keeps no bookmark into the
    // emptied records.
    view_.clear();
    cursor_->empty();
    countChange(true);
    rebuildView();
}

const std::string& TStoreDataset::notes() const {
    return cursor().notes;
}

void TStoreDataset::setNotes(std::string notes) {
    requireActive();
    if (notes.size() > kMaxNotesLength) notes.resize(kMaxNotesLength);
    cursor_->notes = std::move(notes);
    // The change is counted without firing OnNeedToSaveChange.
    countChange(false);
}

// --- View ----------------------------------------------------------------

void TStoreDataset::setFilter(std::string text) {
    // A text that does not parse throws here and leaves the previous filter in force.
    std::unique_ptr<RecordFilter> compiled = compileFilter(text, filterCaseInsensitive_);
    filterText_ = std::move(text);
    filter_ = std::move(compiled);
    // While filtering is off, the text is stored for later and the view is left as it is.
    if (active() && filtered_) rebuildView();
}

void TStoreDataset::setFilterKeys(std::string fieldName, std::vector<std::int64_t> keys) {
    // Keys are sorted and deduplicated because positionsOfFilterKeys walks the integer index once,
    // forwards. For example, 5, 2, 5 become 2, 5. The view is not rebuilt until the next rebuild.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    filterKeyField_ = std::move(fieldName);
    filterKeys_ = std::move(keys);
}

void TStoreDataset::clearFilterKeys() {
    filterKeyField_.clear();
    filterKeys_.reset();
}

void TStoreDataset::setFilterCaseInsensitive(bool caseInsensitive) {
    filterCaseInsensitive_ = caseInsensitive;
    // The filter is compiled again with the new case rule.
    filter_ = compileFilter(filterText_, caseInsensitive);
    if (active() && filtered_) rebuildView();
}

void TStoreDataset::setFiltered(bool filtered) {
    filtered_ = filtered;
    if (!active()) return;
    // A pending edit is posted before the view changes, and the row then goes back to the first
    // record.
    postPending();
    rebuildView();
    first();
}

void TStoreDataset::setIndexFieldNames(std::string names) {
    // Names are checked before they are stored, so a bad list keeps the old order. While closed,
    // the check happens at open.
    if (active()) fieldList(names, true);  // rejects unknown, calculated and BLOB fields
    indexFieldNames_ = std::move(names);
    if (active()) rebuildView();
}

void TStoreDataset::setSortOptions(unsigned options) {
    sortOptions_ = options;
    if (active()) rebuildView();
}

void TStoreDataset::setMasterSource(TStoreDataset* master) {
    // The master chain is walked upwards. If A is B's master, setting A's master to B throws
    // because B's chain reaches A.
    for (TStoreDataset* m = master; m != nullptr; m = m->master_) {
        if (m == this) throw StoreError("Circular data link");
    }
    if (master_ != nullptr) {
        auto& siblings = master_->details_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    master_ = master;
    if (master_ != nullptr) master_->details_.push_back(this);
    if (active()) rebuildView();
}

void TStoreDataset::setMasterFields(std::string names) {
    masterFields_ = std::move(names);
    if (active()) rebuildView();
}

void TStoreDataset::setRangeFieldNames(std::string names) {
    if (active()) fieldList(names, true);
    rangeFieldNames_ = std::move(names);
    if (active()) rebuildView();
}

void TStoreDataset::notifyDetails() {
    for (TStoreDataset* detail : details_) {
        // Each detail's rebuildView calls its own notifyDetails, so the change cascades down the
        // whole chain.
        if (detail->active()) detail->rebuildView();
    }
}

TStoreDataset::ScratchRecord TStoreDataset::scratchRecord() const {
    const TStoreCursor* cursor = cursor_.get();
    // The buffer is released back to the same cursor when the ScratchRecord ends, so the cursor
    // must outlive it.
    return ScratchRecord(cursor_->newBuffer(), [cursor](unsigned char* buffer) {
        const_cast<TStoreCursor*>(cursor)->releaseBuffer(buffer);
    });
}

TStoreDataset::Range TStoreDataset::masterRange(ScratchRecord& key, std::vector<int>& rangeFields) const {
    // None means no restriction.
    if (master_ == nullptr || !master_->active() || rangeFieldNames_.empty() || masterFields_.empty()) {
        return Range::None;
    }
    // The range fields are checked even when the master is empty.
    rangeFields = fieldList(rangeFieldNames_, true);
    // An empty master gives an empty detail view, not an unrestricted one.
    if (master_->isEmpty()) return Range::Empty;
    const auto masterNames = splitFieldNames(masterFields_);
    // Range and master fields pair by position, and extras are dropped. With range A, B, C and
    // master X, Y, only A and B are compared.
    rangeFields.resize(std::min(rangeFields.size(), masterNames.size()));
    key = scratchRecord();
    for (std::size_t i = 0; i < rangeFields.size(); ++i) {
        // The key record holds the master's values converted to the detail's field types.
        record::assign(key.get(), cursor_->fields()[rangeFields[i]],
                       master_->fieldByName(masterNames[i]).value());
    }
    return Range::Key;
}

// The new view is built aside and takes the old one's place only when all of
// it succeeded: a filter naming a missing field leaves the view as it was.
void TStoreDataset::rebuildView() {
    requireActive();
    // The current record is kept, so it stays current if it is still in the new view.
    const RecordEntry* keep = bookmark();
    std::vector<int> sortFields = fieldList(indexFieldNames_, true);
    // Every step that can throw runs before any member changes.
    const std::vector<std::uint32_t> taken = takenPositions();

    indexFields_ = std::move(sortFields);
    sorted_ = !indexFields_.empty();
    std::vector<RecordEntry*> view = viewInIndexOrder(taken);
    view_.swap(view);
    // A freshly sorted view is in order, and that fact is tied to the current revision.
    inOrder_ = sorted_;
    inOrderRevision_ = cursor_->revision();

    const int keptAt = positionOf(keep);
    // When the kept record is gone, the first row becomes current.
    current_ = keptAt >= 0 ? keptAt : (view_.empty() ? -1 : 0);
    bof_ = current_ <= 0;
    eof_ = view_.empty();
    // In Edit or Insert, the calculated values stay as computed from the edit buffer.
    if (state_ == DatasetState::Browse) calculateFields();
    notifyDetails();
}

// One pass takes each record through the master range, the filter and the
// filter handler in turn.
std::vector<std::uint32_t> TStoreDataset::takenPositions() {
    ScratchRecord key;
    std::vector<int> rangeFields;
    const Range range = masterRange(key, rangeFields);
    // The filter, the handler and the key list count only while filtering is on. The master range
    // always applies.
    const bool useFilter = filtered_ && filter_ != nullptr;
    const bool useHandler = filtered_ && static_cast<bool>(OnFilterRecord);
    const bool useKeys = filtered_ && filterKeys_.has_value();
    // The filter is prepared once against the cursor before the pass.
    if (useFilter) filter_->prepare(*cursor_);

    std::vector<std::uint32_t> taken;
    if (range == Range::Empty) return taken;
    // The filter handler reads the record through the row override; its
    // calculated fields are worked out only when it reads one.
    Restore<const unsigned char*> restoreRow(rowOverride_);
    Restore<std::vector<Value>> restoreCalc(calcValues_);
    Restore<bool> restorePending(calcPending_);
    const auto& records = cursor_->records();
    // With filter keys, only the records holding those keys are visited. Otherwise every position
    // is.
    for (const std::uint32_t position : useKeys ? positionsOfFilterKeys() : everyPosition()) {
        const RecordEntry* entry = records[position];
        if (!entry->isLive()) continue;
        if (range == Range::Key && !equalOn(rangeFields, entry->data, key.get())) continue;
        if (useFilter && !filter_->accepts(entry->data)) continue;
        if (useHandler && !handlerAccepts(entry->data)) continue;
        taken.push_back(position);
    }
    return taken;
}

bool TStoreDataset::handlerAccepts(const unsigned char* data) {
    // The handler reads this record through activeRecord. Calculated values are worked out only if
    // it reads one, through calcValue.
    rowOverride_ = data;
    calcPending_ = !calcValues_.empty();
    return OnFilterRecord(*this);
}

bool TStoreDataset::equalOn(const std::vector<int>& fields, const unsigned char* left,
                            const unsigned char* right) const {
    const auto& storeFields = cursor_->fields();
    // With an empty field list, all_of makes any two records equal.
    return std::all_of(fields.begin(), fields.end(), [&](int index) {
        return record::compare(left, right, storeFields[index], false) == 0;
    });
}

std::vector<std::uint32_t> TStoreDataset::everyPosition() const {
    std::vector<std::uint32_t> positions(cursor_->records().size());
    // The result is 0, 1, …, n-1, dead records included. They are skipped by the caller.
    std::iota(positions.begin(), positions.end(), 0U);
    return positions;
}

// The positions of the records holding one of the filter keys, in record
// order, so that the view they make is the one a pass over every record
// would make.
std::vector<std::uint32_t> TStoreDataset::positionsOfFilterKeys() const {
    // Only the first field named is used.
    const int field = fieldList(filterKeyField_, true).front();
    if (!isWholeNumber(cursor_->fields()[field].type))
        throw StoreError("Field " + filterKeyField_ + " is not a whole number");
    // The index must be sorted by key for lower_bound to work.
    const std::vector<TStoreCursor::IntegerKey>& index = cursor_->integerIndex(field);
    std::vector<std::uint32_t> positions;
    auto from = index.begin();
    for (const std::int64_t key : *filterKeys_) {
        // Each search starts where the previous one ended, because the keys ascend. With keys 2, 5
        // and index keys 1, 2, 2, 5, 7, the positions of both 2s and of the 5 are collected.
        from = std::lower_bound(
            from, index.end(), key,
            [](const TStoreCursor::IntegerKey& entry, std::int64_t k) { return entry.key < k; });
        for (; from != index.end() && from->key == key; ++from) positions.push_back(from->position);
    }
    // The positions go back into record order, as the comment above requires.
    std::sort(positions.begin(), positions.end());
    return positions;
}

// The records at these positions, in record order, as a view in the index
// order, equal records in record order. Once the whole record list has been
// ranked in the index order, any view of it is put in order by those ranks
// instead of by comparing its records again; the ranks are worked out
// when a view holds a good part of the records, and kept until the records
// or the order change.
std::vector<RecordEntry*> TStoreDataset::viewInIndexOrder(const std::vector<std::uint32_t>& positions) {
    const auto& records = cursor_->records();
    std::vector<RecordEntry*> view;
    view.reserve(positions.size());
    // Ranks are used when they are already valid or the view holds at least a quarter of the
    // records. For example, 250 of 1000 records qualify.
    const bool byRanks = sorted_ && (ranksCurrent() || positions.size() * 4 >= records.size());
    if (!byRanks) {
        for (const std::uint32_t position : positions) view.push_back(records[position]);
        // A small view without valid ranks is sorted by comparing its records.
        if (sorted_) viewOrder().sort(view);
        return view;
    }
    const std::vector<std::uint32_t>& ranks = orderRanks();
    // From an eighth of the records up, entries are placed into an array indexed by rank and then
    // read back in one scan. Below that, the (rank, position) pairs are sorted instead.
    if (positions.size() * 8 >= records.size()) {
        std::vector<RecordEntry*> byRank(records.size(), nullptr);
        for (const std::uint32_t position : positions) byRank[ranks[position]] = records[position];
        for (RecordEntry* entry : byRank)
            if (entry != nullptr) view.push_back(entry);
        return view;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranked;  // rank, position
    ranked.reserve(positions.size());
    for (const std::uint32_t position : positions) ranked.emplace_back(ranks[position], position);
    // Pairs sort by rank, then by position.
    std::sort(ranked.begin(), ranked.end());
    for (const auto& [rank, position] : ranked) view.push_back(records[position]);
    return view;
}

bool TStoreDataset::ranksCurrent() const {
    // Ranks hold only for the same revision, index fields and sort options they were built from.
    return !orderRanks_.ranks.empty() && orderRanks_.revision == cursor_->revision() &&
           orderRanks_.fields == indexFields_ && orderRanks_.options == sortOptions_;
}

const std::vector<std::uint32_t>& TStoreDataset::orderRanks() {
    if (ranksCurrent()) return orderRanks_.ranks;
    std::vector<const unsigned char*> records;
    records.reserve(cursor_->records().size());
    // The whole record list is ranked, so ranks[position] works for any position.
    for (const RecordEntry* entry : cursor_->records()) records.push_back(cursor_->recordData(entry));
    orderRanks_.ranks = viewOrder().ranks(records);
    orderRanks_.revision = cursor_->revision();
    orderRanks_.fields = indexFields_;
    orderRanks_.options = sortOptions_;
    return orderRanks_.ranks;
}

// --- Searching -----------------------------------------------------------

TStoreDataset::ScratchRecord TStoreDataset::keyRecord(const std::vector<int>& fields,
                                                      const std::vector<Value>& values) const {
    ScratchRecord key = scratchRecord();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        record::assign(key.get(), cursor_->fields()[fields[i]], i < values.size() ? values[i] : Value{});
    }
    return key;
}

RecordOrder TStoreDataset::viewOrder() const {
    std::vector<const TStoreField*> order;
    for (int index : indexFields_) order.push_back(&cursor_->fields()[index]);
    // The order is built anew on each call from the current index fields and option bits.
    return RecordOrder(std::move(order), (sortOptions_ & vsoCaseInsensitive) != 0,
                       (sortOptions_ & vsoDescendSort) != 0);
}

bool TStoreDataset::canSearchSorted(const std::vector<int>& keyFields) const {
    // A case-insensitive sort is never searched by halves here.
    if (!sorted_ || (sortOptions_ & vsoCaseInsensitive) != 0 || keyFields.empty()) return false;
    // The key fields must be a leading part of the index fields. With index A, B, C, the key A, B
    // qualifies but B does not.
    return keyFields.size() <= indexFields_.size() &&
           std::equal(keyFields.begin(), keyFields.end(), indexFields_.begin()) && viewInOrder();
}

bool TStoreDataset::viewInOrder() const {
    if (!sorted_) return false;
    // The full check of the view runs only after the revision has changed. Its result is cached
    // until the next change.
    if (inOrderRevision_ != cursor_->revision()) {
        const RecordOrder order = viewOrder();
        inOrder_ =
            std::is_sorted(view_.begin(), view_.end(), [&](const RecordEntry* a, const RecordEntry* b) {
                return order.compare(cursor_->recordData(a), cursor_->recordData(b)) < 0;
            });
        inOrderRevision_ = cursor_->revision();
    }
    return inOrder_;
}

void TStoreDataset::checkOrderAround(int position, std::uint64_t revisionBefore) {
    // The order flag is updated only when it was current just before this change.
    if (inOrderRevision_ != revisionBefore) return;  // changed elsewhere too: the next search rechecks
    inOrderRevision_ = cursor_->revision();
    // Once the view is known to be out of order it stays so, because one row cannot fix it.
    if (!sorted_ || !inOrder_) return;
    const RecordOrder order = viewOrder();
    const unsigned char* changed = cursor_->recordData(view_[position]);
    const bool afterPrevious =
        position == 0 || order.compare(cursor_->recordData(view_[position - 1]), changed) <= 0;
    const auto next = static_cast<std::size_t>(position) + 1;
    const bool beforeNext =
        next == view_.size() || order.compare(changed, cursor_->recordData(view_[next])) <= 0;
    // Only the changed row and its two neighbours are compared.
    inOrder_ = afterPrevious && beforeNext;
}

int TStoreDataset::findStored(const std::vector<int>& fields, const std::vector<Value>& values,
                              int start) const {
    // Missing values become null in the key record.
    const ScratchRecord key = keyRecord(fields, values);
    // Binary search is used only from the first row and only when canSearchSorted allows it.
    if (start == 0 && canSearchSorted(fields)) {
        const RecordOrder recordOrder = viewOrder();
        const auto count = static_cast<int>(fields.size());
        const std::size_t at = recordOrder.lowerBound(view_, key.get(), count);
        // lowerBound finds the first row not before the key on the leading count fields, and a
        // match must then compare equal.
        if (at < view_.size() && recordOrder.compare(view_[at]->data, key.get(), count) == 0) {
            return static_cast<int>(at);
        }
        return -1;
    }
    // A negative start counts as 0.
    for (int i = std::max(start, 0); i < static_cast<int>(view_.size()); ++i) {
        if (equalOn(fields, cursor_->recordData(view_[i]), key.get())) return i;
    }
    return -1;
}

namespace {

bool matchesWithOptions(const unsigned char* record, const TStoreField& field, const Value& key,
                        LocateOptions options) {
    // A null key never matches, and neither does an empty stored field.
    if (isNullValue(key) || record::isEmpty(record, field)) return false;
    if (const auto* text = std::get_if<std::string>(&key)) {
        // Fixed-size types are compared through their display text, and others through their raw
        // bytes.
        std::string value = isFixedSize(field.type) ? record::displayText(record, field)
                                                    : std::string(record::bytesAt(record, field));
        std::string wanted = *text;
        if (options.caseInsensitive) {
            value = win1251::upper(value);
            wanted = win1251::upper(wanted);
        }
        // The match is a prefix test: "AB" matches "ABC", and an empty key matches any non-empty
        // value.
        if (options.partialKey) return value.compare(0, wanted.size(), wanted) == 0;
        return value == wanted;
    }
    const Value value = record::valueAt(record, field);
    // A non-text key is compared with the stored value converted to the key's type.
    if (const auto* b = std::get_if<bool>(&key)) return toBoolean(value) == *b;
    if (const auto* i = std::get_if<std::int64_t>(&key)) return toInteger(value) == *i;
    return toFloat(value) == std::get<double>(key);
}

}  // namespace

int TStoreDataset::findWithOptions(const std::vector<int>& fields, const std::vector<Value>& values,
                                   LocateOptions options) const {
    const auto& storeFields = cursor_->fields();
    for (int i = 0; i < static_cast<int>(view_.size()); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < fields.size() && all; ++k) {
            // Having fewer values than fields means no row matches.
            all = k < values.size() &&
                  matchesWithOptions(view_[i]->data, storeFields[fields[k]], values[k], options);
        }
        if (all) return i;
    }
    return -1;
}

bool TStoreDataset::Locate(std::string_view keyFields, const std::vector<Value>& keyValues,
                           LocateOptions options) {
    requireActive();
    postPending();
    const std::vector<int> fields = fieldList(keyFields, false);
    // A plain search may use binary search through findStored. Either option forces a linear scan.
    const int found = options.caseInsensitive || options.partialKey
                          ? findWithOptions(fields, keyValues, options)
                          : findStored(fields, keyValues, 0);
    // The current row does not move when nothing is found.
    if (found < 0) return false;
    setCurrent(found);
    bof_ = eof_ = false;
    return true;
}

bool TStoreDataset::Locate(std::string_view keyFields, const std::vector<Value>& keyValues) {
    return Locate(keyFields, keyValues, LocateOptions{});
}

std::vector<Value> TStoreDataset::splitKeyValues(std::string_view keyFields, const Value& keyValue) {
    const auto* text = std::get_if<std::string>(&keyValue);
    // A non-text value, or a single key field, gives one value. Otherwise the text is split at
    // tabs: "a\tb" gives "a" and "b", and a trailing tab adds an empty last value.
    if (text == nullptr || splitFieldNames(keyFields).size() < 2) return {keyValue};
    std::vector<Value> values;
    std::string_view rest = *text;
    while (true) {
        const std::size_t tab = rest.find('\t');
        values.emplace_back(std::string(rest.substr(0, tab)));
        if (tab == std::string_view::npos) break;
        rest.remove_prefix(tab + 1);
    }
    return values;
}

std::vector<Value> TStoreDataset::Lookup(std::string_view keyFields, const std::vector<Value>& keyValues,
                                         std::string_view resultFields) {
    requireActive();
    // The current row does not move. Not found gives an empty vector.
    const int found = findStored(fieldList(keyFields, false), keyValues, 0);
    if (found < 0) return {};
    std::vector<Value> result;
    // Reading through readRow evaluates calculated fields for the found row.
    readRow(found, [&] {
        for (std::string_view fieldName : splitFieldNames(resultFields))
            result.push_back(fieldByName(fieldName).value());
    });
    return result;
}

bool TStoreDataset::FindKey(std::string_view keyFields, const std::vector<Value>& keyValues, bool fromFirst) {
    requireActive();
    postPending();
    // fromFirst=false starts after the current row and so always scans linearly, unless there is
    // no current row.
    const int found = findStored(fieldList(keyFields, false), keyValues, fromFirst ? 0 : current_ + 1);
    if (found < 0) return false;
    setCurrent(found);
    bof_ = eof_ = false;
    return true;
}

// --- Export --------------------------------------------------------------

void TStoreDataset::SaveToTextFile(const std::string& fileName, char separator) {
    files::writeAtomically(fileName, exportText(separator));
}

std::string TStoreDataset::exportText(char separator) {
    requireActive();
    postPending();
    std::vector<const Field*> exported;
    for (const auto& field : fields_) {
        // BLOB fields are left out of both the header and the rows.
        if (!field->isBlob()) exported.push_back(field.get());
    }
    std::string text;
    auto appendLine = [&](const std::function<std::string(const Field&)>& cell) {
        for (std::size_t i = 0; i < exported.size(); ++i) {
            if (i > 0) text += separator;
            const std::string value = cell(*exported[i]);
            // With a tab separator, cells are written as they are. Any other separator quotes each
            // cell and doubles inner quotes, so ab"c becomes "ab""c".
            if (separator == '\t') {
                text += value;
                continue;
            }
            text += '"';
            for (char c : value) {
                if (c == '"') text += '"';
                text += c;
            }
            text += '"';
        }
        // Lines end with CR LF.
        text += "\r\n";
    };
    // The first line holds the display labels.
    appendLine([](const Field& f) { return f.displayLabel(); });
    for (int i = 0; i < static_cast<int>(view_.size()); ++i) {
        // Rows follow view order, and readRow gives each row its calculated values without moving
        // the current row.
        readRow(i, [&] { appendLine([](const Field& f) { return f.displayText(); }); });
    }
    return text;
}

}  // namespace torvix::storage
