// The shop-window page driven as a user would, offscreen: category buttons,
// brand list, tiles painted and clicked.
#include "catalog/shop_window/shop_window_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "catalog/shop_window/shop_window_brand_list.h"
#include "catalog/shop_window/shop_window_category_buttons.h"
#include "catalog/shop_window/shop_window_tile_area.h"
#include "shop_window_test_home.h"

namespace torvix::catalog {
namespace {

class ShopWindowPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Products 1 to 4 carry mark 0x01 and product 5 carries 0x02. markCodeOf reads these as
        // New and SpecialOffer, so the new-products category has four tiles and special offers has
        // one. Products 3, 4 and 5 share brand 2, and product 1's long name is what makes a name
        // row wrap.
        home.writeCatalogue({
            {1, QStringLiteral("Амортизатор передний газомасляный для лёгких коммерческих автомобилей"), 1,
             0x01},
            {2, QStringLiteral("Бампер"), 1, 0x01},
            {3, QStringLiteral("Вентилятор"), 2, 0x01},
            {4, QStringLiteral("Гайка"), 2, 0x01},
            {5, QStringLiteral("Домкрат"), 2, 0x02},
        });
        // Only product 1 gets a photo, and it is wider than high. So tile 0 of the new products
        // shows a picture and tile 1 shows the no-photo text.
        home.writePhoto(1, test::jpegPicture(120, 90));
        // Bosch has a picture that sets its list row to 80 pixels; Mann has none, so it is listed
        // by its name.
        home.writeBrands(
            {{1, QStringLiteral("Bosch"), test::jpegPicture(160, 80)}, {2, QStringLiteral("Mann"), {}}});
        // The promotion's name holds an address followed by a sentence, and a double click on the
        // promotion later opens only that address.
        home.writePromotions(
            {{1, QStringLiteral("Ремни http://www.kvt.example/timing. Все вопросы к менеджеру"),
              test::jpegPicture(600, 150)}});
        // Building the page calls home.data(), so all tables and the photo must be written before
        // this line.
        page = std::make_unique<ShopWindowPage>(home.data(), home.photos);
        page->resize(900, 600);
        page->show();
        // A missing child fails the test here instead of crashing in a helper later.
        tiles = page->findChild<ShopWindowTileArea*>(QStringLiteral("StringGrid2"));
        ASSERT_NE(tiles, nullptr);
    }

    // Category rows are taken to be 47 pixels high, so this clicks 20 pixels into row `row`; row
    // 2, for example, lands at y = 114. The titles in the tests show row 0 as special offers, row
    // 1 as new products and row 2 as promotions. processEvents lets the page apply the category
    // before anything is checked.
    void clickCategory(int row) {
        auto* buttons = page->findChild<ShopWindowCategoryButtons*>(QStringLiteral("StringGrid3"));
        QTest::mouseClick(buttons, Qt::LeftButton, {}, QPoint(20, row * 47 + 20));
        QApplication::processEvents();
    }

    // What a double click delivers: press, release, double click, release.
    void doubleClick(QPoint at) {
        // The events go straight to the viewport through sendEvent, so the page's handlers have
        // already run when the spies are read. Each release carries no held buttons.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, tiles->viewport()->mapToGlobal(at), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(tiles->viewport(), &event);
        }
    }

    // Rows come in pairs, a name row and then a picture row, so cell(1, c) is the picture of tile
    // c in the first line.
    QRect cell(int row, int column) const { return tiles->visualRect(tiles->model()->index(row, column)); }

    // Label1 is the heading that names the current category or brand.
    QString title() const { return page->findChild<QLabel*>(QStringLiteral("Label1"))->text(); }

    test::ShopWindowHome home;
    std::unique_ptr<ShopWindowPage> page;
    ShopWindowTileArea* tiles = nullptr;
};

// The new-products category has four tiles, so the row count is tileRowCount(4, columns) for
// whatever column count the width gives.
TEST_F(ShopWindowPageTest, TilesFollowTheWidthOfTheArea) {
    clickCategory(1);
    EXPECT_EQ(title(), QStringLiteral("НОВИНКА"));
    const TileGeometry wide = tileGeometryFor(tiles->width());
    EXPECT_EQ(tiles->geometry().columns, wide.columns);
    EXPECT_EQ(tiles->model()->columnCount(), wide.columns);
    EXPECT_EQ(tiles->model()->rowCount(), tileRowCount(4, wide.columns));
    EXPECT_EQ(tiles->columnWidth(0), wide.columnWidth);

    // Shrinking the page narrows the tile area. The ASSERT makes sure the column count really
    // changed, so the checks after it exercise a re-layout.
    page->resize(520, 600);
    QApplication::processEvents();
    const TileGeometry narrow = tileGeometryFor(tiles->width());
    ASSERT_NE(narrow.columns, wide.columns);
    EXPECT_EQ(tiles->model()->columnCount(), narrow.columns);
    EXPECT_EQ(tiles->model()->rowCount(), tileRowCount(4, narrow.columns));

    // The promotions keep their single column of at most 600 pixels.
    clickCategory(2);
    EXPECT_EQ(title(), QStringLiteral("АКЦИЯ"));
    EXPECT_EQ(tiles->model()->columnCount(), 1);
    EXPECT_EQ(tiles->columnWidth(0), std::min(tiles->width(), 600));
    // The promotion row keeps its picture's own 150-pixel height, even though the column here is
    // narrower than 600.
    EXPECT_EQ(tiles->rowHeight(1), 150) << "the picture's height";
}

TEST_F(ShopWindowPageTest, ATileShowsItsNamePhotoOrNoPhotoAndPrice) {
    clickCategory(1);
    tiles->viewport()->grab();  // the first paint measures the photos
    // processEvents lets the row heights set during the first paint take effect before the second
    // grab captures the result.
    QApplication::processEvents();
    const QImage shown = tiles->viewport()->grab().toImage();
    const QColor base = tiles->palette().color(QPalette::Base);

    // Tile 0 has a photo wider than high: the row grew to its height in proportion.
    const TileGeometry geometry = tiles->geometry();
    // A 189-pixel column, for example, gives 189 × 90 / 120 = 141.75, which lround turns into 142.
    EXPECT_EQ(tiles->rowHeight(1), std::lround(geometry.columnWidth * 90 / 120.0));
    const QRect photo = cell(1, 0);
    int painted = 0;
    for (int x = photo.left(); x < photo.right(); ++x)
        painted += shown.pixelColor(x, photo.top() + 10) != base;
    EXPECT_GT(painted, photo.width() * 9 / 10);

    // Tile 1 has none: "НЕТ ФОТО" in bold, centred at the top of its cell.
    const QRect none = cell(1, 1);
    // The expected image uses the font, pen and alignment the tile should use, drawn on the base
    // colour. Only the top 12 pixel rows, where the text sits, are compared pixel by pixel.
    QImage expected(none.size(), shown.format());
    expected.fill(base);
    {
        QPainter painter(&expected);
        QFont bold = tiles->font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(tiles->palette().color(QPalette::Text));
        painter.drawText(QRect(QPoint(0, 0), none.size()), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("НЕТ ФОТО"));
    }
    int differing = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < none.width(); ++x)
            differing += shown.pixelColor(none.left() + x, none.top() + y) != expected.pixelColor(x, y);
    EXPECT_EQ(differing, 0);

    // Name rows hold the product name and picture rows hold the price text, written with a decimal
    // comma.
    EXPECT_EQ(tiles->model()->index(0, 1).data().toString(), QStringLiteral("Бампер"));
    EXPECT_EQ(tiles->model()->index(1, 1).data().toString(), QStringLiteral("Цена: 100,00"));
    EXPECT_GT(tiles->rowHeight(0), QFontMetrics(tiles->font()).height() * 2) << "a long name wraps";
}

TEST_F(ShopWindowPageTest, ClicksShowProductsExceptSpecialOffersAndDoubleClicksAdd) {
    QSignalSpy selected(page.get(), &ShopWindowPage::productSelected);
    QSignalSpy added(page.get(), &ShopWindowPage::addProductRequested);
    QSignalSpy opened(page.get(), &ShopWindowPage::openAddressRequested);

    clickCategory(1);
    // cell(1, 1) is the picture of tile 1, which is product 2.
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, cell(1, 1).center());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.takeFirst().at(0).toLongLong(), 2);
    // A cell with no tile still emits productSelected, but with code 0.
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, cell(2, 2).center());  // beyond the four
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.takeFirst().at(0).toLongLong(), 0);
    doubleClick(cell(0, 0).center());
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.takeFirst().at(0).toLongLong(), 1);

    // Product 5 is the only special offer, so it becomes tile 0.
    clickCategory(0);
    // Starting the spy from zero makes the count below cover only the click that follows.
    selected.clear();
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, cell(1, 0).center());
    EXPECT_EQ(selected.count(), 0) << "special offers keep the photo shown";
    doubleClick(cell(1, 0).center());
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.takeFirst().at(0).toLongLong(), 5);

    // On promotions, a double click asks to open the address taken from the promotion's name and
    // adds no product.
    clickCategory(2);
    doubleClick(cell(0, 0).center());
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.takeFirst().at(0).toString(), QStringLiteral("http://www.kvt.example/timing"));
    EXPECT_EQ(added.count(), 0);
}

TEST_F(ShopWindowPageTest, TheBrandListShowsPicturesOrNamesAndChoosesABrand) {
    auto* brands = page->findChild<ShopWindowBrandList*>(QStringLiteral("StringGrid1"));
    ASSERT_NE(brands, nullptr);
    // The column is 162 pixels wide for a 160-pixel picture. A row with a picture is as high as
    // the picture, and a row with only a name is 60 pixels high.
    EXPECT_EQ(brands->columnWidth(0), 162);
    EXPECT_EQ(brands->rowHeight(0), 80) << "as high as the picture";
    EXPECT_EQ(brands->rowHeight(1), 60) << "a name";
    brands->grab();

    // Focus coming to the lists chooses nothing.
    QSignalSpy selected(page.get(), &ShopWindowPage::productSelected);
    // Focus only moves inside an active window, so the test waits for activation before tabbing
    // into both lists.
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    brands->setFocus(Qt::TabFocusReason);
    tiles->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(tiles->hasFocus());
    // The empty title shows that focus arriving in the lists chose neither a category nor a brand.
    EXPECT_EQ(title(), QString());
    EXPECT_EQ(selected.count(), 0);

    // Row 1 is Mann, brand 2, which products 3, 4 and 5 carry whatever their marks are.
    QTest::mouseClick(brands->viewport(), Qt::LeftButton, {},
                      brands->visualRect(brands->model()->index(1, 0)).center());
    EXPECT_EQ(title(), QStringLiteral("БРЕНД: Mann"));
    EXPECT_EQ(page->catalogue().tiles().size(), 3u);
    // A category chosen in between checks that a click on the brand row that is already current
    // still chooses that brand again.
    clickCategory(1);
    QTest::mouseClick(brands->viewport(), Qt::LeftButton, {},
                      brands->visualRect(brands->model()->index(1, 0)).center());
    EXPECT_EQ(title(), QStringLiteral("БРЕНД: Mann")) << "the same brand again after a category";
    brands->setFocus();
    // Moving the current row with the keyboard chooses the brand above it.
    QTest::keyClick(brands, Qt::Key_Up);
    EXPECT_EQ(title(), QStringLiteral("БРЕНД: Bosch"));
}

TEST_F(ShopWindowPageTest, ACatalogueThatCannotBeReadIsReportedAndTheTilesStay) {
    clickCategory(1);
    QFile catalogue(home.data().currentCataloguePath());
    // Cutting 40 bytes off the end of the saved catalogue leaves a file that the next category
    // read fails on.
    ASSERT_TRUE(catalogue.resize(catalogue.size() - 40));
    // The spy is made after the first category was read, so it sees only the failed read.
    QSignalSpy failed(page.get(), &ShopWindowPage::databaseError);
    clickCategory(0);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_FALSE(failed.takeFirst().at(0).toString().isEmpty());
    // After the failed switch, the title, the mode and the four new-product tiles stay as they
    // were.
    EXPECT_EQ(title(), QStringLiteral("НОВИНКА"));
    EXPECT_EQ(page->catalogue().mode(), TileMode::New);
    EXPECT_EQ(page->catalogue().tiles().size(), 4u);
}

}  // namespace
}  // namespace torvix::catalog
