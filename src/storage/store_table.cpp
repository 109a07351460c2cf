/*
 * Implements a table dataset whose cursor comes from one of four load modes: a file, an empty
 * image built from fieldDefs, another table's live cursor (a clone), or a stream. openCursor picks
 * the source by loadMode_, and loadImage parses bytes into a cursor, resolving passwords through
 * the session. writeImage writes the cursor back atomically, with an optional backup and sort
 * first. A clone and its source point at each other through cloneSource_ and clones_. A source
 * therefore refuses to release its cursor while a clone is open, and destruction detaches both
 * sides.
 */
#include "storage/store_table.h"

#include <algorithm>
#include <iterator>

#include "storage/field_names.h"
#include "storage/file_io.h"
#include "storage/held_files.h"
#include "storage/store_database.h"
#include "storage/store_error.h"
#include "storage/store_session.h"
#include "storage/table_image.h"

namespace torvix::storage {
namespace {

constexpr const char* kOpenFailed = "Error opening table: ";

bool hasDirectoryPart(const std::string& name) {
    return name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
}

std::string withoutDirectory(const std::string& name) {
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The backup replaces the extension, and a dot counts only after the last separator: "dir/a.tbl"
// gives "dir/a.~d", while "dir.x/a" gives "dir.x/a.~d".
std::string backupName(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t dot = fileName.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? fileName.substr(0, dot) : fileName) + ".~d";
}

}  // namespace

TStoreTable::~TStoreTable() {
    // Clones are closed and detached first, so the source's beforeCursorReleased check cannot
    // refuse the close below. The loop walks a copy of the list.
    for (TStoreTable* clone : std::vector<TStoreTable*>(clones_)) {
        clone->close();
        clone->cloneSource_ = nullptr;
        clone->loadMode_ = lmClear;
    }
    // close can throw StoreError, and a destructor must not let it escape.
    try {
        close();
    } catch (const StoreError&) {
        // Clones are closed above, so closing cannot be refused here.
    }
    // Leaving the source's list keeps the source from ever touching this table after destruction.
    if (cloneSource_ != nullptr) {
        auto& siblings = cloneSource_->clones_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TStoreTable::setTableName(std::string tableName) {
    close();
    tableName_ = std::move(tableName);
    loadMode_ = tableName_.empty() ? lmClear : lmFile;
}

void TStoreTable::setDatabase(TStoreDatabase* database) {
    TStoreDataset::setDatabase(database);
    // With a database path, the name is cut to its file part so that fileName joins it to that
    // path. For example, "x/t.db" becomes "t.db".
    if (database != nullptr && !database->databasePath().empty()) tableName_ = withoutDirectory(tableName_);
}

std::string TStoreTable::fileName() const {
    // No separator is inserted: a database path "data/" and the name "t.db" give "data/t.db".
    if (!hasDirectoryPart(tableName_) && database() != nullptr)
        return database()->databasePath() + tableName_;
    return tableName_;
}

const std::string& TStoreTable::password() const {
    return password_;
}

void TStoreTable::setPassword(std::string password) {
    TStoreSession::instance().passwordAssigned(password_, password);
    password_ = std::move(password);
    // On an open table, the cursor takes the new password and a change is counted, so that Save
    // writes the file again under it.
    if (active()) {
        mutableCursor().password = password_;
        countChange(false);
    }
}

void TStoreTable::setCloneDS(TStoreTable* source) {
    close();
    // This table leaves the old source's clone list before joining the new one, so it is listed
    // under one source at most.
    if (cloneSource_ != nullptr) {
        auto& siblings = cloneSource_->clones_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    cloneSource_ = source;
    if (cloneSource_ != nullptr) cloneSource_->clones_.push_back(this);
    loadMode_ = cloneSource_ != nullptr ? lmClone : lmClear;
}

std::shared_ptr<TStoreCursor> TStoreTable::openCursor() {
    switch (loadMode_) {
        case lmClear:
            if (fieldDefs.empty()) throw StoreError("Error creating table (no field descriptions)");
            return loadImage(image::emptyImage(fieldDefs));
        case lmFile: {
            const std::string path = fileName();
            // The identity taken before reading is compared with one taken after, so the file is
            // held only if it did not change during the read.
            const auto before = files::identify(path);
            auto bytes = files::readAll(path);
            if (!bytes) throw StoreError("Error opening file " + path);
            auto cursor = loadImage(std::move(*bytes));
            // A partial open may have left records out; a file written while
            // it was read may hold others.
            if (!partialOpen && before && before == files::identify(path))
                HeldFiles::instance().note(cursor, path, *before);
            return cursor;
        }
        case lmClone:
            if (cloneSource_ == nullptr || !cloneSource_->active())
                throw StoreError("Cloned table is not active!");
            // A clone shares the source's cursor object instead of loading its own records.
            return cloneSource_->cursor_;
        case lmStream: {
            if (loadStream_ == nullptr) throw StoreError("Loading stream is not assigned");
            // The stream is read from its current position to its end.
            std::string bytes{std::istreambuf_iterator<char>(*loadStream_), std::istreambuf_iterator<char>()};
            return loadImage(std::move(bytes));
        }
    }
    // Only a loadMode_ value outside the four enumerators reaches this line.
    throw StoreError("Cannot do this operation on closed dataset");
}

std::shared_ptr<TStoreCursor> TStoreTable::loadImage(std::string bytes) {
    image::LoadOptions options;
    options.partialOpen = partialOpen;
    if (OnCallback) options.progress = [this](int percent) { OnCallback(*this, percent); };
    // The lambda reads password_ when the image asks for it, so the table's own password is tried
    // before the cache and the dialog.
    options.resolvePassword = [this](unsigned char(&keyBlock)[kKeyBlockSize], std::string& opened) {
        return TStoreSession::instance().resolvePassword(keyBlock, password_, opened);
    };
    image::LoadResult result = image::load(std::move(bytes), options);
    if (result.cursor == nullptr) throw StoreError(kOpenFailed + result.message);
    // A message that comes with a cursor is the reason a partial open stopped early; it is shown
    // and loading goes on.
    if (!result.message.empty()) TStoreSession::instance().showMessage(result.message);
    if (result.cursor->encrypted) {
        password_ = result.cursor->password;  // the next save enciphers with it
    } else {
        result.cursor->password = password_;
    }
    return std::shared_ptr<TStoreCursor>(std::move(result.cursor));
}

void TStoreTable::beforeCursorReleased() {
    const bool cloneOpen =
        std::any_of(clones_.begin(), clones_.end(), [](const TStoreTable* clone) { return clone->active(); });
    if (cloneOpen) throw StoreError("Cloned tables are not closed before source dataset is closed!");
}

void TStoreTable::CreateTable() {
    if (active()) throw StoreError("Cannot perform this operation on an open dataset");
    if (fieldDefs.empty()) throw StoreError("Error creating table (no field descriptions)");
    const std::string path = fileName();
    if (path.empty()) throw StoreError("Error opening file " + path);
    files::writeAtomically(path, image::emptyImage(fieldDefs));
}

void TStoreTable::writeImage(const std::string& path) {
    // The backup copies the old file before writeAtomically replaces it.
    if ((saveOptions & savAutoBackup) != 0 && files::exists(path)) files::copy(path, backupName(path));
    TStoreCursor& store = mutableCursor();
    // Sorting reorders the store in place, so the records in memory change order too, not just the
    // file.
    if ((saveOptions & savSortOnIndex) != 0 && !indexFieldNames().empty()) {
        store.sortRecords(fieldList(indexFieldNames(), true), (sortOptions() & vsoCaseInsensitive) != 0);
    }
    std::function<void(int)> progress;
    if (OnCallback) progress = [this](int percent) { OnCallback(*this, percent); };
    const files::FileIdentity written = files::writeAtomically(path, image::write(store, progress));
    // The identity of the file just written is noted, so it is tied to this cursor.
    HeldFiles::instance().note(cursor_, path, written);
}

void TStoreTable::Save() {
    requireActive();
    postPending();
    // Nothing is written when no change has been counted.
    if (changeCount() <= 0) return;
    switch (loadMode_) {
        case lmFile:
            writeImage(fileName());
            break;
        case lmClone:
            // A clone writes its source's file and then rebuilds the source's view, since both
            // share one cursor. lmClear and lmStream tables have no file to save to; SaveToFile is
            // their way out.
            writeImage(cloneSource_->fileName());
            if (cloneSource_->active()) cloneSource_->rebuildView();
            break;
        case lmClear:
        case lmStream:
            break;
    }
}

void TStoreTable::SaveToFile(const std::string& path) {
    requireActive();
    postPending();
    writeImage(path);
}

void TStoreTable::changeStoredRecords(const std::function<void(TStoreCursor&)>& change) {
    requireActive();
    postPending();
    TStoreCursor& store = mutableCursor();
    // The store's revision shows whether `change` altered any records; only then is the table
    // marked changed.
    const std::uint64_t revisionBefore = store.revision();
    // The view may hold records the change dropped, and lacks those it appended.
    const auto settle = [&] {
        if (store.revision() != revisionBefore) countChange(true);
        rebuildView();
    };
    try {
        change(store);
    } catch (...) {
        // The view is settled even when `change` throws, so it matches the records already changed
        // before the exception goes on.
        settle();
        throw;
    }
    settle();
}

void TStoreTable::refresh() {
    requireActive();
    if (changeCount() > 0) Save();
    std::vector<Value> key;
    // The unique-field values of the current record are taken before closing, so Locate can find
    // the same record after reopening. An empty table has no current record, so no key is taken.
    const bool hasKey = !uniqueFieldNames.empty() && !isEmpty();
    if (hasKey) {
        for (std::string_view fieldName : splitFieldNames(uniqueFieldNames))
            key.push_back(fieldByName(fieldName).value());
    }
    close();
    open();
    if (hasKey) Locate(uniqueFieldNames, key);
}

}  // namespace torvix::storage
