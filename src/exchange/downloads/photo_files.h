#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Product photos on disk: "F<code>.jpg" in the photo folder. The download
// window and the background download both install photos; each writes its
// own temporary file and puts it in place by a rename, one install at a time
// in the whole process, so a photo is never written by both at once and is
// never seen half-written.
namespace torvix::core {
struct DeploySettings;
}

namespace torvix::exchange {

// The photo on the order server: "/FOTO/f<code>.jpg" under its base.
QString photoUrl(const core::DeploySettings& deploy, std::int64_t code);

// The folder, a separator unless it already ends in one, "F", the code, ".jpg".
QString photoFile(const QString& directory, std::int64_t code);
// The download window's temporary file beside the photo: "F<code>.tmp".
QString photoTemporaryFile(const QString& directory, std::int64_t code);
// The background download's own temporary file: "F<code>.bg.tmp".
QString backgroundPhotoTemporaryFile(const QString& directory, std::int64_t code);

// The file's size in bytes; 0 when it is missing or cannot be read.
std::int64_t localFileSize(const QString& path);

// Renames the temporary file over the photo. False when it cannot.
bool installPhoto(const QString& temporary, const QString& photo);
// Writes the bytes to the temporary file and renames it over the photo.
bool installPhoto(const QByteArray& bytes, const QString& temporary, const QString& photo);

// Puts the finished file in place of the target by a rename, which replaces
// the target in one step. False when it cannot.
bool replaceFile(const QString& finished, const QString& target);

}  // namespace torvix::exchange
