#include "core/table_error.h"

namespace torvix::core {

QString tableErrorMessage(const QString& dataDirectory) {
    return QStringLiteral(
               "Не удается открыть одну из таблиц базы данных, которые должны находиться в каталоге '%1'.")
        .arg(dataDirectory);
}

}  // namespace torvix::core
