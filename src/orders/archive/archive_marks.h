#pragma once

#include <cstdint>
#include <set>

#include "storage/store_dataset.h"

namespace torvix::orders {

// The marks of the shown order's lines. The data module keeps the marked
// line numbers (IDD), from which the lines' check field FLAG is worked out,
// so the marks are read through the lines as well as set here.
class LineMarks {
public:
    LineMarks(std::set<std::int64_t>& marked, storage::TStoreDataset& lines)
        : marked_(marked), lines_(lines) {}

    // Every line unmarked: a new order shown or the list filtered again.
    void reset() { marked_.clear(); }
    // A click in the check column of a row of the lines' view.
    void toggle(int row);
    void markAll();
    void unmarkAll() { marked_.clear(); }
    void invert();
    bool isMarked(int row) const;

private:
    std::int64_t lineNumber(int row) const;

    std::set<std::int64_t>& marked_;
    storage::TStoreDataset& lines_;
};

}  // namespace torvix::orders
