#include "orders/order_file_names.h"

#include <QFileInfo>

namespace torvix::orders {

QString freeOrderFileName(const QString& directory, const QString& baseName) {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1%2%3.kvt").arg(directory, baseName).arg(n);
        if (!QFileInfo::exists(name)) return name;
    }
}

}  // namespace torvix::orders
