#pragma once

// The sort marker of a grid's title button and the order it stands for.
namespace torvix::widgets {

enum class SortMarker { None, Down, Up };

// A click on a title: none → down → up → down → …
SortMarker nextSortMarker(SortMarker current);

// The dataset's sort options for a column sorted by this marker (its index
// field list is that one field): down is ascending, up descending, both
// without case.
unsigned sortOptionsFor(SortMarker marker);

}  // namespace torvix::widgets
