// What the shop window lists: categories, brands and promotions read from
// tables made in the test, tile clicks and double clicks.
#include "catalog/shop_window/shop_window_catalogue.h"

#include <gtest/gtest.h>

#include <QFile>

#include "shop_window_test_home.h"

namespace torvix::catalog {
namespace {

using test::Product;

// Reduces tiles to their product codes so their order can be compared.
std::vector<std::int64_t> codesOf(const std::vector<Tile>& tiles) {
    std::vector<std::int64_t> codes;
    for (const Tile& tile : tiles) codes.push_back(tile.code);
    return codes;
}

class ShopWindowCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The third value is the brand, as selectBrand shows: products 1, 3, 4 and 7 are Bosch.
        // Product 1 also carries the three prices the price test chooses between.
        home.writeCatalogue({
            {1, QStringLiteral("Фильтр масляный"), 1, 0x02, {}, 0, 1234.5, 1100.25, 999},
            {2, QStringLiteral("амортизатор передний"), 2, 0x03},  // new and special offer
            {3, QStringLiteral("Ремень ГРМ"), 1, 0x01},
            {4, QStringLiteral("Колодки тормозные"), 1, 0x102},  // special offer and promotion
            {5, QStringLiteral("Лампа H7"), 2, 0, QStringLiteral("00000012341000")},  // bestseller
            {6, QStringLiteral("Щётка стеклоочистителя"), 3, 0x80, QStringLiteral("000000000001"), 1},
            {7, QStringLiteral("Бампер"), 1, 0x42},  // special offer and raised
        });
        // Mann's padded name checks trimming, and Broken's bytes check that an undecodable picture
        // becomes none.
        home.writeBrands({{1, QStringLiteral("Bosch"), test::jpegPicture(160, 60)},
                          {2, QStringLiteral("  Mann  "), {}},
                          {3, QStringLiteral("Broken"), "not a picture"}});
        home.writePromotions(
            {{1, QStringLiteral("Скидка на фильтры"), test::jpegPicture(600, 150)},
             {2, QStringLiteral("Ремни http://www.kvt.example/timing. Все вопросы к менеджеру"), {}}});
    }

    test::ShopWindowHome home;
    // The catalogue is built before SetUp writes the tables, so everything the tests check is read
    // after construction.
    ShopWindowCatalogue catalogue{home.data(), home.photos};
};

TEST(ShopCategories, FiveButtonsWithTheirColoursTitlesAndModes) {
    const auto categories = shopCategories();
    ASSERT_EQ(categories.size(), 5u);
    // Each row gives the button text, colour, text offset, tile title and mode, in the order of
    // the buttons.
    const std::vector<std::tuple<QString, QColor, int, QString, TileMode>> expected = {
        {QStringLiteral("Товар Месяца"), QColor(255, 65, 132), 8, QStringLiteral("ТОВАР МЕСЯЦА"),
         TileMode::SpecialOffer},
        {QStringLiteral("Новинка"), QColor(60, 161, 55), 28, QStringLiteral("НОВИНКА"), TileMode::New},
        {QStringLiteral("Акции"), QColor(255, 81, 82), 40, QStringLiteral("АКЦИЯ"), TileMode::Promotions},
        {QStringLiteral("Хит продаж"), QColor(255, 132, 65), 15, QStringLiteral("ХИТ ПРОДАЖ"),
         TileMode::Bestseller},
        {QStringLiteral("Распродажа"), QColor(132, 65, 255), 15, QStringLiteral("РАСПРОДАЖА"),
         TileMode::Clearance},
    };
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const auto& [text, colour, offset, title, mode] = expected[row];
        EXPECT_EQ(categories[row].buttonText, text);
        EXPECT_EQ(categories[row].colour, colour);
        EXPECT_EQ(categories[row].textOffset, offset);
        EXPECT_EQ(categories[row].title, title);
        EXPECT_EQ(categories[row].mode, mode);
    }
}

TEST_F(ShopWindowCatalogueTest, EachCategoryListsItsProductsByNameIgnoringCase) {
    struct Case {
        int row;
        QString title;
        TileMode mode;
        std::vector<std::int64_t> codes;
    };
    const Case cases[] = {
        // Product 2 is new and a special offer: the new mark wins, so only "Новинка" lists it.
        {0, QStringLiteral("ТОВАР МЕСЯЦА"), TileMode::SpecialOffer, {7, 4, 1}},
        {1, QStringLiteral("НОВИНКА"), TileMode::New, {2, 3}},
        // Product 6 has "1" at position 12 of GROUPID, not 11.
        {3, QStringLiteral("ХИТ ПРОДАЖ"), TileMode::Bestseller, {5}},
        {4, QStringLiteral("РАСПРОДАЖА"), TileMode::Clearance, {6}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(catalogue.selectCategory(c.row));
        EXPECT_EQ(catalogue.title(), c.title);
        EXPECT_EQ(catalogue.mode(), c.mode);
        EXPECT_EQ(codesOf(catalogue.tiles()), c.codes) << c.title.toStdString();
    }
    // The digest table is expected to be closed again after every selectCategory.
    EXPECT_FALSE(home.data().vqPrice.active()) << "the digest is closed after each selection";

    // Beyond the buttons: the mark code 0 (lowered), the title kept.
    ASSERT_TRUE(catalogue.selectCategory(5));
    EXPECT_EQ(catalogue.mode(), TileMode::Brand);
    EXPECT_EQ(catalogue.title(), QStringLiteral("РАСПРОДАЖА"));
    EXPECT_EQ(codesOf(catalogue.tiles()), std::vector<std::int64_t>{6});
}

TEST_F(ShopWindowCatalogueTest, ABrandListsItsProductsWithNamePhotoAndPrice) {
    home.writePhoto(1, test::jpegPicture(120, 90));
    ASSERT_TRUE(catalogue.selectBrand(0));
    EXPECT_EQ(catalogue.mode(), TileMode::Brand);
    EXPECT_EQ(catalogue.title(), QStringLiteral("БРЕНД: Bosch"));
    // The Bosch tiles are sorted by name: Бампер, Колодки, Ремень, Фильтр.
    EXPECT_EQ(codesOf(catalogue.tiles()), (std::vector<std::int64_t>{7, 4, 3, 1}));
    const Tile& filter = catalogue.tiles().back();
    EXPECT_EQ(filter.name, QStringLiteral("Фильтр масляный"));
    EXPECT_EQ(filter.photoPath, home.photos.photoPath(1));
    // The price is shown with a decimal comma and two digits.
    EXPECT_EQ(filter.priceText, QStringLiteral("Цена: 1234,50"));
    EXPECT_EQ(catalogue.tiles().front().photoPath, QString()) << "no photo file";

    ASSERT_TRUE(catalogue.selectBrand(1));
    EXPECT_EQ(catalogue.title(), QStringLiteral("БРЕНД: Mann"));
    EXPECT_EQ(codesOf(catalogue.tiles()), (std::vector<std::int64_t>{2, 5}));
    // Index 3 is past the three brands, so the selection fails.
    EXPECT_FALSE(catalogue.selectBrand(3)) << "beyond the brand list";
}

TEST_F(ShopWindowCatalogueTest, PriceFollowsTheCustomerTypeAndPriceType) {
    struct Case {
        int customerType;
        int saleType;
        const char* price;
    };
    const Case cases[] = {
        {0, 0, "Цена: 1234,50"}, {0, 1, "Цена: 1100,25"}, {0, 2, "Цена: 999,00"},
        {3, 2, "Цена: 999,00"},  {2, 1, "Цена: 1234,50"},  // a representative's customer: wholesale
    };
    for (const Case& c : cases) {
        home.data().customer().type = c.customerType;
        home.data().setSaleType(c.saleType);
        // The brand is selected again in each case because the price text is fixed when the tiles
        // are built.
        ASSERT_TRUE(catalogue.selectBrand(0));
        EXPECT_EQ(catalogue.tiles().back().priceText, QString::fromUtf8(c.price))
            << c.customerType << " " << c.saleType;
    }
}

TEST_F(ShopWindowCatalogueTest, BrandsAndPromotionsCarryTrimmedNamesAndTheirPictures) {
    const std::vector<ShowcaseItem>& brands = catalogue.brands();
    ASSERT_EQ(brands.size(), 3u);
    EXPECT_EQ(brands[0].picture.size(), QSize(160, 60));
    EXPECT_EQ(brands[1].name, QStringLiteral("Mann"));
    EXPECT_TRUE(brands[1].picture.isNull());
    // A name is trimmed even when its brand has no picture.
    EXPECT_TRUE(brands[2].picture.isNull()) << "a damaged picture is none";

    ASSERT_TRUE(catalogue.selectCategory(2));
    EXPECT_EQ(catalogue.mode(), TileMode::Promotions);
    EXPECT_EQ(catalogue.title(), QStringLiteral("АКЦИЯ"));
    ASSERT_EQ(catalogue.promotions().size(), 2u);
    EXPECT_EQ(catalogue.promotions()[0].picture.size(), QSize(600, 150));
    // A promotion whose text holds no address gives none.
    EXPECT_EQ(catalogue.promotionAddressAt(0), std::nullopt);
    EXPECT_EQ(catalogue.promotionAddressAt(1), QStringLiteral("http://www.kvt.example/timing"));
    // In promotions mode, a double click on a tile adds nothing.
    EXPECT_EQ(catalogue.productToAdd(0), std::nullopt) << "a promotion is no product";
}

TEST_F(ShopWindowCatalogueTest, TileClicksShowTheProductExceptAmongTheSpecialOffers) {
    ASSERT_TRUE(catalogue.selectCategory(0));
    // Among the special offers, a click shows no product and selects no tile, yet a double click
    // still gives the tile's code.
    EXPECT_EQ(catalogue.selectTile(1), std::nullopt) << "special offers: the photo stays";
    EXPECT_EQ(catalogue.selectedTile(), -1);
    EXPECT_EQ(catalogue.productToAdd(1), 4) << "a double click still adds";

    ASSERT_TRUE(catalogue.selectCategory(1));
    // Elsewhere a click returns the tile's product code and selects it.
    EXPECT_EQ(catalogue.selectTile(1), 3);
    EXPECT_EQ(catalogue.selectedTile(), 1);
    // A tile past the list returns code 0, the code the info boxes clear for.
    EXPECT_EQ(catalogue.selectTile(2), 0) << "beyond the list: nothing shown";
    EXPECT_EQ(catalogue.productToAdd(2), std::nullopt);

    ASSERT_TRUE(catalogue.selectCategory(2));
    // A promotion tile also returns 0.
    EXPECT_EQ(catalogue.selectTile(0), 0) << "a promotion shows no product";
}

TEST_F(ShopWindowCatalogueTest, RefreshingTheSelectedTileFollowsItsPhotoFile) {
    ASSERT_TRUE(catalogue.selectCategory(1));
    // With no tile selected there is nothing to refresh.
    EXPECT_EQ(catalogue.refreshSelectedTilePhoto(), std::nullopt) << "no tile selected";
    ASSERT_EQ(catalogue.selectTile(1), 3);
    home.writePhoto(3, test::jpegPicture(100, 100));
    // The refresh rereads the photo folder, so a photo written after the selection is found and
    // stored in the tile.
    EXPECT_EQ(catalogue.refreshSelectedTilePhoto(), home.photos.photoPath(3));
    EXPECT_EQ(catalogue.tiles()[1].photoPath, home.photos.photoPath(3));
    QFile::remove(home.photos.photoPath(3));
    catalogue.refreshSelectedTilePhoto();
    // After the file is removed, the refresh clears the tile's photo path.
    EXPECT_EQ(catalogue.tiles()[1].photoPath, QString());
}

TEST(ShopWindowCatalogueGuard, AnOlderCatalogueWithoutOutletIsLeftAlone) {
    test::ShopWindowHome home;
    // The table is written without the OUTLET field.
    home.writeCatalogue({{1, QStringLiteral("Фильтр"), 1, 0x02}}, /*withOutlet=*/false);
    home.writeBrands({{1, QStringLiteral("Bosch"), {}}});
    ShopWindowCatalogue catalogue(home.data(), home.photos);
    // Both kinds of selection fail and leave no tiles and an empty title.
    EXPECT_FALSE(catalogue.selectCategory(0));
    EXPECT_FALSE(catalogue.selectBrand(0));
    EXPECT_TRUE(catalogue.tiles().empty());
    EXPECT_EQ(catalogue.title(), QString());
}

}  // namespace
}  // namespace torvix::catalog
