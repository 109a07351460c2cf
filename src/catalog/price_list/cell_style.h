#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// How a price list row and its cells look: the row's colour and the marks
// drawn into the price and code cells.
namespace torvix::catalog {

// The pictures a cell can carry.
enum class GridMark {
    Photo = 1,
    Lowered = 2,
    Raised = 3,
    New = 4,
    Description = 5,
    PhotoAndDescription = 6,
    SpecialOffer = 7,
    Seasonal = 11,
};

// Silver for a product in either current order, else yellow for a
// promotion, else none (the grid's own background).
std::optional<QColor> rowColour(bool inCurrentOrder, std::int64_t deltaProduct);

// The price cell: new, else special offer, else raised or lowered when the
// price changed, and seasonal when GROUPID says so.
std::vector<GridMark> priceMarks(std::int64_t deltaProduct, const QString& groupId);

// The code cell: photo, description, both, or nothing.
std::optional<GridMark> codeMark(bool hasPhoto, bool hasDescription);

}  // namespace torvix::catalog
