#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace torvix::core {
class TdmVelmar;
}

// Which catalogue columns the price lists show, and the font size of the grids.
namespace torvix::settings {

struct PriceColumn {
    QString fieldName;
    QString title;
    bool visible = true;
};

// The columns the user may show or hide, in the order the grids show them,
// with their marks from a VisibleFields value ("1,0,1,…": a mark at every
// other character; a column beyond the value's marks is shown).
std::vector<PriceColumn> priceColumns(const QStringList& catalogueFields, const QString& marks);

// The VisibleFields value of the columns' marks.
QString visibleFieldsValue(const std::vector<PriceColumn>& columns);

// The catalogue's fields, calculated ones included: of the general
// catalogue when it is open, else of the catalogue file. Empty when the
// file cannot be read.
QStringList catalogueFields(const core::TdmVelmar& dm);

// Shows or hides a field in both catalogue tables (general and OUTLET); kept
// when they are opened again.
void setColumnVisible(core::TdmVelmar& dm, const QString& fieldName, bool visible);

// The grids' cell font height in pixels for the font size items
// "Мелкий", "Средний", "Крупный".
int cellPixelsFor(int fontSizeItem);

}  // namespace torvix::settings
