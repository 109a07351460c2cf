#pragma once

#include <QString>

namespace torvix::core {
class TdmVelmar;
}

// "Сохранить как...": the current order as an order file (".kvt").
namespace torvix::orders {

// The save dialog's filters, by their 1-based index.
enum class SaveAsFilter { OrderFile = 1, Spreadsheet = 2 };

// The chosen name with the filter's extension in place of its own: ".kvt"
// or ".xls".
QString withFilterExtension(const QString& file, SaveAsFilter filter);

// "Файл с именем '%s' уже существует. Хотите заменить его ?"
QString overwriteQuestion(const QString& file);

// Writes the customer's open lines of both kinds whose product is in the
// current catalogue, through the data module's qvORDER, as an unprotected
// table file: N (= TIP), PRODUCTID, AMOUNTORDER, TIP, KOMENT. Throws
// storage::StoreError.
void saveCurrentOrderFile(core::TdmVelmar& dm, const QString& file);

}  // namespace torvix::orders
