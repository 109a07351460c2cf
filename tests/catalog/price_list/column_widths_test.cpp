// Fitting the price lists' columns to the grid, and the widths the user
// chose as the settings keep them.
#include "catalog/price_list/column_widths.h"

#include <gtest/gtest.h>

namespace torvix::catalog {
namespace {

// Worked case for 1000: the kept column takes 60, leaving 940, which the fitted 100 and 300 share
// 1:3 as 235 and 705. For 300 the 240 left gives 60 and 180. For 120 the 60 left would give 15 and
// 45, and both are raised to the minimum of 50.
TEST(ColumnWidths, FittedColumnsShareWhatTheOthersLeave) {
    struct Case {
        const char* what;
        std::vector<ColumnWidthRequest> columns;
        int available;
        std::vector<int> widths;
    };
    // With a chosen width of 400 kept, the one fitted column left gets 1000 - 60 - 400 = 540.
    const Case cases[] = {
        {"a wide grid: the fitted columns grow in proportion, ending at the edge",
         {{60, false, {}}, {100, true, {}}, {300, true, {}}},
         1000,
         {60, 235, 705}},
        {"a narrow grid: they shrink in proportion",
         {{60, false, {}}, {100, true, {}}, {300, true, {}}},
         300,
         {60, 60, 180}},
        {"too narrow: none below 50, the columns overflow",
         {{60, false, {}}, {100, true, {}}, {300, true, {}}},
         120,
         {60, 50, 50}},
        {"narrower than the kept columns alone",
         {{60, false, {}}, {100, true, {}}, {300, true, {}}},
         40,
         {60, 50, 50}},
        {"a chosen width is kept, the others fit around it",
         {{60, false, {}}, {100, true, 400}, {300, true, {}}},
         1000,
         {60, 400, 540}},
        {"no fitted column: every column keeps its width, a small one widened to 50",
         {{30, false, {}}, {80, false, {}}},
         1000,
         {50, 80}},
    };
    // The case description is streamed into the failure message, so a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(fitColumnWidths(c.columns, c.available), c.widths) << c.what;
}

TEST(ColumnWidths, ChosenWidthsGoThroughTheSettingsValue) {
    const QHash<QString, int> widths{{QStringLiteral("NAMEPRODUCT"), 420},
                                     {QStringLiteral("GOSTPRODUCT"), 96}};
    // Pairs are written as name:width joined by ';', in key order, so GOSTPRODUCT comes before
    // NAMEPRODUCT whatever order the hash holds.
    EXPECT_EQ(formatChosenWidths(widths), QStringLiteral("GOSTPRODUCT:96;NAMEPRODUCT:420"));
    EXPECT_EQ(parseChosenWidths(formatChosenWidths(widths)), widths);
    // Spaces around the name and the width are trimmed. An entry without a colon, with a negative
    // or non-numeric width, or with an empty name is dropped, and so is the empty piece after the
    // trailing ';'.
    EXPECT_EQ(
        parseChosenWidths(QStringLiteral(" NAMEPRODUCT : 300;bad;CENA:-5;:40;VEIGHT:x;GOSTPRODUCT:80;")),
        (QHash<QString, int>{{QStringLiteral("NAMEPRODUCT"), 300}, {QStringLiteral("GOSTPRODUCT"), 80}}));
    EXPECT_TRUE(parseChosenWidths(QString()).isEmpty());
}

}  // namespace
}  // namespace torvix::catalog
