#pragma once

#include <cstdint>
#include <vector>

#include "catalog/description_index.h"
#include "catalog/filters/attribute_filter.h"
#include "catalog/photo_directory.h"
#include "storage/store_dataset.h"

// The attribute and group filter as a catalogue dataset's per-record test.
namespace torvix::catalog {

// The dataset must be open: PRODUCTID, DELTAPRODUCT, GROUPID and SNAMEGROUP
// are looked up here once, not per record. So the catalogue's open operation
// removes the hook before it closes the dataset and installs it again after
// opening. The filter, the photos and the descriptions must outlive the hook;
// the next rebuild of the view (the filter text set, filtering switched on)
// runs it. Throws storage::StoreError when a field is missing.
//
// While the filter is not in force every record passes; a dataset without
// the hook then also skips computing each record's calculated fields for it,
// which is most of a pass over the catalogue. So the caller may remove the
// hook while !filter.inForce() and install it again when it is.
//
// With onlyProducts (the codes an article search found), only the records
// of those codes are taken at all (the dataset's filter keys), and the
// attribute test runs on them alone.
void installRecordFilter(storage::TStoreDataset& dataset, const AttributeFilter& filter,
                         PhotoDirectory& photos, DescriptionIndex& descriptions,
                         const std::vector<std::int64_t>* onlyProducts = nullptr);
void removeRecordFilter(storage::TStoreDataset& dataset);

}  // namespace torvix::catalog
