/*
 * Converts between tab-separated text and order or catalogue table files through
 * core::table_files; each conversion ends by copying the source's modification time onto the file
 * it produced.
 */
#include "orders/order_text_files.h"

#include "core/table_files.h"

namespace torvix::orders {
namespace {

void importDated(const QString& textFile, const QString& tableFile) {
    core::table_files::importText(tableFile, textFile);
    core::table_files::copyModificationTime(textFile, tableFile);
}

}  // namespace

void makeOrderFileFromText(const QString& textFile, const QString& orderFile) {
    // The import fills an existing table, so the order file is created empty before the import.
    core::table_files::createEmptyOrderFile(orderFile);
    importDated(textFile, orderFile);
}

void replaceCatalogueFromText(const QString& textFile, const QString& catalogueFile) {
    importDated(textFile, catalogueFile);
}

void exportOrderFileAsText(const QString& orderFile, const QString& textFile) {
    core::table_files::exportText(orderFile, textFile, '\t');
    core::table_files::copyModificationTime(orderFile, textFile);
}

}  // namespace torvix::orders
