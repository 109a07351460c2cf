#pragma once

#include <memory>
#include <string>
#include <vector>

#include "storage/select_statement.h"
#include "storage/store_cursor.h"

namespace torvix::storage {

struct TQueryDataset;

struct QueryContext {
    std::string databasePath;
    std::string password;  // for every table file the query opens
    const std::vector<TQueryDataset>* datasets = nullptr;
    std::string origin;
    bool hasUniqueFields = false;
};

// Plans and runs a parsed statement: loads the tables (row conditions applied
// while loading), joins them by sort-merge, groups, and returns the result
// records as a record store. Throws StoreError with the query messages.
std::unique_ptr<TStoreCursor> runSelect(const SelectStatement& statement, const QueryContext& context);

}  // namespace torvix::storage
