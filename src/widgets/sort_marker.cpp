/*
 * Steps a title's sort marker on each click and turns a marker into the dataset's sort options.
 */
#include "widgets/sort_marker.h"

#include "storage/store_dataset.h"

namespace torvix::widgets {

SortMarker nextSortMarker(SortMarker current) {
    // Wrapping modulo 3 takes Up (2) to None (0), which is then replaced by Down, so None is never
    // returned.
    const auto next = static_cast<SortMarker>((static_cast<int>(current) + 1) % 3);
    return next == SortMarker::None ? SortMarker::Down : next;
}

unsigned sortOptionsFor(SortMarker marker) {
    unsigned options = storage::vsoCaseInsensitive;
    if (marker == SortMarker::Up) options |= storage::vsoDescendSort;
    return options;
}

}  // namespace torvix::widgets
