#pragma once

#include <functional>
#include <vector>

#include "exchange/renewal/change_file.h"

namespace torvix::storage {
class TStoreTable;
}

namespace torvix::exchange {

struct MergeCounts {
    int changed = 0;
    int inserted = 0;
    int withdrawn = 0;
    int commentsChanged = 0;
    int commentsInserted = 0;
    int commentsDeleted = 0;

    bool operator==(const MergeCounts&) const = default;
};

// Merges change lines into the open catalogue (product.d) and comments
// (Comments.d) tables, in memory; the caller saves them. Each line finds
// its product's record by PRODUCTID, so lines in any order and repeated
// lines apply as they come and a product inserted by one line is found by
// the next. A changed record keeps its place in the file, new products go
// after the others. A product whose sixteen values all equal the line's
// counts as unchanged; a table without changes is not touched, so a file of
// unchanged lines leaves nothing to save. Both tables' views are left
// sorted by PRODUCTID, unfiltered. lineDone(n) is called after each line
// with the number of lines done.
MergeCounts mergeChangeLines(storage::TStoreTable& catalogue, storage::TStoreTable& comments,
                             const std::vector<ChangeLine>& lines,
                             const std::function<void(int done)>& lineDone);

}  // namespace torvix::exchange
