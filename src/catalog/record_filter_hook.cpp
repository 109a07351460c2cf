/*
 * Installs a per-record filter on a store dataset that first keeps only the listed product ids,
 * when a set is given, and then applies the attribute filter's current choices; removeRecordFilter
 * detaches it. The field references are looked up once, so each record only reads values.
 */
#include "catalog/record_filter_hook.h"

#include "core/win1251_codec.h"

namespace torvix::catalog {

void installRecordFilter(storage::TStoreDataset& dataset, const AttributeFilter& filter,
                         PhotoDirectory& photos, DescriptionIndex& descriptions,
                         const std::unordered_set<std::int64_t>* onlyProducts) {
    dataset.OnFilterRecord =
        [productId = &dataset.fieldByName("PRODUCTID"), deltaProduct = &dataset.fieldByName("DELTAPRODUCT"),
         groupId = &dataset.fieldByName("GROUPID"), groupName = &dataset.fieldByName("SNAMEGROUP"),
         filter = &filter, photos = &photos, descriptions = &descriptions, onlyProducts,
         product = ProductFacts{}](storage::TStoreDataset&) mutable {
            // The id set is checked before inForce, so with no active choices only listed products
            // pass; a null set means no restriction. The captured ProductFacts is reused for every
            // record.
            product.productId = productId->asInteger();
            if (onlyProducts && onlyProducts->count(product.productId) == 0) return false;
            if (!filter->inForce()) return true;
            product.deltaProduct = deltaProduct->asInteger();
            // The texts are converted only when the current choices test them.
            if (filter->readsGroupId()) product.groupId = core::win1251::toQString(groupId->asString());
            if (filter->readsGroupName()) product.groupName = core::win1251::toQString(groupName->asString());
            return filter->accepts(product, *photos, *descriptions);
        };
}

void removeRecordFilter(storage::TStoreDataset& dataset) {
    dataset.OnFilterRecord = nullptr;
}

}  // namespace torvix::catalog
