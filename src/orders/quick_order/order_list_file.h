#pragma once

#include <QString>

// An order list kept in a file: CSV or text, in UTF-8 or Windows-1251, or
// a sheet the program wrote (".xls").
namespace torvix::orders {

// The file's text, its encoding told by its bytes: UTF-8 when they read as
// UTF-8 (with or without its byte order mark), else Windows-1251; a sheet
// the program wrote as orderListOfSheet gives it. Throws RefusedList
// (order_list_text.h) for a file that cannot be read, one larger than any
// order list, a damaged sheet, and bytes that are none of these (a
// spreadsheet program's workbook, UTF-16, a picture).
QString readOrderListFile(const QString& path);

}  // namespace torvix::orders
