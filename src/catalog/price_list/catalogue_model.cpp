/*
 * Presents the records of a TStoreDataset as a Qt table. buildColumns picks the shown fields and
 * their order from catalogueColumnOrder and columnSetupFor. data reads one record through readRow
 * into a single cached Row of texts, colour and marks, so the requests for one row's cells share a
 * single read. setDataset and reload reset the row count and that cache. choices builds each
 * column's filter choices on first request and keeps them until setDataset binds again; findNext
 * scans rows for a text.
 */
#include "catalog/price_list/catalogue_model.h"

#include <string>
#include <string_view>

#include "catalog/description_index.h"
#include "catalog/filters/distinct_texts.h"
#include "catalog/photo_directory.h"
#include "catalog/price_list/current_order_index.h"
#include "core/win1251_codec.h"
#include "orders/stored_values.h"
#include "storage/value_text.h"

namespace torvix::catalog {

CatalogueModel::CatalogueModel(PriceListLookups lookups, int outlet, QObject* parent)
    : QAbstractTableModel(parent), lookups_(lookups), outlet_(outlet) {}

void CatalogueModel::setDataset(storage::TStoreDataset* dataset) {
    beginResetModel();
    dataset_ = dataset;
    buildColumns();
    // One empty slot per column, which choices fills on first request.
    choices_.assign(columns_.size(), nullptr);
    // The row count is taken here and only here; data refuses rows beyond it until the next reset.
    rowCount_ = dataset_ && dataset_->active() ? dataset_->recordCount() : 0;
    // An index of -1 forces the next request to read the record again.
    row_ = {};
    endResetModel();
}

void CatalogueModel::reload() {
    beginResetModel();
    // reload keeps the columns and the gathered choices and only rereads the count.
    rowCount_ = dataset_ && dataset_->active() ? dataset_->recordCount() : 0;
    row_ = {};
    endResetModel();
}

void CatalogueModel::repaintAll() {
    // Dropping the cached row makes colours and marks be worked out again when the grid repaints.
    row_ = {};
    if (rowCount_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rowCount_ - 1, static_cast<int>(columns_.size()) - 1));
}

void CatalogueModel::buildColumns() {
    columns_.clear();
    // Cleared first so that an unbound or closed dataset leaves no field pointers behind.
    productId_ = deltaProduct_ = groupId_ = nullptr;
    if (!dataset_ || !dataset_->active()) return;
    QStringList names;
    for (const auto& field : dataset_->fields()) names << QString::fromStdString(field->name());
    for (const QString& name : catalogueColumnOrder(names)) {
        storage::Field& field = dataset_->fieldByName(name.toStdString());
        const ColumnSetup setup = columnSetupFor(name);
        if (!setup.displayFormat.isEmpty())
            field.properties().displayFormat = setup.displayFormat.toStdString();
        if (setup.hidden || !field.properties().visible) continue;
        columns_.push_back({&field, name, setup});
    }
    // Any of these may be missing, leaving nullptr; row checks each one before use.
    productId_ = dataset_->findField("PRODUCTID");
    deltaProduct_ = dataset_->findField("DELTAPRODUCT");
    groupId_ = dataset_->findField("GROUPID");
}

int CatalogueModel::columnOfField(const QString& fieldName) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].fieldName == fieldName) return static_cast<int>(i);
    return -1;
}

int CatalogueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

int CatalogueModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString CatalogueModel::textOf(const Column& column) const {
    const storage::Field& field = *column.field;
    // A stored zero reads as empty in the table format; for a value list it
    // is the first value all the same.
    if (!column.setup.valueList.isEmpty()) {
        const std::int64_t value = field.asInteger();
        // With a value list of {"no", "yes"}, 1 shows "yes", while 5 or -1 show as the number.
        return value >= 0 && value < column.setup.valueList.size() ? column.setup.valueList[value]
                                                                   : QString::number(value);
    }
    if (field.isNull()) return {};
    return core::win1251::toQString(field.displayText());
}

const CatalogueModel::Row& CatalogueModel::row(int index) const {
    // Any cell of the cached row is served without reading again.
    if (row_.index == index) return row_;
    row_ = {};
    row_.index = index;
    dataset_->readRow(index, [&] {
        for (const Column& column : columns_) row_.texts << textOf(column);
        // A missing or empty code counts as 0, and such a row gets no code mark.
        const std::int64_t code = productId_ && !productId_->isNull() ? productId_->asInteger() : 0;
        const std::int64_t delta = deltaProduct_ ? deltaProduct_->asInteger() : 0;
        const QString groupId = groupId_ ? core::win1251::toQString(groupId_->asString()) : QString();
        row_.colour = rowColour(lookups_.orders.contains(code), delta);
        row_.priceMarks = priceMarks(delta, groupId);
        if (code != 0)
            row_.codeMark =
                codeMark(lookups_.photos.hasPhoto(code), lookups_.descriptions.hasDescription(code));
    });
    return row_;
}

QVariant CatalogueModel::data(const QModelIndex& index, int role) const {
    // Rows past the count taken at the last reset give nothing.
    if (!index.isValid() || !dataset_ || index.row() >= rowCount_) return {};
    const Column& column = columns_[index.column()];
    switch (role) {
        case Qt::DisplayRole:
            return row(index.row()).texts.value(index.column());
        case Qt::BackgroundRole: {
            const std::optional<QColor>& colour = row(index.row()).colour;
            return colour ? QVariant(*colour) : QVariant();
        }
        case Qt::TextAlignmentRole: {
            if (column.setup.centred) return int(Qt::AlignCenter);
            using storage::DataType;
            const DataType type = column.field->dataType();
            // Numbers are right-aligned; strings, dates and other types are left-aligned.
            const bool number = type == DataType::Integer || type == DataType::SmallInt ||
                                type == DataType::Word || type == DataType::LargeInt ||
                                type == DataType::Float || type == DataType::Currency;
            return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        case MarksRole: {
            QVariantList marks;
            const Row& r = row(index.row());
            // Price marks only when the price cell shows text; the code mark goes on any field
            // whose name ends in PRODUCTID.
            if (column.fieldName == QLatin1String("CENA") && !r.texts.value(index.column()).isEmpty())
                for (GridMark mark : r.priceMarks) marks << static_cast<int>(mark);
            if (column.fieldName.endsWith(QLatin1String("PRODUCTID")) && r.codeMark)
                marks << static_cast<int>(*r.codeMark);
            return marks;
        }
        default:
            return {};
    }
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(columns_.size()))
        return {};
    const Column& column = columns_[section];
    // With no title in the setup, the field's display label is used.
    return column.setup.title.isEmpty() ? core::win1251::toQString(column.field->displayLabel())
                                        : column.setup.title;
}

std::shared_ptr<const CellChoices> CatalogueModel::choices(int column) const {
    if (!dataset_ || column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
    // A reference into the cache, so the assignments below also store the result.
    std::shared_ptr<const CellChoices>& choices = choices_[column];
    if (choices) return choices;
    const Column& c = columns_[column];
    if (!c.setup.valueList.isEmpty())
        choices = std::make_shared<ListedChoices>(c.setup.valueList);
    else
        choices = std::make_shared<StoredTextChoices>(gatherTexts(c));
    return choices;
}

DistinctTexts CatalogueModel::gatherTexts(const Column& column) const {
    // When the file has no OUTLET field, every record counts.
    const storage::Field* outlet = dataset_->findField("OUTLET");
    DistinctTexts distinct;
    // Reserves one entry per record and an estimated 32 bytes of text each.
    distinct.reserve(static_cast<std::size_t>(rowCount_), static_cast<std::size_t>(rowCount_) * 32);
    const auto gather = [&] {
        if (outlet && outlet->asInteger() != outlet_) return;
        if (column.field->isNull()) return;
        const std::string text = column.field->displayText();
        const std::string_view trimmed = storage::trimBlanks(text);
        // Trailing and leading blanks are cut, and blank texts are not offered.
        if (!trimmed.empty()) distinct.add(trimmed);
    };
    if (column.field->isCalculated()) {
        dataset_->readStoredRecords(gather);
    } else {
        // Working out every record's price and arrival texts would cost far more than the reading.
        const orders::CalculationPause storedValuesOnly(*dataset_);
        dataset_->readStoredRecords(gather);
    }
    return distinct;
}

}  // namespace torvix::catalog

namespace torvix::catalog {

int CatalogueModel::findNext(int column, const QString& text, int from) const {
    // Empty text, a bad column or no dataset give -1. With from = -1 the search starts at row 0.
    if (!dataset_ || column < 0 || column >= static_cast<int>(columns_.size()) || text.isEmpty()) return -1;
    const Column& c = columns_[column];
    for (int i = from + 1; i < rowCount_; ++i) {
        bool found = false;
        // Each row is read on its own, not through the cached row, and matched on its display
        // text.
        dataset_->readRow(i, [&] { found = textOf(c).contains(text, Qt::CaseInsensitive); });
        if (found) return i;
    }
    return -1;
}

}  // namespace torvix::catalog
