/*
 * Turns a product's DELTAPRODUCT bits, its order membership, GROUPID, photo and description into
 * the row colour and cell marks; the order of the tests decides which wins.
 */
#include "catalog/price_list/cell_style.h"

#include "core/product_marks.h"

namespace torvix::catalog {
namespace {

constexpr std::int64_t kNew = 0x01;
constexpr std::int64_t kSpecialOffer = 0x02;
constexpr std::int64_t kRaised = 0x40;
constexpr std::int64_t kPriceChanged = 0xC0;
constexpr std::int64_t kPromotion = 0x100;

}  // namespace

std::optional<QColor> rowColour(bool inCurrentOrder, std::int64_t deltaProduct) {
    // Being in an order wins over the promotion bit.
    if (inCurrentOrder) return QColor(0xC0, 0xC0, 0xC0);
    if (deltaProduct & kPromotion) return QColor(0xFF, 0xFF, 0x00);
    return std::nullopt;
}

// Delta 0x03 gives New only, delta 0x80 gives Lowered, delta 0xC0 gives Raised.
std::vector<GridMark> priceMarks(std::int64_t deltaProduct, const QString& groupId) {
    if (deltaProduct & kNew) return {GridMark::New};
    if (deltaProduct & kSpecialOffer) return {GridMark::SpecialOffer};
    std::vector<GridMark> marks;
    // kPriceChanged covers two bits; kRaised tells the direction.
    if (deltaProduct & kPriceChanged)
        marks.push_back(deltaProduct & kRaised ? GridMark::Raised : GridMark::Lowered);
    if (core::GroupAttributes(groupId).seasonal()) marks.push_back(GridMark::Seasonal);
    return marks;
}

std::optional<GridMark> codeMark(bool hasPhoto, bool hasDescription) {
    if (hasPhoto && hasDescription) return GridMark::PhotoAndDescription;
    if (hasPhoto) return GridMark::Photo;
    if (hasDescription) return GridMark::Description;
    return std::nullopt;
}

}  // namespace torvix::catalog
