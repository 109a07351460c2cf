/*
 * Builds the shop window's content from the data module's tables. Brands are read lazily, once; a
 * brand or category choice becomes a list of tiles read from the price query under a filter;
 * promotions are read from their own table. show() replaces mode, title and tiles together and
 * clears the selected tile, and it runs only after reading succeeds, so a throw keeps the previous
 * view. Tile clicks, photo refreshes and double clicks are then answered from the stored tiles and
 * promotions.
 */
#include "catalog/shop_window/shop_window_catalogue.h"

#include <QFileInfo>
#include <array>

#include "catalog/photo_directory.h"
#include "catalog/shop_window/jpeg_image.h"
#include "catalog/shop_window/tile_layout.h"
#include "core/computed_fields.h"
#include "core/data_module.h"
#include "core/table_files.h"
#include "core/win1251_codec.h"
#include "storage/value_text.h"

namespace torvix::catalog {
namespace {

// The records of a brand or promotion table, read without moving it.
std::vector<ShowcaseItem> readShowcase(storage::TStoreTable& table) {
    std::vector<ShowcaseItem> items;
    // The table's open state is restored at the end, so a table that was open stays open and one
    // that was closed is closed again.
    const bool wasOpen = table.active();
    if (!wasOpen) table.open();
    const storage::Field& id = table.fieldByName("Id");
    const storage::Field& name = table.fieldByName("Name");
    const storage::Field& picture = table.fieldByName("Img");
    for (int row = 0, rows = table.recordCount(); row < rows; ++row)
        table.readRow(row, [&] {
            // A null or empty Img gives a null picture without calling the decoder; a damaged one
            // also decodes to null. Names are converted from Windows-1251 and trimmed.
            const std::string bytes = picture.isNull() ? std::string() : picture.asString();
            items.push_back({id.asInteger(), core::win1251::toQString(name.asString()).trimmed(),
                             bytes.empty() ? QImage() : decodeJpeg(QByteArray::fromStdString(bytes)).image});
        });
    if (!wasOpen) table.close();
    return items;
}

}  // namespace

std::span<const ShopCategory> shopCategories() {
    // The array order is the button order top to bottom and the row numbers the buttons report;
    // textOffset is the text's left position in pixels.
    static const std::array<ShopCategory, 5> kCategories = {{
        {QStringLiteral("Товар Месяца"), QColor(255, 65, 132), 8, QStringLiteral("ТОВАР МЕСЯЦА"),
         TileMode::SpecialOffer},
        {QStringLiteral("Новинка"), QColor(60, 161, 55), 28, QStringLiteral("НОВИНКА"), TileMode::New},
        {QStringLiteral("Акции"), QColor(255, 81, 82), 40, QStringLiteral("АКЦИЯ"), TileMode::Promotions},
        {QStringLiteral("Хит продаж"), QColor(255, 132, 65), 15, QStringLiteral("ХИТ ПРОДАЖ"),
         TileMode::Bestseller},
        {QStringLiteral("Распродажа"), QColor(132, 65, 255), 15, QStringLiteral("РАСПРОДАЖА"),
         TileMode::Clearance},
    }};
    return kCategories;
}

ShopWindowCatalogue::ShopWindowCatalogue(core::TdmVelmar& data, PhotoDirectory& photos)
    : data_(data), photos_(photos) {}

const std::vector<ShowcaseItem>& ShopWindowCatalogue::brands() {
    if (!brandsLoaded_) {
        // The flag is set before the read, so the table is read at most once; if the file is
        // missing, the list stays empty.
        brandsLoaded_ = true;
        if (QFileInfo::exists(QString::fromStdString(data_.vtBrands.fileName())))
            brands_ = readShowcase(data_.vtBrands);
    }
    return brands_;
}

bool ShopWindowCatalogue::catalogueHasOutletField() const {
    return core::table_files::hasField(data_.currentCataloguePath(), "OUTLET");
}

bool ShopWindowCatalogue::selectBrand(int row) {
    // The current catalogue file is checked for OUTLET at every call.
    if (!catalogueHasOutletField()) return false;
    const std::vector<ShowcaseItem>& all = brands();
    if (row < 0 || row >= static_cast<int>(all.size())) return false;
    const ShowcaseItem& brand = all[static_cast<std::size_t>(row)];
    show(TileMode::Brand, QStringLiteral("БРЕНД: ") + brand.name,
         readTiles(QStringLiteral("COUNTRYID = %1").arg(brand.id), std::nullopt));
    return true;
}

bool ShopWindowCatalogue::selectCategory(int row) {
    if (!catalogueHasOutletField()) return false;
    const std::span<const ShopCategory> categories = shopCategories();
    const bool known = row >= 0 && row < static_cast<int>(categories.size());
    // An unknown row takes the Brand mode, which reaches the default branch below, and keeps the
    // current title.
    const TileMode mode = known ? categories[static_cast<std::size_t>(row)].mode : TileMode::Brand;
    const QString title = known ? categories[static_cast<std::size_t>(row)].title : title_;
    switch (mode) {
        case TileMode::Promotions:
            // The tiles go with their view: a click on a promotion shows no product.
            promotions_ = readPromotions();
            show(mode, title, {});
            break;
        case TileMode::Bestseller:
            show(mode, title, readTiles(QStringLiteral("GROUPID Like '??????????1?*'"), std::nullopt));
            break;
        case TileMode::Clearance:
            show(mode, title, readTiles(QStringLiteral("OUTLET=1"), std::nullopt));
            break;
        default:
            // New and SpecialOffer reach here, as does an unknown row in Brand mode. The mode's
            // numeric value is used as the mark code, so New (2) keeps only products whose mark
            // code is 2.
            show(mode, title, readTiles(QString(), static_cast<core::MarkCode>(mode)));
            break;
    }
    return true;
}

void ShopWindowCatalogue::show(TileMode mode, const QString& title, std::vector<Tile> tiles) {
    mode_ = mode;
    title_ = title;
    tiles_ = std::move(tiles);
    selectedTile_ = -1;
}

std::vector<Tile> ShopWindowCatalogue::readTiles(const QString& filter,
                                                 std::optional<core::MarkCode> onlyMark) {
    // The shared price query is closed, given the filter and reopened; an empty filter turns
    // filtering off. It is closed again once the rows are read.
    storage::TStoreQuery& digest = data_.vqPrice;
    digest.close();
    digest.setFilter(core::win1251::fromQString(filter));
    digest.setFiltered(!filter.isEmpty());
    digest.open();
    std::vector<Tile> tiles;
    // The photo listing is refreshed first, so hasPhoto below sees current files.
    photos_.refreshIfChanged();
    const storage::Field& code = digest.fieldByName("PRODUCTID");
    const storage::Field& name = digest.fieldByName("NAMEPRODUCT");
    const storage::Field& marks = digest.fieldByName("DELTAPRODUCT");
    const storage::Field& wholesale = digest.fieldByName("PRICEPRODUCT");
    const storage::Field& special = digest.fieldByName("MPRICEPRODUCT");
    const storage::Field& large = digest.fieldByName("LPRICEPRODUCT");
    for (int row = 0, rows = digest.recordCount(); row < rows; ++row)
        digest.readRow(row, [&] {
            if (onlyMark && core::markCodeOf(marks.asInteger()) != *onlyMark) return;
            const std::int64_t product = code.asInteger();
            // The price is chosen from the wholesale, special and large prices for the current
            // customer type and sale type.
            const double price = core::priceFor(data_.customer().type, data_.saleType(),
                                                {wholesale.asFloat(), special.asFloat(), large.asFloat()});
            // The price is formatted with two decimals; 12.5 gives "Цена: 12.50".
            tiles.push_back({product, core::win1251::toQString(name.asString()),
                             photos_.hasPhoto(product) ? photos_.photoPath(product) : QString(),
                             QStringLiteral("Цена: ") +
                                 core::win1251::toQString(storage::formatFloatPattern(price, "0.00"))});
        });
    digest.close();
    return tiles;
}

std::vector<ShowcaseItem> ShopWindowCatalogue::readPromotions() {
    if (!QFileInfo::exists(QString::fromStdString(data_.vtActions.fileName()))) return {};
    return readShowcase(data_.vtActions);
}

std::optional<std::int64_t> ShopWindowCatalogue::selectTile(int index) {
    if (mode_ == TileMode::SpecialOffer) return std::nullopt;
    selectedTile_ = index;
    // An out-of-range index is still stored as selected and returns 0, which productInfoOf treats
    // as no product; refreshSelectedTilePhoto then returns nothing.
    if (index < 0 || index >= static_cast<int>(tiles_.size())) return 0;
    return tiles_[static_cast<std::size_t>(index)].code;
}

std::optional<QString> ShopWindowCatalogue::refreshSelectedTilePhoto() {
    if (selectedTile_ < 0 || selectedTile_ >= static_cast<int>(tiles_.size())) return std::nullopt;
    Tile& tile = tiles_[static_cast<std::size_t>(selectedTile_)];
    const QString path = photos_.photoPath(tile.code);
    tile.photoPath = QFileInfo::exists(path) ? path : QString();
    // Returns the path looked up even when its file is missing, while the tile's own path is then
    // emptied.
    return path;
}

std::optional<std::int64_t> ShopWindowCatalogue::productToAdd(int index) const {
    // Promotions mode has no product to add; show() leaves its tile list empty.
    if (mode_ == TileMode::Promotions || index < 0 || index >= static_cast<int>(tiles_.size()))
        return std::nullopt;
    return tiles_[static_cast<std::size_t>(index)].code;
}

std::optional<QString> ShopWindowCatalogue::promotionAddressAt(int index) const {
    if (mode_ != TileMode::Promotions || index < 0 || index >= static_cast<int>(promotions_.size()))
        return std::nullopt;
    return promotionAddress(promotions_[static_cast<std::size_t>(index)].name);
}

}  // namespace torvix::catalog
