#pragma once

#include <QTableView>
#include <map>

#include "catalog/shop_window/shop_window_photo_cache.h"
#include "catalog/shop_window/tile_layout.h"

// `StringGrid2`: the tiles of the chosen brand or category (a name row above
// a picture row with the price), or the promotions in one column. Rows are
// as high as their content: name rows are measured when the tiles are laid
// out, picture rows grow as their photos are drawn, since a photo's size is
// known only once it has been read.
namespace torvix::catalog {

class ShopWindowCatalogue;

class ShopWindowTileArea : public QTableView {
    Q_OBJECT
public:
    explicit ShopWindowTileArea(ShopWindowCatalogue& catalogue, QWidget* parent = nullptr);

    // After the catalogue chose other tiles or switched to the promotions.
    void showCatalogue();
    // Reads a photo again the next time it is drawn, and draws it.
    void reloadPhoto(const QString& path);

    const TileGeometry& geometry() const { return geometry_; }

signals:
    // The tile (or promotion) of the cell made current, or double-clicked.
    void tileSelected(int index);
    void tileDoubleClicked(int index);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Model;
    class Delegate;

    void layOut();
    void measureRows();
    void growRow(int row, int height);
    int tileIndexOf(const QModelIndex& cell) const;

    ShopWindowCatalogue& catalogue_;
    TileGeometry geometry_;
    ShopWindowPhotoCache photos_;
    Model* model_;
    std::map<int, int> pendingGrowth_;  // row → height, applied after the paint
    bool growthScheduled_ = false;
};

}  // namespace torvix::catalog
