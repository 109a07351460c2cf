#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// How the price lists show the catalogue's fields: the order of the
// columns, their titles, widths, formats and which are hidden.
namespace torvix::catalog {

struct ColumnSetup {
    QString title;       // empty: the field's own
    int widthChars = 0;  // display width in characters; 0: the grid's choice
    bool centred = false;
    QString displayFormat;  // for numbers
    QStringList valueList;  // shown in place of the values 0, 1, …
    bool hidden = false;
};

// The setup of one field; a name beginning with "_" is matched without it.
ColumnSetup columnSetupFor(const QString& fieldName);

// The fields in the order the grids show them: the data model's order of the
// catalogue fields (calculated ones among them), any further field of the
// file after them, and "DTP" moved to position 10.
QStringList catalogueColumnOrder(const QStringList& fieldNames);

// A field without a title of its own (its display label is its name) is not
// meant for the user: it stays hidden unless its name begins with "_".
bool shownWithoutTitle(const QString& fieldName);

// Whether the column has a cell in the filter row: the price, the arrival
// date and the remote stock mark are worked out for each record shown, and a
// filter tests only what the table stores.
bool hasFilterCell(const QString& fieldName);

// Columns narrower than this are not made.
inline constexpr int kMinimumColumnWidth = 50;
// Only fields of at least this many bytes take part in fitting the columns
// to the grid's width; small numbers keep their width.
inline constexpr int kFittedFieldSize = 6;

}  // namespace torvix::catalog
