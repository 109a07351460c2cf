#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "catalog/filters/cell_choices.h"
#include "catalog/price_list/catalogue_columns.h"
#include "catalog/price_list/cell_style.h"
#include "storage/store_dataset.h"

namespace torvix::catalog {

class CurrentOrderIndex;
class DescriptionIndex;
class PhotoDirectory;

// What the price lists look up for every drawn row.
struct PriceListLookups {
    CurrentOrderIndex& orders;
    PhotoDirectory& photos;
    DescriptionIndex& descriptions;
};

// A price list's rows: the records of a catalogue dataset's view, read
// straight from the engine as the grid paints them (the records are in
// memory already), one row read once per paint of its cells.
class CatalogueModel : public QAbstractTableModel {
public:
    // The marks of a cell, as a list of GridMark values.
    static constexpr int MarksRole = Qt::UserRole + 1;

    // `outlet` is the OUTLET value of the page's products (0 the general
    // list, 1 the clearance list).
    CatalogueModel(PriceListLookups lookups, int outlet, QObject* parent = nullptr);

    // Binds the dataset (open) and builds the shown columns; nullptr unbinds.
    void setDataset(storage::TStoreDataset* dataset);
    storage::TStoreDataset* dataset() const { return dataset_; }
    // After the dataset's view changed: filter, sort, reopening, edits.
    void reload();
    // After the colours' sources changed (orders, photos, descriptions).
    void repaintAll();

    struct Column {
        storage::Field* field = nullptr;
        QString fieldName;
        ColumnSetup setup;
    };
    const std::vector<Column>& columns() const { return columns_; }
    int columnOfField(const QString& fieldName) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The choices of a column's filter cell: its value list, or its texts
    // over all the page's products, whatever the filters, each once, sorted
    // without regard to letter case. Gathered the first time they are asked
    // for and kept while the same catalogue stays bound.
    std::shared_ptr<const CellChoices> choices(int column) const;
    // The first row after `from` whose text in the column contains the
    // text, letter case aside; -1 when none.
    int findNext(int column, const QString& text, int from) const;

private:
    struct Row {
        int index = -1;
        QStringList texts;
        std::optional<QColor> colour;
        std::vector<GridMark> priceMarks;
        std::optional<GridMark> codeMark;
    };
    const Row& row(int index) const;
    QString textOf(const Column& column) const;
    void buildColumns();
    DistinctTexts gatherTexts(const Column& column) const;

    PriceListLookups lookups_;
    int outlet_;
    mutable std::vector<std::shared_ptr<const CellChoices>> choices_;
    storage::TStoreDataset* dataset_ = nullptr;
    std::vector<Column> columns_;
    int rowCount_ = 0;
    mutable Row row_;
    storage::Field* productId_ = nullptr;
    storage::Field* deltaProduct_ = nullptr;
    storage::Field* groupId_ = nullptr;
};

}  // namespace torvix::catalog
