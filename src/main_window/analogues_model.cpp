/*
 * A read-only table model over a vector of analogues that setAnalogues replaces as a whole. Each
 * row is one analogue, and data() picks the field each column shows; header titles come from a
 * fixed table.
 */
#include "main_window/analogues_model.h"

#include "orders/currency.h"

namespace torvix::main_window {

void AnaloguesModel::setAnalogues(std::vector<orders::Analogue> analogues) {
    // A full reset is used because the new list shares nothing with the old one, so views drop
    // their old rows and selection.
    beginResetModel();
    analogues_ = std::move(analogues);
    endResetModel();
}

std::int64_t AnaloguesModel::productIdAt(int row) const {
    // Rows outside 0 to rowCount()-1, such as -1 from an invalid index, give 0.
    return row >= 0 && row < rowCount() ? analogues_[static_cast<std::size_t>(row)].productId : 0;
}

int AnaloguesModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(analogues_.size());
}

int AnaloguesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AnaloguesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) {
        const int column = index.column();
        // Code and price align right, availability is centred, and article, name and price list
        // align left, all centred vertically.
        const Qt::Alignment across = column == Code || column == Price ? Qt::AlignRight
                                     : column == Availability          ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
        return QVariant::fromValue(Qt::AlignVCenter | across);
    }
    if (role != Qt::DisplayRole) return {};
    const orders::Analogue& analogue = analogues_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case Code:
            return QString::number(analogue.productId);
        case Article:
            return analogue.product.article.trimmed();
        case Name:
            return analogue.product.name.trimmed();
        case Price:
            return orders::moneyText(analogue.price);
        case Availability:
            return analogue.product.availability.trimmed();
        case PriceList:
            // Any kind other than Outlet counts as the general price list.
            return analogue.product.kind == orders::OrderKind::Outlet ? QStringLiteral("OUTLET")
                                                                      : QStringLiteral("Общий прайс");
        default:
            return {};
    }
}

QVariant AnaloguesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The titles follow the order of Column, so each enum value indexes its own title.
    static const char* const kTitles[ColumnCount] = {"Код",  "Артикул", "Наименование товара",
                                                     "Цена", "Наличие", "Прайс"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kTitles[section]) : QVariant();
}

}  // namespace torvix::main_window
