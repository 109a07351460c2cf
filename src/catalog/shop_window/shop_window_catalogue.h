#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/product_marks.h"

namespace torvix::core {
class TdmVelmar;
}

// What the shop window shows: the brands, the five categories, the tiles of
// the chosen brand or category and the promotions. No windows here.
namespace torvix::catalog {

class PhotoDirectory;

// What the tile area shows; the products modes carry the mark or category code.
enum class TileMode : int {
    Brand = 0,
    Bestseller = 1,
    New = 2,
    Clearance = 3,
    SpecialOffer = 4,
    Promotions = 5,
};

struct ShopCategory {
    QString buttonText;
    QColor colour;
    int textOffset;  // pixels from the button's left
    QString title;
    TileMode mode;
};

// The category buttons, top to bottom.
std::span<const ShopCategory> shopCategories();

struct Tile {
    std::int64_t code = 0;
    QString name;
    QString photoPath;  // empty when the product has no photo file
    QString priceText;  // "Цена: " and the price
};

// A brand or a promotion: its trimmed name and picture (null when the record
// has none, or a damaged one).
struct ShowcaseItem {
    std::int64_t id = 0;
    QString name;
    QImage picture;
};

class ShopWindowCatalogue {
public:
    ShopWindowCatalogue(core::TdmVelmar& data, PhotoDirectory& photos);

    // The records of GrpPost.d, read at the first call; the brand list is
    // sized once, at start.
    const std::vector<ShowcaseItem>& brands();

    // Both do nothing and return false unless the catalogue has OUTLET
    // (an older catalogue is converted at start). A table that cannot be
    // read throws storage::StoreError and leaves everything as it was.
    bool selectBrand(int row);
    // A row beyond the five gives the brand mode and keeps the title.
    bool selectCategory(int row);

    TileMode mode() const { return mode_; }
    const QString& title() const { return title_; }
    const std::vector<Tile>& tiles() const { return tiles_; }
    const std::vector<ShowcaseItem>& promotions() const { return promotions_; }

    // A click on a tile: the product whose photo and description are to be
    // shown (0 beyond the list), or nothing in the special-offer mode, where
    // a click changes neither.
    std::optional<std::int64_t> selectTile(int index);
    int selectedTile() const { return selectedTile_; }
    // After a photo download: the selected tile's photo path follows whether
    // the file exists now. The file looked for, or nothing when no tile is selected.
    std::optional<QString> refreshSelectedTilePhoto();

    // What a double click on a tile or promotion asks for.
    std::optional<std::int64_t> productToAdd(int index) const;
    std::optional<QString> promotionAddressAt(int index) const;

private:
    bool catalogueHasOutletField() const;
    // Every product the filter lets through, or only those of one mark.
    std::vector<Tile> readTiles(const QString& filter, std::optional<core::MarkCode> onlyMark);
    std::vector<ShowcaseItem> readPromotions();
    // The new view, taken only once its tables have been read without error.
    void show(TileMode mode, const QString& title, std::vector<Tile> tiles);

    core::TdmVelmar& data_;
    PhotoDirectory& photos_;
    std::vector<ShowcaseItem> brands_;
    bool brandsLoaded_ = false;
    TileMode mode_ = TileMode::Brand;
    QString title_;
    std::vector<Tile> tiles_;
    std::vector<ShowcaseItem> promotions_;
    int selectedTile_ = -1;
};

}  // namespace torvix::catalog
