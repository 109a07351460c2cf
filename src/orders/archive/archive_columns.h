#pragma once

#include <QStringList>

#include "core/data_module.h"

// What the archive's grids show and what their rows are drawn with.
namespace torvix::orders {

// The order list's columns.
QStringList archiveListFields();
// The lines' columns, the check column " V" first.
QStringList archiveLineFields();
// The lines' columns that have a sum in the footer.
QStringList archiveSummedFields();

// The lines' fields are the orders table's: where the lines query gives a
// field no title of its own, it takes the orders table's.
void takeOverLineTitles(core::TdmVelmar& dm);

// The shipped quantity of the lines' current record differs from the
// ordered one. A line the supplier has not shipped yet carries no KOL and
// is not marked as differing.
bool shippedDiffers(const storage::TStoreDataset& lines);

// The footer's sums of a field over the lines of the view.
double columnSum(storage::TStoreDataset& lines, const QString& field);

}  // namespace torvix::orders
