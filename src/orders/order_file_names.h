#pragma once

#include <QString>

namespace torvix::orders {

// directory + baseName + n + ".kvt" with the lowest n from 1 whose file does
// not exist; `directory` ends with a separator.
QString freeOrderFileName(const QString& directory, const QString& baseName = QStringLiteral("Order"));

// The caption of the order page an order file belongs to: the file's name
// without its extension when it lies directly in the data directory (which
// ends with a separator), else the whole path without the extension.
QString orderPageCaption(const QString& file, const QString& dataDirectory);

}  // namespace torvix::orders
