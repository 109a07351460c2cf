/*
 * Builds the catalogue page from a ShopWindowCatalogue and three views: a brand list, the category
 * buttons and the tile area, with a title label over the tiles. A click in the brand list or on a
 * category button goes through choose, which asks the catalogue to select, marks the choice in the
 * views, and then refreshes the title and tiles. A selection that fails with a StoreError becomes
 * a databaseError signal instead. The catalogue turns tile clicks into product codes or promotion
 * addresses, and the page passes these on as signals.
 */
#include "catalog/shop_window/shop_window_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "catalog/shop_window/shop_window_brand_list.h"
#include "catalog/shop_window/shop_window_category_buttons.h"
#include "catalog/shop_window/shop_window_fonts.h"
#include "catalog/shop_window/shop_window_tile_area.h"
#include "core/table_error.h"
#include "storage/store_error.h"
#include "widgets/busy_cursor.h"

namespace torvix::catalog {

// catalogue_ is declared before the widget pointers, so it exists before the brand list and tile
// area that are built from it here.
ShopWindowPage::ShopWindowPage(core::TdmVelmar& dataModule, PhotoDirectory& photos, QWidget* parent)
    : QWidget(parent),
      catalogue_(dataModule, photos),
      brandList_(new ShopWindowBrandList(catalogue_.brands(), this)),
      categoryButtons_(new ShopWindowCategoryButtons(this)),
      title_(new QLabel(this)),
      brandColumn_(new QVBoxLayout),
      tileArea_(new ShopWindowTileArea(catalogue_, this)) {
    title_->setObjectName(QStringLiteral("Label1"));
    categoryButtons_->setObjectName(QStringLiteral("StringGrid3"));
    tileArea_->setObjectName(QStringLiteral("StringGrid2"));
    title_->setFont(shopWindowFont(font(), 16, true));

    brandColumn_->addWidget(brandList_, 1);
    auto* tileColumn = new QVBoxLayout;
    tileColumn->addWidget(title_);
    tileColumn->addWidget(tileArea_, 1);
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(categoryButtons_);
    // The stretch under the buttons keeps them at the top of their column whatever the page's
    // height.
    buttonColumn->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    // brandColumn_ has no parent until this line hands it to the page's layout; setBrandListHeader
    // later inserts into it.
    layout->addLayout(brandColumn_);
    layout->addLayout(tileColumn, 1);
    layout->addLayout(buttonColumn);

    connect(brandList_, &ShopWindowBrandList::brandChosen, this, &ShopWindowPage::selectBrand);
    connect(categoryButtons_, &ShopWindowCategoryButtons::categoryClicked, this,
            &ShopWindowPage::selectCategory);
    connect(tileArea_, &ShopWindowTileArea::tileSelected, this, &ShopWindowPage::onTileSelected);
    connect(tileArea_, &ShopWindowTileArea::tileDoubleClicked, this, &ShopWindowPage::onTileDoubleClicked);
}

void ShopWindowPage::setBrandListHeader(QWidget* header) {
    brandColumn_->insertWidget(0, header);
}

void ShopWindowPage::selectCategory(int row) {
    choose([&] {
        // When the catalogue refuses the row, the buttons, the brand list, the title and the tiles
        // all stay as they were.
        if (!catalogue_.selectCategory(row)) return false;
        categoryButtons_->setChosenRow(row);
        brandList_->clearChoice();
        return true;
    });
}

void ShopWindowPage::selectBrand(int row) {
    choose([&] {
        if (!catalogue_.selectBrand(row)) return false;
        // A brand choice leaves no category button pressed.
        categoryButtons_->setChosenRow(-1);
        return true;
    });
}

void ShopWindowPage::choose(const std::function<bool()>& selection) {
    // The busy cursor for as long as a selection reads the catalogue.
    const widgets::BusyCursor busy;
    try {
        // A false result skips the refresh. Exceptions other than StoreError pass on to the
        // caller, and the busy cursor still ends as the stack unwinds.
        if (!selection()) return;
    } catch (const storage::StoreError& e) {
        emit databaseError(core::errorReason(e));
        return;
    }
    // Reached only after a successful selection, so the title and tiles always follow the
    // catalogue's current choice.
    title_->setText(catalogue_.title());
    tileArea_->showCatalogue();
}

void ShopWindowPage::refreshSelectedTilePhoto() {
    // No value from the catalogue means there is nothing to redraw.
    if (const std::optional<QString> photo = catalogue_.refreshSelectedTilePhoto())
        tileArea_->reloadPhoto(*photo);
}

void ShopWindowPage::onTileSelected(int index) {
    // A tile the catalogue gives no code for emits nothing.
    if (const std::optional<std::int64_t> code = catalogue_.selectTile(index)) emit productSelected(*code);
}

void ShopWindowPage::onTileDoubleClicked(int index) {
    // In promotion mode a double click opens an address. Otherwise it asks for the tile's product
    // to be added.
    if (catalogue_.mode() == TileMode::Promotions) {
        if (const std::optional<QString> address = catalogue_.promotionAddressAt(index))
            emit openAddressRequested(*address);
    } else if (const std::optional<std::int64_t> code = catalogue_.productToAdd(index)) {
        emit addProductRequested(*code);
    }
}

}  // namespace torvix::catalog
