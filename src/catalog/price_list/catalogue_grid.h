#pragma once

#include <QDateTime>
#include <QHash>
#include <QTableView>
#include <functional>

#include "catalog/price_list/grid_input.h"

namespace torvix::catalog {

class CatalogueModel;
class FilterHeader;

// A price list grid: read-only rows of one line, the filter row under the
// titles, keys and clicks that hand the product on, type-to-find. The
// columns fit the grid's width; the user may drag a column wider or
// narrower, and the height of the rows (one height for all of them).
class CatalogueGrid : public QTableView {
    Q_OBJECT
public:
    explicit CatalogueGrid(QWidget* parent = nullptr);

    void setCatalogueModel(CatalogueModel* model);
    CatalogueModel* catalogueModel() const { return model_; }
    FilterHeader* filterHeader() const { return header_; }

    // Cell font size in pixels; the titles stay as they are.
    void setCellPixelSize(int pixels);
    // Sizes the columns: their display widths, fitted to the grid's width.
    void fitColumns();

    // The column widths (by field name) and the row height the user chose;
    // a row height of 0 is the font's own.
    const QHash<QString, int>& chosenWidths() const { return chosenWidths_; }
    int chosenRowHeight() const { return chosenRowHeight_; }
    void setChosenLayout(const QHash<QString, int>& widths, int rowHeight);
    // Moves the grid to the dataset's current record.
    void followDataset();

    // Where "now" comes from for type-to-find; tests pin it.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

signals:
    void addProductRequested();
    void slideRequested();
    void photoRefreshRequested();
    void findRequested();
    // A click on a title: sorting or, for the price, the filter window.
    void titleClicked(int column);
    // The user dragged a column's width or the rows' height.
    void layoutChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void findTyped(QChar letter);
    void columnDragged(int column, int width);
    void applyRowHeight();

    CatalogueModel* model_ = nullptr;
    FilterHeader* header_ = nullptr;
    TypeToFind typeToFind_;
    bool fitting_ = false;
    QHash<QString, int> chosenWidths_;
    int chosenRowHeight_ = 0;
    int fontRowHeight_ = 0;
    int draggedRowHeight_ = 0;
    bool layoutDragged_ = false;
};

}  // namespace torvix::catalog
