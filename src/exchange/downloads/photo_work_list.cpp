/*
 * Reads the catalogue into a list of product codes with their photo sizes, taken from the text of
 * GROUPID.
 */
#include "exchange/downloads/photo_work_list.h"

#include "core/win1251_codec.h"
#include "storage/store_dataset.h"

namespace torvix::exchange {

std::int64_t expectedPhotoSize(const QString& groupId) {
    constexpr int kSizeDigits = 10;
    bool ok = false;
    // " 0000012345ABC" is trimmed, its first ten characters "0000012345" give 12345, and a GROUPID
    // that does not start with digits gives 0.
    const std::int64_t size = groupId.trimmed().left(kSizeDigits).toLongLong(&ok);
    return ok ? size : 0;
}

PhotoWorkList photoWorkList(storage::TStoreDataset& catalogue, int fromRecord) {
    PhotoWorkList list;
    const int count = catalogue.recordCount();
    // A negative start counts from record 0, and a start past the end gives an empty list.
    if (fromRecord < 0) fromRecord = 0;
    list.reserve(count > fromRecord ? count - fromRecord : 0);
    const storage::Field& product = catalogue.fieldByName("PRODUCTID");
    const storage::Field& groupId = catalogue.fieldByName("GROUPID");
    for (int row = fromRecord; row < count; ++row)
        catalogue.readRow(row, [&] {
            list.push_back(
                {product.asInteger(), expectedPhotoSize(core::win1251::toQString(groupId.asString()))});
        });
    return list;
}

}  // namespace torvix::exchange
