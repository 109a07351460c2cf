#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace torvix::storage {
class TStoreDataset;
}

// Which photos a download goes through: the products of the catalogue in
// its order, each with the size of its photo on the server, which the
// catalogue keeps in the first ten characters of GROUPID.
namespace torvix::exchange {

struct PhotoEntry {
    std::int64_t product = 0;       // PRODUCTID
    std::int64_t expectedSize = 0;  // bytes; 0 when unknown
};

using PhotoWorkList = std::vector<PhotoEntry>;

// The first ten characters of the trimmed GROUPID read as an integer; 0
// when they are not a number.
std::int64_t expectedPhotoSize(const QString& groupId);

// The records of the dataset's view from the given one (0-based) to the
// end. The dataset's current record does not move.
PhotoWorkList photoWorkList(storage::TStoreDataset& catalogue, int fromRecord = 0);

}  // namespace torvix::exchange
