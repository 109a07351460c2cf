#pragma once

#include <QByteArray>
#include <cstdint>

// What an answer to a photo request must be before it is installed over a
// product's photo. The download window and the background download both
// ask here, so neither puts an error page or a broken picture in place.
namespace torvix::exchange {

// Not an error page, more than 1499 bytes (less is no photo), not shorter
// than the size the server stated for it, and a JPEG picture (it opens with
// the start-of-image marker).
bool isInstallablePhoto(const QByteArray& answer, std::int64_t statedSize);

}  // namespace torvix::exchange
