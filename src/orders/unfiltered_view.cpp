/*
 * Switches a dataset's filter off for the lifetime of an UnfilteredView and restores the filter
 * and record number afterwards; WholeTableScope opens a closed table around such a view and closes
 * it again.
 */
#include "orders/unfiltered_view.h"

#include <algorithm>

#include "storage/store_dataset.h"
#include "storage/store_error.h"
#include "storage/store_table.h"

namespace torvix::orders {

UnfilteredView::UnfilteredView(storage::TStoreDataset& dataset)
    : dataset_(dataset), filtered_(dataset.filtered()), recNo_(dataset.recNo()) {
    dataset_.setFiltered(false);
}

UnfilteredView::~UnfilteredView() {
    try {
        dataset_.setFiltered(filtered_);
        // The record number is clamped to the rows the restored filter shows: 40 with 25 rows
        // shown gives 25. An empty dataset is skipped.
        if (dataset_.recordCount() > 0) dataset_.setRecNo(std::clamp(recNo_, 1, dataset_.recordCount()));
    } catch (const storage::StoreError&) {
        // The filter compiled before it was switched off; nothing is left to report here.
    }
}

WholeTableScope::WholeTableScope(storage::TStoreTable& table) : table_(table), opened_(!table.active()) {
    if (opened_) table_.open();
    unfiltered_.emplace(table_);
}

WholeTableScope::~WholeTableScope() {
    // The view goes first so that the filter is restored while the table is still open.
    unfiltered_.reset();
    if (opened_) table_.close();
}

}  // namespace torvix::orders
