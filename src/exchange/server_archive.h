#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Unpacking the zip archive the order server answers with. Only members
// with a plain file name are written, into the target directory; a name
// with a directory part, "..", an absolute path or a drive, and a symbolic
// link are refused and nothing is written for them.
namespace torvix::exchange {

struct UnpackedArchive {
    QStringList written;           // member names, as written
    QStringList refused;           // member names that were not written
    std::optional<QString> error;  // the archive could not be read; nothing was written
};

UnpackedArchive unpackArchive(const QString& zipFile, const QString& targetDirectory);

// Whether a member name is a plain file name of the target directory.
bool isPlainMemberName(const QString& name);

}  // namespace torvix::exchange
