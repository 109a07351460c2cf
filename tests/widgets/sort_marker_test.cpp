// The title buttons' sort markers.
#include "widgets/sort_marker.h"

#include <gtest/gtest.h>

#include "storage/store_table.h"

namespace torvix::widgets {
namespace {

// Starting from None, each click goes through nextSortMarker, so four clicks show that None is
// left for Down and that after that Down and Up take turns, with None not coming back.
TEST(SortMarker, ClicksGoDownUpDown) {
    SortMarker marker = SortMarker::None;
    std::vector<SortMarker> seen;
    for (int click = 0; click < 4; ++click) seen.push_back(marker = nextSortMarker(marker));
    EXPECT_EQ(seen,
              (std::vector<SortMarker>{SortMarker::Down, SortMarker::Up, SortMarker::Down, SortMarker::Up}));
}

TEST(SortMarker, DownIsAscendingAndUpDescendingBothWithoutLetterCase) {
    storage::TStoreTable table;
    table.fieldDefs = {{"NAMEPRODUCT", storage::DataType::String, 150}};
    table.open();
    // The names go in as b, A, c, D, so a case-sensitive order would read "ADbc"; getting "AbcD"
    // shows letter case is ignored.
    for (const char* name : {"b", "A", "c", "D"}) {
        table.append();
        table.fieldByName("NAMEPRODUCT").setString(name);
        table.post();
    }
    const auto namesSortedBy = [&](SortMarker marker) {
        // Each call sets the index field again and then the options from sortOptionsFor, and reads
        // the names from first to eof.
        table.setIndexFieldNames("NAMEPRODUCT");
        table.setSortOptions(sortOptionsFor(marker));
        std::string names;
        for (table.first(); !table.eof(); table.next()) names += table.fieldByName("NAMEPRODUCT").asString();
        return names;
    };
    EXPECT_EQ(namesSortedBy(SortMarker::Down), "AbcD");
    EXPECT_EQ(namesSortedBy(SortMarker::Up), "DcbA");
}

}  // namespace
}  // namespace torvix::widgets
