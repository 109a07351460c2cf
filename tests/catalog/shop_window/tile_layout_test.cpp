// The shop window's tile geometry, picture and price placement, and the web
// address of a promotion.
#include "catalog/shop_window/tile_layout.h"

#include <gtest/gtest.h>

namespace torvix::catalog {
namespace {

TEST(TileGeometry, ColumnsAndPictureLimitFollowTheWidth) {
    struct Case {
        int width;
        int columns;
        int limit;
        int columnWidth;
    };
    const Case cases[] = {
        {600, 3, 200, 189},                                        // 600 ÷ 200 = 3: the widest tiles
        {599, 3, 150, 188},                                        // 599 ÷ 200 = 2, 599 ÷ 150 = 3
        {450, 3, 150, 139},                                        // 450 ÷ 200 = 2, 450 ÷ 150 = 3
        {449, 4, 110, 104},                                        // 449 ÷ 150 = 2 < 3, 449 ÷ 110 = 4
        {320, 2, 110, 144},                                        // 320 ÷ 150 = 2 < 3, 320 ÷ 110 = 2
        {1000, 5, 200, 193}, {110, 1, 110, 79}, {60, 1, 110, 29},  // narrower than a tile: still one column
        {20, 1, 110, 1},
    };
    for (const Case& c : cases) {
        const TileGeometry geometry = tileGeometryFor(c.width);
        EXPECT_EQ(geometry.columns, c.columns) << c.width;
        EXPECT_EQ(geometry.pictureLimit, c.limit) << c.width;
        EXPECT_EQ(geometry.columnWidth, c.columnWidth) << c.width;
    }
}

TEST(TileGeometry, TilesArePairsOfRowsFilledLineByLine) {
    EXPECT_EQ(tileRowCount(7, 3), 6);  // two full lines and one with a single tile
    EXPECT_EQ(tileRowCount(6, 3), 6);  // the pair after the last full line stays empty
    EXPECT_EQ(tileRowCount(0, 3), 2);
    EXPECT_EQ(tileIndexAt(0, 2, 3), 2);
    EXPECT_EQ(tileIndexAt(1, 2, 3), 2) << "the picture row belongs to the tile above";
    EXPECT_EQ(tileIndexAt(4, 0, 3), 6);
    EXPECT_EQ(tileIndexAt(5, 1, 3), 7);
}

TEST(TileGeometry, PicturesWiderThanHighFillTheColumnOthersTheLimitCentred) {
    // Wider than high: the column width, the height in proportion (rounded).
    EXPECT_EQ(picturePlacement({400, 300}, 139, 150), QRect(0, 0, 139, 104));
    EXPECT_EQ(picturePlacement({600, 150}, 189, 200), QRect(0, 0, 189, 47));
    // Square or higher: the limit's height, equal margins (150 × 300 ÷ 400 = 112).
    EXPECT_EQ(picturePlacement({300, 400}, 139, 150), QRect(13, 0, 113, 150));
    EXPECT_EQ(picturePlacement({200, 200}, 189, 200), QRect(-5, 0, 199, 200));
    EXPECT_EQ(picturePlacement({}, 189, 200), QRect());
}

TEST(TileGeometry, PriceSitsCentred18PixelsAboveTheCellBottomInItsFrame) {
    const PriceLabelPlacement price = priceLabelPlacement(QRect(200, 40, 139, 104), QSize(80, 15));
    EXPECT_EQ(price.textTopLeft, QPoint(229, 126));  // 200 + (139 − 80) ÷ 2, 40 + 104 − 18
    // From (L − 2, T − 2) to (L + 80 + 16, T + 15 + 1).
    EXPECT_EQ(price.frame, QRect(QPoint(227, 124), QPoint(324, 141)));
}

TEST(PromotionAddress, RunsFromTheSchemeToTheQuestionsOrTheEnd) {
    struct Case {
        const char* name;
        std::optional<QString> address;
    };
    const Case cases[] = {
        {"Ремни ГРМ по специальной цене http://www.kvt.example/timing. Все вопросы по телефону 555-01-23",
         QStringLiteral("http://www.kvt.example/timing")},
        {"  Амортизаторы: гарантия 2 года http://www.kvt.example/shock  ",
         QStringLiteral("http://www.kvt.example/shock")},
        // Nothing after the scheme: the whole (trimmed) name is handed over.
        {" Скоро на сайте http://. Все вопросы к менеджеру",
         QStringLiteral("Скоро на сайте http://. Все вопросы к менеджеру")},
        {"Скоро http://", QStringLiteral("Скоро http://")},
        {"Лампы H7 и H4 — цена недели. Все вопросы к менеджеру", std::nullopt},
        {"Защищённый сайт https://www.kvt.example", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(promotionAddress(QString::fromUtf8(c.name)), c.address) << c.name;
}

}  // namespace
}  // namespace torvix::catalog
