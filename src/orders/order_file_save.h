#pragma once

#include <QString>
#include <QStringList>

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

// The customer's open lines that an order file could not take: their
// product has left the catalogue.
struct LeftOutLines {
    int lines = 0;
    QStringList codes;  // each once, in the orders table's order
};

// Writes the customer's open lines of both kinds whose product is in the
// current catalogue, through the data module's qvORDER, as an unprotected
// table file: N (= TIP), PRODUCTID, AMOUNTORDER, TIP, KOMENT. Gives the
// lines left out. Throws storage::StoreError.
//
// When lines were left out, the main window then shows leftOutLinesMessage
// as an information box.
LeftOutLines saveCurrentOrderFile(core::TdmVelmar& dm, const QString& file);

// "В файл не записано строк: 2. Товаров с кодами 123, 456 нет в каталоге."
// or, for one product, "… Товара с кодом 123 нет в каталоге."
QString leftOutLinesMessage(const LeftOutLines& leftOut);

}  // namespace torvix::orders
