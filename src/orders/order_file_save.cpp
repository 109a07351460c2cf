#include "orders/order_file_save.h"

#include <QFileInfo>

#include "core/data_module.h"
#include "storage/store_table.h"

namespace torvix::orders {
namespace {

// Closes the query however the saving ends.
struct ClosedAfterwards {
    storage::TStoreQuery& query;
    ~ClosedAfterwards() { query.close(); }
};

}  // namespace

QString withFilterExtension(const QString& file, SaveAsFilter filter) {
    const QString extension =
        filter == SaveAsFilter::OrderFile ? QStringLiteral(".kvt") : QStringLiteral(".xls");
    const QString suffix = QFileInfo(file).suffix();
    const QString stem = suffix.isEmpty() ? file : file.left(file.size() - suffix.size() - 1);
    return stem + extension;
}

QString overwriteQuestion(const QString& file) {
    return QStringLiteral("Файл с именем '%1' уже существует. Хотите заменить его ?").arg(file);
}

void saveCurrentOrderFile(core::TdmVelmar& dm, const QString& file) {
    storage::TStoreQuery& query = dm.qvORDER;
    query.close();
    query.paramByName("Prdct").setString(dm.currentCataloguePath().toStdString());
    query.paramByName("Ordrs").setString(
        (dm.paths().dataDirectory + QStringLiteral("Orders.d")).toStdString());
    query.paramByName("IdPost").setString(std::to_string(dm.customer().idPost));
    query.paramByName("IdPok").setString(std::to_string(dm.customer().idPok));
    query.open();
    ClosedAfterwards closed{query};

    // The result becomes a table of the query's own fields and rows.
    storage::TStoreTable orderFile;
    for (const auto& field : query.fields())
        orderFile.fieldDefs.push_back({field->name(), field->dataType(), field->size()});
    orderFile.open();
    for (int row = 0, rows = query.recordCount(); row < rows; ++row) {
        orderFile.append();
        query.readRow(row, [&] {
            for (std::size_t i = 0; i < query.fields().size(); ++i)
                orderFile.fields()[i]->setValue(query.fields()[i]->value());
        });
        orderFile.post();
    }
    orderFile.SaveToFile(file.toStdString());
}

}  // namespace torvix::orders
