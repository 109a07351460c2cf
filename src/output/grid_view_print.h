#pragma once

#include "output/grid_printer.h"

class QTableView;

namespace torvix::output {

// The print of a grid as it is on screen: its model, its visible columns in
// the order they are shown, with their widths, and its font size.
GridPrintJob gridPrintJob(const QTableView& view, PrintTexts texts);

}  // namespace torvix::output
