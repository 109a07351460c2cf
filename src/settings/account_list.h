#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "storage/store_table.h"

// What Settings.d offers to choose from.
namespace torvix::settings {

struct ListEntry {
    QString text;            // the row's trimmed NAME
    std::int64_t value = 0;  // ID_ACCOUNT for an account, KOD for a customer
};

// The accounts of the account list, in file order: every row that is not a
// supplier (TIP 1) nor a representative's customer (ID_TP not 0) and has an
// account identifier and a name. A name of blanks counts as none.
std::vector<ListEntry> readAccountList(storage::TStoreTable& settings);

// A representative's customers for the settlements page: rows of TIP 2 of
// the supplier with a code, whose ID_TP is the representative's customer
// identifier; the value is the customer's KOD.
std::vector<ListEntry> representativeCustomers(storage::TStoreTable& settings, std::int64_t supplier,
                                               std::int64_t representative);

}  // namespace torvix::settings
