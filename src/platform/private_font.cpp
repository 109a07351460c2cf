/*
 * Registers a font file with Qt's application font database for the object's lifetime; id_ stays
 * -1 when the file is absent or rejected, so nothing is removed.
 */
#include "platform/private_font.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace torvix::platform {

PrivateFont::PrivateFont(const QString& directory, const QString& fileName) {
    const QString path = QDir(directory).filePath(fileName);
    if (QFileInfo(path).isFile()) id_ = QFontDatabase::addApplicationFont(path);
}

PrivateFont::~PrivateFont() {
    if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
}

QStringList PrivateFont::families() const {
    return id_ >= 0 ? QFontDatabase::applicationFontFamilies(id_) : QStringList{};
}

}  // namespace torvix::platform
