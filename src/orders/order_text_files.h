#pragma once

#include <QString>

// The order menu's and the "-w" service items' work with tab-separated
// text: order files and the catalogue made from text, an order file written
// as text. Each file produced takes the modification time of the file it was
// made from. Errors are thrown as storage::StoreError.
namespace torvix::orders {

// A new order file (N, PRODUCTID, AMOUNTORDER, TIP, KOMENT) filled from the
// text; for "Импорт заказа из текстового файла..." the order file is
// freeOrderFileName(data directory), for "Импорт заказа (-k)..." the text
// file's name with ".kvt".
void makeOrderFileFromText(const QString& textFile, const QString& orderFile);

// "Импорт каталога (-txt)...": the catalogue table file emptied and filled
// from the text. The caller closes its datasets on the file first.
void replaceCatalogueFromText(const QString& textFile, const QString& catalogueFile);

// "Экспорт заказа (-d)...": the order file as tab-separated text.
void exportOrderFileAsText(const QString& orderFile, const QString& textFile);

}  // namespace torvix::orders
