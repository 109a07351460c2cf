/*
 * Attaches a per-record test to a catalogue dataset: for each row it fills a ProductFacts from the
 * row's fields and asks the AttributeFilter to accept it. Before that, it narrows the dataset to
 * the given product codes or clears that narrowing.
 */
#include "catalog/filters/record_filter_hook.h"

#include "core/win1251_codec.h"

namespace torvix::catalog {

void installRecordFilter(storage::TStoreDataset& dataset, const AttributeFilter& filter,
                         PhotoDirectory& photos, DescriptionIndex& descriptions,
                         const std::vector<std::int64_t>* onlyProducts) {
    if (onlyProducts)
        dataset.setFilterKeys("PRODUCTID", *onlyProducts);
    else
        dataset.clearFilterKeys();
    // The field pointers are captured once. product is reused across records through mutable, so a
    // group text that is not read for this record keeps the previous record's value.
    dataset.OnFilterRecord =
        [deltaProduct = &dataset.fieldByName("DELTAPRODUCT"), productId = &dataset.fieldByName("PRODUCTID"),
         groupId = &dataset.fieldByName("GROUPID"), groupName = &dataset.fieldByName("SNAMEGROUP"),
         filter = &filter, photos = &photos, descriptions = &descriptions,
         product = ProductFacts{}](storage::TStoreDataset&) mutable {
            // While the filter is not in force, every record passes without any field being read.
            if (!filter->inForce()) return true;
            product.productId = productId->asInteger();
            product.deltaProduct = deltaProduct->asInteger();
            // The texts are converted only when the current choices test them.
            if (filter->readsGroupId()) product.groupId = core::win1251::toQString(groupId->asString());
            if (filter->readsGroupName()) product.groupName = core::win1251::toQString(groupName->asString());
            return filter->accepts(product, *photos, *descriptions);
        };
}

// Clears both the per-record test and the key narrowing that installRecordFilter may have set.
void removeRecordFilter(storage::TStoreDataset& dataset) {
    dataset.OnFilterRecord = nullptr;
    dataset.clearFilterKeys();
}

}  // namespace torvix::catalog
