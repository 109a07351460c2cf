#pragma once

#include <optional>

namespace torvix::storage {
class TStoreDataset;
class TStoreTable;
}  // namespace torvix::storage

namespace torvix::orders {

// Shows every row of a dataset while it lives, so that a line can be found
// or written whatever the grid's filter; then the filter and the record
// number the grid stood on come back.
class UnfilteredView {
public:
    explicit UnfilteredView(storage::TStoreDataset& dataset);
    ~UnfilteredView();
    UnfilteredView(const UnfilteredView&) = delete;
    UnfilteredView& operator=(const UnfilteredView&) = delete;

private:
    storage::TStoreDataset& dataset_;
    bool filtered_;
    int recNo_;
};

// A table of the data module used by one piece of work: opened when it was
// closed and closed again afterwards, every row in view in between. A
// window showing the table through its filter finds it as it left it.
class WholeTableScope {
public:
    explicit WholeTableScope(storage::TStoreTable& table);
    ~WholeTableScope();
    WholeTableScope(const WholeTableScope&) = delete;
    WholeTableScope& operator=(const WholeTableScope&) = delete;

    storage::TStoreTable& operator*() const { return table_; }
    storage::TStoreTable* operator->() const { return &table_; }

private:
    storage::TStoreTable& table_;
    bool opened_;
    std::optional<UnfilteredView> unfiltered_;
};

}  // namespace torvix::orders
