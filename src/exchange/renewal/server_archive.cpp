/*
 * Opens the zip with consistency checks and walks every entry. Only the first entry named exactly
 * memberName that is not a Unix symbolic link is read into memory; every other name is added to
 * refused. The content is written only after the whole walk succeeded, through QSaveFile, under
 * the caller's member name in the target directory. An archive that cannot be opened, or an entry
 * that cannot be stat'ed or read, gives an error and no file.
 */
#include "exchange/renewal/server_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <memory>

namespace torvix::exchange {
namespace {

struct ArchiveRelease {
    // The archive is opened read-only, and zip_discard closes it without writing anything back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberRelease {
    void operator()(zip_file_t* member) const { zip_fclose(member); }
};
using Archive = std::unique_ptr<zip_t, ArchiveRelease>;

struct Member {
    QString name;
    zip_uint64_t index = 0;
    zip_uint64_t size = 0;
};

// Unix keeps the file mode in the upper 16 bits of the external attributes; attributes that cannot
// be read count as no link.
bool isSymbolicLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) < 0) return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

std::optional<QByteArray> readMember(zip_t* archive, const Member& member) {
    std::unique_ptr<zip_file_t, MemberRelease> file(zip_fopen_index(archive, member.index, 0));
    if (!file) return std::nullopt;
    // The buffer is sized from the stat size, and the read must fill it exactly or the member
    // counts as unreadable.
    QByteArray bytes(static_cast<qsizetype>(member.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file.get(), bytes.data(), member.size);
    if (read < 0 || static_cast<zip_uint64_t>(read) != member.size) return std::nullopt;
    return bytes;
}

}  // namespace

UnpackedArchive unpackMember(const QString& zipFile, const QString& memberName,
                             const QString& targetDirectory) {
    UnpackedArchive result;
    int errorCode = 0;
    const Archive archive(
        zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        result.error = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return result;
    }
    // The whole archive is read first, so a damaged one leaves nothing behind.
    std::optional<QByteArray> contents;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, 0, &stat) < 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
            result.error = QString::fromUtf8(zip_strerror(archive.get()));
            return result;
        }
        const QString name = QString::fromUtf8(stat.name);
        // A second entry with the same name is refused because contents is already set.
        if (name != memberName || contents || isSymbolicLink(archive.get(), index)) {
            result.refused << name;
            continue;
        }
        contents = readMember(archive.get(), {name, index, stat.size});
        if (!contents) {
            result.error = QString::fromUtf8(zip_strerror(archive.get()));
            return result;
        }
    }
    // Without the member, the result has neither written nor error.
    if (!contents) return result;
    // The path comes from memberName, not from the archive's entry name.
    QSaveFile file(QDir(targetDirectory).filePath(memberName));
    if (!file.open(QIODevice::WriteOnly) || file.write(*contents) != contents->size() || !file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.written = true;
    return result;
}

}  // namespace torvix::exchange
