#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "storage/field_def.h"
#include "storage/store_dataset.h"

namespace torvix::storage {

enum class TLoadMode { lmClear, lmFile, lmClone, lmStream };
using enum TLoadMode;

// A table: a dataset over one table file (or an empty in-memory table, a
// clone of another table's records, or an image read from a stream).
class TStoreTable : public TStoreDataset {
public:
    TStoreTable() = default;
    ~TStoreTable() override;

    // The file is the database path followed by the name when the name has no
    // directory part, else the name as given. Setting it closes the table.
    const std::string& tableName() const { return tableName_; }
    void setTableName(std::string name);
    std::string fileName() const;
    void setDatabase(TStoreDatabase* database) override;

    // The password that opened the table, or the one to protect it with.
    const std::string& password() const;
    void setPassword(std::string password);

    TLoadMode loadMode() const { return loadMode_; }
    void setLoadMode(TLoadMode mode) { loadMode_ = mode; }
    TStoreTable* cloneDS() const { return cloneSource_; }
    void setCloneDS(TStoreTable* source);
    // Not owned; read from its current position at the next open in lmStream.
    void setLoadStream(std::istream* stream) { loadStream_ = stream; }

    std::vector<FieldDef> fieldDefs;

    bool isClone() const override { return loadMode_ == lmClone; }

    void CreateTable();
    // Posts a pending edit, then writes the table's file when anything changed.
    void Save();
    void SaveToFile(const std::string& fileName);
    // Saves pending changes, loads the table again and returns to the same record.
    void refresh();

    // Hands the record store to `change` for a bulk change that edit() and
    // post() would slow with a search of the view per record: it may update,
    // modify and remove records, and append records through append() and
    // post(). The view is built anew afterwards, and the table counts as
    // changed when its records did.
    void changeStoredRecords(const std::function<void(TStoreCursor& store)>& change);

protected:
    std::shared_ptr<TStoreCursor> openCursor() override;
    void beforeCursorReleased() override;

private:
    std::shared_ptr<TStoreCursor> loadImage(std::string image);
    void writeImage(const std::string& fileName);

    std::string tableName_;
    std::string password_;
    TLoadMode loadMode_ = lmClear;
    TStoreTable* cloneSource_ = nullptr;
    std::vector<TStoreTable*> clones_;
    std::istream* loadStream_ = nullptr;
};

}  // namespace torvix::storage
