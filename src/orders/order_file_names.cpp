/*
 * Builds the names of new order files and the captions of order pages from file paths.
 */
#include "orders/order_file_names.h"

#include <QDir>
#include <QFileInfo>

namespace torvix::orders {

QString freeOrderFileName(const QString& directory, const QString& baseName) {
    for (int n = 1;; ++n) {
        // The first arg fills %1 and %2 and the second fills %3, so "C:/data/" and "Order" give
        // "C:/data/Order1.kvt", then "Order2.kvt", and so on.
        const QString name = QStringLiteral("%1%2%3.kvt").arg(directory, baseName).arg(n);
        if (!QFileInfo::exists(name)) return name;
    }
}

QString orderPageCaption(const QString& file, const QString& dataDirectory) {
    const QFileInfo info(file);
    const bool inDataDirectory = QDir(info.absolutePath()) == QDir(dataDirectory);
    // completeBaseName drops only the last suffix: "a.b.kvt" gives "a.b".
    const QString withoutExtension = info.path() + QLatin1Char('/') + info.completeBaseName();
    return inDataDirectory ? info.completeBaseName() : QDir::toNativeSeparators(withoutExtension);
}

}  // namespace torvix::orders
