/*
 * Shows a QuickOrder's lines as a flat Qt table, one row per PreviewLine and one column per Column
 * value. data reads the order on every call, so after a choice the view only needs dataChanged for
 * that row. The model keeps the order by reference, so the order must outlive it.
 */
#include "orders/quick_order/quick_order_model.h"

#include <QColor>

#include "orders/currency.h"

namespace torvix::orders {

int QuickOrderModel::rowCount(const QModelIndex& parent) const {
    // A flat table: an index with a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(order_.lines().size());
}

int QuickOrderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuickOrderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // The row is used unchecked; it must come from an index of this model.
    const PreviewLine& line = order_.lines()[static_cast<std::size_t>(index.row())];
    const OfferedProduct* product = line.product();
    if (role == Qt::BackgroundRole) {
        // A line found nowhere gets one tint, a line with offers but none chosen another; ready
        // lines keep the default background.
        if (line.match == LineMatch::NotFound) return QColor(0xFF, 0xD8, 0xD8);
        if (!product) return QColor(0xFF, 0xF4, 0xC0);
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == LineNumber || index.column() == ListedQuantity ||
                            index.column() == Code || index.column() == Quantity || index.column() == Price ||
                            index.column() == Sum;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole) return {};
    // The listed columns and the match show on every line; the Name cell of an unchosen Several
    // line shows a prompt with the number of offers.
    switch (index.column()) {
        case LineNumber:
            return line.listed.lineNumber;
        case Listed:
            return line.listed.key;
        case ListedQuantity:
            return QString::number(line.listed.quantity);
        case Match:
            return matchText(line.match);
        case Name:
            if (line.match == LineMatch::Several && !product)
                return QStringLiteral("выберите из %1").arg(line.offered.size());
            break;
        default:
            break;
    }
    // Product columns stay empty on a line with no chosen product.
    if (!product) return {};
    switch (index.column()) {
        case Code:
            return QString::number(product->productId);
        case Article:
            return product->product.article.trimmed();
        case Name:
            return product->product.name.trimmed();
        case Quantity:
            // The quantity after the packing rule is shown truncated to a whole number.
            return QString::number(static_cast<qint64>(product->quantity));
        case Packing:
            return packingNote(line.listed, *product);
        case Price:
            return moneyText(product->price);
        case Sum:
            return moneyText(product->sum);
        default:
            return {};
    }
}

QVariant QuickOrderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kTitles[ColumnCount] = {
        "Строка",  "Из списка", "Кол-во", "Найден", "Код", "Артикул", "Наименование товара",
        "В заказ", "Упаковка",  "Цена",   "Сумма"};
    // A section outside the columns gets an empty QVariant.
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kTitles[section]) : QVariant();
}

void QuickOrderModel::choose(int row, int offered) {
    order_.choose(static_cast<std::size_t>(row), offered);
    // The whole row is signalled, since every product column can change with the choice.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

}  // namespace torvix::orders
