#pragma once

namespace torvix::storage {
class TStoreDataset;
}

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

}  // namespace torvix::orders
