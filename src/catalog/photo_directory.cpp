/*
 * Keeps a set of the product codes that have a photo. The set is filled by listing the folder the
 * first time hasPhoto is called after setDirectory or invalidate. It is listed again only when
 * refreshIfChanged sees a new modification time.
 */
#include "catalog/photo_directory.h"

#include <QDir>
#include <QFileInfo>

namespace torvix::catalog {

void PhotoDirectory::setDirectory(const QString& directory) {
    // Setting the same folder again keeps the current listing.
    if (directory == directory_) return;
    directory_ = directory;
    listed_ = false;
}

QString PhotoDirectory::photoPath(std::int64_t code) const {
    const bool endsInSeparator =
        directory_.endsWith(QLatin1Char('/')) || directory_.endsWith(QLatin1Char('\\'));
    return directory_ + (endsInSeparator ? QString() : QStringLiteral("/")) +
           QStringLiteral("F%1.jpg").arg(code);
}

bool PhotoDirectory::hasPhoto(std::int64_t code) {
    if (!listed_) list();
    return codes_.count(code) != 0;
}

void PhotoDirectory::refreshIfChanged() {
    // Does nothing before the first listing; the next hasPhoto will list the folder anyway.
    if (listed_ && QFileInfo(directory_).lastModified() != listedAt_) list();
}

void PhotoDirectory::list() {
    codes_.clear();
    listed_ = true;
    listedAt_ = QFileInfo(directory_).lastModified();
    // An empty folder name still counts as listed, with no codes, so hasPhoto answers false
    // without looking at the disk again.
    if (directory_.isEmpty()) return;
    const QDir dir(directory_);
    for (const QString& name : dir.entryList({QStringLiteral("F*.jpg")}, QDir::Files)) {
        bool ok = false;
        // The code is the text between the "F" and ".jpg"; for "F123.jpg", mid(1, 8 − 5) gives
        // "123".
        const std::int64_t code = name.mid(1, name.size() - 5).toLongLong(&ok);
        // Only the exact name the code gives: "F007.jpg" is not product 7's.
        if (ok && name == QStringLiteral("F%1.jpg").arg(code)) codes_.insert(code);
    }
}

}  // namespace torvix::catalog
