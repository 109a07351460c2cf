/*
 * Keeps the list of datasets opened against one database path and shuts them down with it. The
 * destructor closes clones before their sources, then detaches every dataset still listed.
 */
#include "storage/store_database.h"

#include <algorithm>

#include "storage/store_dataset.h"

namespace torvix::storage {

TStoreDatabase::~TStoreDatabase() {
    // Clones first: a source refuses to close while a clone of it is open.
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass walks a copy, so the registry may change while datasets close.
        const std::vector<TStoreDataset*> datasets = datasets_;
        for (TStoreDataset* dataset : datasets) {
            if (pass == 1 || dataset->isClone()) dataset->close();
        }
    }
    for (TStoreDataset* dataset : std::vector<TStoreDataset*>(datasets_)) dataset->detachDatabase();
}

void TStoreDatabase::setDatabasePath(std::string path) {
    // "data" becomes "data/"; an empty path stays empty.
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    databasePath_ = std::move(path);
}

void TStoreDatabase::registerDataset(TStoreDataset* dataset) {
    // Registering the same dataset twice adds it once.
    if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end()) {
        datasets_.push_back(dataset);
    }
}

void TStoreDatabase::unregisterDataset(TStoreDataset* dataset) {
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

}  // namespace torvix::storage
