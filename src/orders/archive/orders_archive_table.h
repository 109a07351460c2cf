#pragma once

#include <optional>

#include "orders/unfiltered_view.h"
#include "storage/store_table.h"

namespace torvix::orders {

// A table of the data module used by one archive operation: opened when it
// was closed and closed again afterwards, every row in view in between. The
// main window may be showing the orders table through its filter; it finds
// the table as it left it.
class WholeTableScope {
public:
    explicit WholeTableScope(storage::TStoreTable& table);
    ~WholeTableScope();
    WholeTableScope(const WholeTableScope&) = delete;
    WholeTableScope& operator=(const WholeTableScope&) = delete;

private:
    storage::TStoreTable& table_;
    bool opened_;
    std::optional<UnfilteredView> unfiltered_;
};

}  // namespace torvix::orders
