/*
 * Builds a photo's server address and local file names, and installs a photo by finishing a
 * temporary file and renaming it over the photo. One process-wide mutex makes installs from any
 * thread happen one at a time.
 */
#include "exchange/downloads/photo_files.h"

#include <QFile>
#include <filesystem>
#include <mutex>

#include "exchange/transfer/server_address.h"

namespace torvix::exchange {
namespace {

// One photo install at a time, whichever thread asks.
std::mutex& installMutex() {
    // A function-local static is initialised once, even when several threads ask at the same time.
    static std::mutex mutex;
    return mutex;
}

QString inFolder(const QString& directory, const QString& name) {
    // Either separator is accepted. "C:\Photos\" with "F12.jpg" gives "C:\Photos\F12.jpg", and
    // "C:/Photos" gives "C:/Photos/F12.jpg".
    const bool endsInSeparator =
        directory.endsWith(QLatin1Char('/')) || directory.endsWith(QLatin1Char('\\'));
    return directory + (endsInSeparator ? QString() : QStringLiteral("/")) + name;
}

}  // namespace

QString photoUrl(const core::DeploySettings& deploy, std::int64_t code) {
    // Code 12 gives "/FOTO/f12.jpg", with a lower-case f unlike the local "F12.jpg".
    return scriptUrl(deploy, QStringLiteral("/FOTO/f%1.jpg").arg(code));
}

QString photoFile(const QString& directory, std::int64_t code) {
    return inFolder(directory, QStringLiteral("F%1.jpg").arg(code));
}

QString photoTemporaryFile(const QString& directory, std::int64_t code) {
    return inFolder(directory, QStringLiteral("F%1.tmp").arg(code));
}

QString backgroundPhotoTemporaryFile(const QString& directory, std::int64_t code) {
    return inFolder(directory, QStringLiteral("F%1.bg.tmp").arg(code));
}

std::int64_t localFileSize(const QString& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path.toStdString(), error);
    // The error_code overload reports a missing file as 0 instead of throwing.
    return error ? 0 : static_cast<std::int64_t>(size);
}

bool replaceFile(const QString& finished, const QString& target) {
    std::error_code error;
    // std::filesystem::rename replaces an existing target.
    std::filesystem::rename(finished.toStdString(), target.toStdString(), error);
    return !error;
}

bool installPhoto(const QString& temporary, const QString& photo) {
    // The lock is held across the rename, so no other install runs until the photo is in place.
    const std::lock_guard lock(installMutex());
    return replaceFile(temporary, photo);
}

bool installPhoto(const QByteArray& bytes, const QString& temporary, const QString& photo) {
    const std::lock_guard lock(installMutex());
    QFile file(temporary);
    // Truncate keeps the tail of an older, longer temporary file from staying behind the new
    // bytes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write or a failed flush removes the temporary file, so no partial file is left or
    // renamed.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
        QFile::remove(temporary);
        return false;
    }
    return replaceFile(temporary, photo);
}

}  // namespace torvix::exchange
