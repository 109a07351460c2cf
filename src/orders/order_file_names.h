#pragma once

#include <QString>

namespace torvix::orders {

// directory + baseName + n + ".kvt" with the lowest n from 1 whose file does
// not exist; `directory` ends with a separator.
QString freeOrderFileName(const QString& directory, const QString& baseName = QStringLiteral("Order"));

}  // namespace torvix::orders
