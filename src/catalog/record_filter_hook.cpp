#include "catalog/record_filter_hook.h"

#include "core/win1251_codec.h"

namespace torvix::catalog {

void installRecordFilter(storage::TStoreDataset& dataset, const AttributeFilter& filter,
                         PhotoDirectory& photos, DescriptionIndex& descriptions) {
    dataset.OnFilterRecord =
        [productId = &dataset.fieldByName("PRODUCTID"), deltaProduct = &dataset.fieldByName("DELTAPRODUCT"),
         groupId = &dataset.fieldByName("GROUPID"), groupName = &dataset.fieldByName("SNAMEGROUP"),
         filter = &filter, photos = &photos, descriptions = &descriptions,
         product = ProductFacts{}](storage::TStoreDataset&) mutable {
            product.productId = productId->asInteger();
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
