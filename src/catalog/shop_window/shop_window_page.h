#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "catalog/shop_window/shop_window_catalogue.h"

namespace torvix::core {
class TdmVelmar;
}

// Page 0 of the catalogue pages: the brands on the left, the category buttons
// on the right, between them the title and the tiles or promotions.
namespace torvix::catalog {

class PhotoDirectory;
class ShopWindowBrandList;
class ShopWindowCategoryButtons;
class ShopWindowTileArea;

class ShopWindowPage : public QWidget {
    Q_OBJECT
public:
    // Reads the brand table: the brand list is sized once, here.
    ShopWindowPage(core::TdmVelmar& dataModule, PhotoDirectory& photos, QWidget* parent = nullptr);

    // Puts a widget (the supplier's web address) above the brand list; the
    // page takes it over.
    void setBrandListHeader(QWidget* header);

    void selectCategory(int row);
    void selectBrand(int row);
    // After a photo download: the selected tile shows its photo, or stops
    // showing one that is gone.
    void refreshSelectedTilePhoto();

    const ShopWindowCatalogue& catalogue() const { return catalogue_; }

signals:
    // The product whose photo and description are to be shown; 0 clears them.
    void productSelected(qint64 code);
    // A double click on a tile: the product to add to the order.
    void addProductRequested(qint64 code);
    // A double click on a promotion that carries a web address.
    void openAddressRequested(const QString& url);
    // A table could not be read; the text is the engine's.
    void databaseError(const QString& message);

private:
    void choose(const std::function<bool()>& selection);
    void onTileSelected(int index);
    void onTileDoubleClicked(int index);

    ShopWindowCatalogue catalogue_;
    ShopWindowBrandList* brandList_;
    ShopWindowCategoryButtons* categoryButtons_;
    QLabel* title_;
    QVBoxLayout* brandColumn_;
    ShopWindowTileArea* tileArea_;
};

}  // namespace torvix::catalog
