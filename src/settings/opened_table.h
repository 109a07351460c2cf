#pragma once

#include "storage/store_table.h"

namespace torvix::settings {

// A data module table open for one operation with every row in view; closed
// again afterwards unless it was open before.
class OpenedTable {
public:
    explicit OpenedTable(storage::TStoreTable& table);
    ~OpenedTable();
    OpenedTable(const OpenedTable&) = delete;
    OpenedTable& operator=(const OpenedTable&) = delete;

    storage::TStoreTable& operator*() const { return table_; }
    storage::TStoreTable* operator->() const { return &table_; }

private:
    storage::TStoreTable& table_;
    bool wasOpen_;
};

}  // namespace torvix::settings
