#pragma once

#include <QDateTime>
#include <QTableView>
#include <functional>

#include "catalog/grid_input.h"

namespace torvix::catalog {

class CatalogueModel;
class FilterHeader;

// A price list grid: read-only rows of one line, the filter row under the
// titles, keys and clicks that hand the product on, type-to-find.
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void findTyped(QChar letter);

    CatalogueModel* model_ = nullptr;
    FilterHeader* header_ = nullptr;
    TypeToFind typeToFind_;
    bool fitting_ = false;
};

}  // namespace torvix::catalog
