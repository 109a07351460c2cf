// Where a printed grid's rows and columns go.
#include "output/print_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <ostream>
#include <string>

namespace torvix::output {
namespace {

// A page of 100 with a header and footer of 10 each, column titles of 10 and
// a title block of 20: 50 for rows on the first page, 70 on the others.
PageFrame frame() {
    PageFrame f;
    f.pageHeight = 100;
    f.headerHeight = 10;
    f.footerHeight = 10;
    f.titleHeight = 20;
    f.columnTitleHeight = 10;
    return f;
}

// PrintTo prints only the name, so a failing case shows its name rather than its vectors.
struct PagesCase {
    std::string name;
    std::vector<double> rowHeights;
    std::vector<PrintedPage> pages;

    friend void PrintTo(const PagesCase& c, std::ostream* out) { *out << c.name; }
};

class LayoutPages : public ::testing::TestWithParam<PagesCase> {};

TEST_P(LayoutPages, PutsTheRowsInOrderOnPagesAsTheyFit) {
    // The whole page list is compared. Each page is {firstRow, rowCount, withTitle}.
    EXPECT_EQ(layoutPages(frame(), GetParam().rowHeights), GetParam().pages);
}

// With 20 rows of 10 this gives 5 rows on the first page (50) and 7 on each later page (70): rows
// 0–4, 5–11, 12–18, then 19. In {30,10,15,40}, 30+10 fits in 50 but adding 15 does not; 15+40=55
// fits in 70.
INSTANTIATE_TEST_SUITE_P(
    Rows, LayoutPages,
    ::testing::Values(
        PagesCase{"NoRowsStillGiveTheTitlePage", {}, {{0, 0, true}}},
        PagesCase{"ExactlyFullFirstPage", std::vector<double>(5, 10), {{0, 5, true}}},
        PagesCase{"TitleOnlyOnTheFirstPage",
                  std::vector<double>(20, 10),
                  {{0, 5, true}, {5, 7, false}, {12, 7, false}, {19, 1, false}}},
        PagesCase{"ATallRowMovesToTheNextPage", {30, 10, 15, 40}, {{0, 2, true}, {2, 2, false}}},
        PagesCase{"ARowTallerThanAPageGetsAPageOfItsOwn",
                  {10, 500, 10},
                  {{0, 1, true}, {1, 1, false}, {2, 1, false}}},
        PagesCase{"ATooTallFirstRowStaysUnderTheTitle", {500, 10}, {{0, 1, true}, {1, 1, false}}}),
    [](const auto& instance) { return instance.param.name; });

TEST(LayoutPages, EveryRowIsOnExactlyOnePage) {
    std::vector<double> heights;
    // Heights run from 5 to 23 in steps of 3. All fit on any page, so every page must keep within
    // its budget.
    for (int row = 0; row < 1000; ++row) heights.push_back(5 + row % 7 * 3);
    const std::vector<PrintedPage> pages = layoutPages(frame(), heights);
    int next = 0;
    for (const PrintedPage& page : pages) {
        // Pages must be contiguous and in order, with no row skipped or repeated.
        EXPECT_EQ(page.firstRow, next);
        EXPECT_GT(page.rowCount, 0);
        const double used = std::accumulate(heights.begin() + page.firstRow,
                                            heights.begin() + page.firstRow + page.rowCount, 0.0);
        EXPECT_LE(used, page.withTitle ? 50 : 70);
        next += page.rowCount;
    }
    EXPECT_EQ(next, 1000);
    EXPECT_TRUE(pages.front().withTitle);
}

TEST(FittedWidths, KeepTheProportionsAndFillThePageWidth) {
    // The widths are scaled to fill the page width: 100, 300, 100 add up to 500, so a page of 1000
    // doubles each. All-zero widths stay zero.
    EXPECT_EQ(fittedWidths({100, 300, 100}, 1000), (std::vector<double>{200, 600, 200}));
    EXPECT_EQ(fittedWidths({50, 50}, 40), (std::vector<double>{20, 20}));
    EXPECT_EQ(fittedWidths({0, 0}, 40), (std::vector<double>{0, 0}));
    EXPECT_TRUE(fittedWidths({}, 40).empty());
}

TEST(ShrinkToWidth, ShrinksAWideGridAndNeverGrowsANarrowOne) {
    // The factor is the page width over the grid width, capped at 1: 1000/2000 gives 0.5.
    EXPECT_EQ(shrinkToWidth(2000, 1000), 0.5);
    EXPECT_EQ(shrinkToWidth(1000, 1000), 1.0);
    EXPECT_EQ(shrinkToWidth(400, 1000), 1.0);
}

// Texts measured one unit a character on one line of height 10; wrapped, a
// line per started `width` characters.
struct RowCase {
    std::string name;
    std::vector<std::string> texts;
    double expectedHeight;

    friend void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }
};

class RowHeight : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowHeight, IsOneLineUnlessATextIsTooWideForItsColumn) {
    const std::vector<std::string>& texts = GetParam().texts;
    // Counts calls to wrappedHeight, so the test can check that only a text too wide is wrapped.
    int wrapped = 0;
    TextMeasure measure;
    measure.lineHeight = 10;
    // The one-line width of a column's text is its character count.
    measure.lineWidth = [&](int column) { return double(texts[column].size()); };
    measure.wrappedHeight = [&](int column, double width) {
        ++wrapped;
        return 10 * std::ceil(double(texts[column].size()) / width);
    };
    // Columns 12 and 7 wide, less a padding of 2: room for 10 and 5 characters.
    EXPECT_EQ(rowHeight({12, 7}, 2, measure), GetParam().expectedHeight);
    EXPECT_EQ(wrapped > 0, GetParam().expectedHeight > 10) << "only a text too wide is wrapped";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RowHeight,
    ::testing::Values(RowCase{"BothFit", {"0123456789", "01234"}, 10}, RowCase{"EmptyCells", {"", ""}, 10},
                      RowCase{"FirstWrapsToThreeLines", {std::string(25, 'a'), "a"}, 30},
                      RowCase{"TallestWins", {std::string(15, 'a'), std::string(16, 'a')}, 40}),
    [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace torvix::output
