#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/dataset_field.h"
#include "storage/record_filter.h"
#include "storage/record_order.h"
#include "storage/store_cursor.h"
#include "storage/value.h"

namespace torvix::storage {

class TStoreDatabase;

enum class DatasetState { Inactive, Browse, Edit, Insert, CalcFields };

enum TSaveOption : unsigned { savAutoBackup = 1, savSlowMode = 2, savSortOnIndex = 4 };
enum TSortOption : unsigned { vsoCaseInsensitive = 1, vsoDescendSort = 2, vsoInsertInOrder = 4 };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// Identifies a record of the view while it stays in the view.
using Bookmark = const RecordEntry*;

struct CalcFieldDef {
    std::string name;
    DataType dataType = DataType::String;
    int size = 0;
};

// The common base of tables and queries: fields, a filtered and sorted view
// of the record store, a current record, editing, searching and text export.
class TStoreDataset {
public:
    TStoreDataset();
    virtual ~TStoreDataset();
    TStoreDataset(const TStoreDataset&) = delete;
    TStoreDataset& operator=(const TStoreDataset&) = delete;

    // --- Lifecycle -------------------------------------------------------
    void open();
    void close();
    bool active() const { return cursor_ != nullptr; }
    DatasetState state() const { return state_; }
    virtual bool isClone() const { return false; }
    static const char* version() { return "Store Engine v5.9"; }

    TStoreDatabase* database() const { return database_; }
    virtual void setDatabase(TStoreDatabase* database);
    void detachDatabase();

    // --- Fields -----------------------------------------------------------
    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }
    Field* findField(std::string_view name) const;
    Field& fieldByName(std::string_view name) const;
    // Defines a calculated field (with the dataset closed); OnCalcFields fills it.
    void addCalculatedField(CalcFieldDef definition);
    // Properties of a field by name, kept for the next open as well.
    FieldProperties& fieldProperties(std::string_view name);

    // --- Navigation -------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return view_.empty(); }
    int recordCount() const;
    int recNo() const;  // 1-based; 0 when the view is empty
    void setRecNo(int recNo);
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark bookmark);

    // Reads a record of the view as if it were current, calculated fields
    // included, without moving to it (for grids and exports).
    void readRow(int index, const std::function<void()>& reader);
    // Reads every record of the table in the order it is stored, whatever
    // the view's filter, range or order, as if it were current (calculated
    // fields included), without moving the current record.
    void readStoredRecords(const std::function<void()>& reader);

    // --- Editing ----------------------------------------------------------
    void append();
    void insert() { append(); }
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    void SetFields(std::string_view fieldNames, const std::vector<Value>& values);
    void CancelChanges();
    void CommitChanges();
    void EmptyTable();
    int changeCount() const { return changeCount_; }

    const std::string& notes() const;
    void setNotes(std::string notes);

    // --- View -------------------------------------------------------------
    const std::string& filter() const { return filterText_; }
    void setFilter(std::string text);
    bool filtered() const { return filtered_; }
    // Texts in filter comparisons ignore case when set.
    bool filterCaseInsensitive() const { return filterCaseInsensitive_; }
    void setFilterCaseInsensitive(bool caseInsensitive);
    void setFiltered(bool filtered);
    const std::string& indexFieldNames() const { return indexFieldNames_; }
    void setIndexFieldNames(std::string names);
    unsigned sortOptions() const { return sortOptions_; }
    void setSortOptions(unsigned options);
    bool isSorted() const { return sorted_; }
    // A filtered view holds only the records whose whole-number field holds
    // one of the keys; they are found through the cursor's index of that
    // field, not by a pass over every record, and the filter text and
    // OnFilterRecord still test them. Like OnFilterRecord, the keys take
    // effect when the view is next built (setFilter, setFiltered, open) and
    // stay until cleared. Building the view throws StoreError when the field
    // is missing or is not a whole number.
    void setFilterKeys(std::string fieldName, std::vector<std::int64_t> keys);
    void clearFilterKeys();

    // Master/detail: the fields named in rangeFieldNames of this dataset must
    // equal the current values of masterFields in the master.
    void setMasterSource(TStoreDataset* master);
    TStoreDataset* masterSource() const { return master_; }
    void setMasterFields(std::string names);
    void setRangeFieldNames(std::string names);

    // --- Searching --------------------------------------------------------
    bool Locate(std::string_view keyFields, const std::vector<Value>& keyValues, LocateOptions options);
    bool Locate(std::string_view keyFields, const std::vector<Value>& keyValues);
    // One value per key field; several fields take one text joined by TAB.
    static std::vector<Value> splitKeyValues(std::string_view keyFields, const Value& keyValue);
    // Values of the result fields of the record found, or nothing.
    std::vector<Value> Lookup(std::string_view keyFields, const std::vector<Value>& keyValues,
                              std::string_view resultFields);
    bool FindKey(std::string_view keyFields, const std::vector<Value>& keyValues, bool fromFirst);

    // --- Export -----------------------------------------------------------
    // A header line of display labels, then one line per record of the view;
    // CR LF line ends; with a separator other than TAB every text is quoted.
    void SaveToTextFile(const std::string& fileName, char separator);
    std::string exportText(char separator);

    // --- Plain options ----------------------------------------------------
    std::string name;  // the component name, by which a query can know the dataset
    bool readOnly = false;
    bool partialOpen = false;
    bool autoCalcFields = true;
    bool checkKeyViolation = false;
    std::string uniqueFieldNames;
    unsigned saveOptions = 0;

    // --- Events -----------------------------------------------------------
    std::function<void(TStoreDataset&, int percent)> OnCallback;
    std::function<void(TStoreDataset&)> OnNeedToSaveChange;
    std::function<void(TStoreDataset&, void* recordData)> OnDestroyRecordData;
    std::function<bool(TStoreDataset&)> OnFilterRecord;
    std::function<void(TStoreDataset&)> OnNewRecord;
    std::function<void(TStoreDataset&)> OnCalcFields;
    std::function<void(TStoreDataset&)> AfterOpen;
    std::function<void(TStoreDataset&)> BeforeClose;
    std::function<void(TStoreDataset&)> BeforePost;
    std::function<void(TStoreDataset&)> AfterPost;
    std::function<void(TStoreDataset&)> BeforeDelete;
    std::function<void(TStoreDataset&)> AfterDelete;
    std::function<void(TStoreDataset&)> AfterScroll;

    // --- Used by fields ---------------------------------------------------
    const unsigned char* activeRecord() const;
    unsigned char* writableRecord(const Field& field);
    // A record filter's pass works calculated fields out only for the
    // records whose filter reads one.
    const Value& calcValue(int calcIndex);
    void setCalcValue(const Field& field, const Value& value);
    const TStoreCursor& cursor() const;
    void fieldChanged(const Field& field);

protected:
    // Loads the record store of this dataset; throws StoreError.
    virtual std::shared_ptr<TStoreCursor> openCursor() = 0;
    virtual void beforeCursorReleased() {}
    TStoreCursor& mutableCursor();
    void requireActive() const;
    // Counts a change; the first since the last commit calls OnNeedToSaveChange.
    void countChange(bool notify);
    void rebuildView();
    void postPending();
    int positionOf(const RecordEntry* entry) const;

    std::shared_ptr<TStoreCursor> cursor_;
    std::vector<RecordEntry*> view_;

    // Store indexes of a field list; for keys (sorting and ranges) calculated
    // and BLOB fields are errors, elsewhere BLOB fields are left out.
    std::vector<int> fieldList(std::string_view names, bool forKeys) const;

private:
    void buildFields();
    void setCurrent(int index);
    void scrolled();
    void calculateFields();
    void initNewRecord(unsigned char* buffer);
    bool keyViolated(const unsigned char* values, const RecordEntry* self) const;
    // A zeroed record buffer of this dataset's layout, released with its bytes.
    using ScratchRecord = std::unique_ptr<unsigned char, std::function<void(unsigned char*)>>;
    ScratchRecord scratchRecord() const;
    // Whether a master/detail range applies; for Range::Key, `key` holds the
    // master's values in this dataset's record layout.
    enum class Range { None, Empty, Key };
    Range masterRange(ScratchRecord& key, std::vector<int>& rangeFields) const;
    // Positions, in record order, of the live records the view shows.
    std::vector<std::uint32_t> takenPositions();
    bool handlerAccepts(const unsigned char* data);
    bool equalOn(const std::vector<int>& fields, const unsigned char* left, const unsigned char* right) const;
    std::vector<std::uint32_t> everyPosition() const;
    std::vector<std::uint32_t> positionsOfFilterKeys() const;
    std::vector<RecordEntry*> viewInIndexOrder(const std::vector<std::uint32_t>& positions);
    bool ranksCurrent() const;
    const std::vector<std::uint32_t>& orderRanks();
    ScratchRecord keyRecord(const std::vector<int>& fields, const std::vector<Value>& values) const;
    // The order of a sorted view: indexFields_ with the sort options.
    RecordOrder viewOrder() const;
    bool canSearchSorted(const std::vector<int>& keyFields) const;
    // Whether the sorted view still stands in its order: a record posted at
    // its end or a key edited in place, here or through a clone, may have
    // disturbed it. Rechecked whole only after changes made elsewhere.
    bool viewInOrder() const;
    // After this dataset changed the record at `position` of the view: its
    // neighbours tell whether the order still holds.
    void checkOrderAround(int position, std::uint64_t revisionBefore);
    int findStored(const std::vector<int>& fields, const std::vector<Value>& values, int start) const;
    int findWithOptions(const std::vector<int>& fields, const std::vector<Value>& values,
                        LocateOptions options) const;
    void notifyDetails();
    void discardEditBuffer();

    TStoreDatabase* database_ = nullptr;
    DatasetState state_ = DatasetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<CalcFieldDef> calcDefs_;
    std::vector<std::pair<std::string, FieldProperties>> savedProperties_;
    std::vector<Value> calcValues_;
    bool calcPending_ = false;  // calcValues_ not yet worked out for the record being filtered

    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool sorted_ = false;
    mutable bool inOrder_ = false;
    mutable std::uint64_t inOrderRevision_ = 0;  // the cursor's revision inOrder_ was found at
    int changeCount_ = 0;

    unsigned char* editBuffer_ = nullptr;
    RecordEntry* editEntry_ = nullptr;
    const unsigned char* rowOverride_ = nullptr;
    std::string filterKeyField_;
    std::optional<std::vector<std::int64_t>> filterKeys_;  // sorted, each once
    // Each record's place in the index order, by position in the record
    // list; emptied when the dataset closes.
    struct OrderRanks {
        std::uint64_t revision = 0;
        std::vector<int> fields;
        unsigned options = 0;
        std::vector<std::uint32_t> ranks;
    };
    OrderRanks orderRanks_;

    std::string filterText_;
    std::unique_ptr<RecordFilter> filter_;
    bool filtered_ = false;
    bool filterCaseInsensitive_ = false;
    std::string indexFieldNames_;
    std::vector<int> indexFields_;  // indexFieldNames_ resolved at the last rebuild
    unsigned sortOptions_ = 0;

    TStoreDataset* master_ = nullptr;
    std::vector<TStoreDataset*> details_;
    std::string masterFields_;
    std::string rangeFieldNames_;
};

}  // namespace torvix::storage
