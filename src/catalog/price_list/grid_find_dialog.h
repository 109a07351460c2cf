#pragma once

#include <QDialog>

class QLineEdit;
class QLabel;

namespace torvix::catalog {

class CatalogueGrid;

// Ctrl+F on a price list: finds the next row whose text in the focused
// column contains what was typed.
class GridFindDialog : public QDialog {
public:
    explicit GridFindDialog(CatalogueGrid* grid);
    // Finds from the row after the current one; false when nothing was found.
    bool findNext();

private:
    CatalogueGrid* grid_;
    QLineEdit* text_;
    QLabel* result_;
};

}  // namespace torvix::catalog
