#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Unpacking the zip archive the order server answers with. Only the one
// member the caller reads is written, as a plain file of the target
// directory; every other member is refused and nothing is written for it,
// so an archive can replace no other file of the directory (a table of
// orders or accounts) and reach nothing outside it.
namespace torvix::exchange {

struct UnpackedArchive {
    bool written = false;          // the member was in the archive and is written
    QStringList refused;           // the other members' names, in archive order
    std::optional<QString> error;  // the archive could not be read; nothing was written
};

UnpackedArchive unpackMember(const QString& zipFile, const QString& memberName,
                             const QString& targetDirectory);

}  // namespace torvix::exchange
