#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Files the targets of the program's readers hand their bytes over in.
namespace torvix::fuzz {

// The bytes as the named file of a directory of the target's own, removed
// at exit; in memory where there is room for it (/dev/shm), since the
// program's writers sync every file they write. Returns the file's path.
inline QString scratchFile(const QString& name, const QByteArray& bytes) {
    static const QTemporaryDir directory(
        (QFileInfo(QStringLiteral("/dev/shm")).isDir() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
        QStringLiteral("/torvix-fuzz-XXXXXX"));
    const QString path = directory.filePath(name);
    QFile file(path);
    if (!directory.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size())
        __builtin_trap();
    return path;
}

}  // namespace torvix::fuzz
