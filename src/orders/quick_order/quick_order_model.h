#pragma once

#include <QAbstractTableModel>

#include "orders/quick_order/quick_order.h"

namespace torvix::orders {

// The preview of a quick order as rows: each listed line with what was
// found for it, the quantity after the packing rule, price and sum. Lines
// found nowhere and lines still waiting for a choice are tinted.
class QuickOrderModel : public QAbstractTableModel {
public:
    enum Column {
        LineNumber,
        Listed,
        ListedQuantity,
        Match,
        Code,
        Article,
        Name,
        Quantity,
        Packing,
        Price,
        Sum,
        ColumnCount
    };

    explicit QuickOrderModel(QuickOrder& order, QObject* parent = nullptr)
        : QAbstractTableModel(parent), order_(order) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A line's product chosen among several.
    void choose(int row, int offered);

private:
    QuickOrder& order_;
};

}  // namespace torvix::orders
