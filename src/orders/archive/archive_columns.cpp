/*
 * The field lists of the archive's grids, plus helpers over the lines dataset for titles, the
 * shipped-quantity mark and footer sums.
 */
#include "orders/archive/archive_columns.h"

namespace torvix::orders {

QStringList archiveListFields() {
    return {"ID_ORD", "DATA0", "SOST0", "DATAOTPR0", "KOLR", "SUMZ", "VID0"};
}

QStringList archiveLineFields() {
    return {"FLAG", "IDD",   "PRODUCTID", "NAMEPRODUCT", "AMOUNTORDER", "KOL",
            "CENA", "SUMMA", "VES",       "VEIGHTSUM",   "KOMENT"};
}

QStringList archiveSummedFields() {
    return {"SUMMA", "VEIGHTSUM"};
}

void takeOverLineTitles(core::TdmVelmar& dm) {
    for (const QString& name : archiveLineFields()) {
        const std::string field = name.toStdString();
        // The label is edited in place through the reference. Only an empty one is filled from
        // vtOrders, so the query's own titles are kept.
        std::string& title = dm.qvORDERS.fieldProperties(field).displayLabel;
        if (title.empty()) title = dm.vtOrders.fieldProperties(field).displayLabel;
    }
}

bool shippedDiffers(const storage::TStoreDataset& lines) {
    const storage::Field& shipped = lines.fieldByName("KOL");
    // A null KOL never differs. Otherwise the values are compared exactly as floats; for example,
    // KOL 5 against AMOUNTORDER 6 gives true.
    return !shipped.isNull() && shipped.asFloat() != lines.fieldByName("AMOUNTORDER").asFloat();
}

double columnSum(storage::TStoreDataset& lines, const QString& field) {
    double sum = 0;
    // An inactive dataset sums to 0.
    if (!lines.active()) return sum;
    const storage::Field& summed = lines.fieldByName(field.toStdString());
    // Every record is read through readRow, so the current record is not used to step through the
    // rows.
    for (int row = 0; row < lines.recordCount(); ++row) lines.readRow(row, [&] { sum += summed.asFloat(); });
    return sum;
}

}  // namespace torvix::orders
