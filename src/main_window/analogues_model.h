#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "orders/quick_order/analogues.h"

namespace torvix::main_window {

// The current product's analogues as rows: code, article, name, the
// customer's price, availability and the price list that holds each.
class AnaloguesModel : public QAbstractTableModel {
public:
    enum Column { Code, Article, Name, Price, Availability, PriceList, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setAnalogues(std::vector<orders::Analogue> analogues);
    // The product code of a row; 0 outside the rows.
    std::int64_t productIdAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<orders::Analogue> analogues_;
};

}  // namespace torvix::main_window
