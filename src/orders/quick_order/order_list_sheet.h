#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// An order list kept in a sheet the program writes itself (".xls", the
// BIFF records of output::TXLSWriter): an order saved as a spreadsheet, or
// any such sheet with a column of codes or articles and one of quantities.
namespace torvix::orders {

// Whether the bytes begin as such a sheet does (its BOF record).
bool isProgramSheet(const QByteArray& bytes);

// The sheet as an order list's text (readOrderList), one text line a sheet
// row, so that the lines are numbered as the rows. With a title row that
// names "Код" or "Артикул" and "Кол-во" or "Количество", that row and each
// row below give those two cells, tab-separated, and the rows above it are
// left empty; without one, every row gives all its cells as a spreadsheet
// copies them. Numbers are written as the sheet holds them, whole ones
// without a fraction. nullopt when the records break off (a damaged file).
std::optional<QString> orderListOfSheet(const QByteArray& bytes);

}  // namespace torvix::orders
