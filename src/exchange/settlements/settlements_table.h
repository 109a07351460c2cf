#pragma once

#include <cstdint>
#include <vector>

#include "exchange/settlements/settlements_reply.h"

namespace torvix::storage {
class TStoreTable;
}

namespace torvix::exchange {

// The days a set of statements covers: from the local midnight that begins
// the first day to the one that ends the last (lower bound included).
struct StampRange {
    std::int64_t from = 0;
    std::int64_t to = 0;
};
StampRange daysOf(const std::vector<Statement>& statements);

// Puts the statements into VR.d in place of the supplier's and customer's
// rows of the days they cover; other customers' rows and other days stay.
// The table is saved; its filter is switched on again and it stands on its
// last row.
void replaceStatements(storage::TStoreTable& settlements, std::int64_t supplier, std::int64_t customer,
                       const std::vector<Statement>& statements);

}  // namespace torvix::exchange
