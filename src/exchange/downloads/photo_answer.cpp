/*
 * Decides whether a downloaded answer is accepted as a product photo before it is installed.
 */
#include "exchange/downloads/photo_answer.h"

#include "exchange/transfer/reply_text.h"

namespace torvix::exchange {
namespace {

// Answers of 1499 bytes or fewer are refused as photos.
constexpr qsizetype kLargestFaultyPhoto = 1499;

bool opensAsJpeg(const QByteArray& answer) {
    return answer.startsWith("\xFF\xD8");
}

}  // namespace

bool isInstallablePhoto(const QByteArray& answer, std::int64_t statedSize) {
    // A body shorter than statedSize was cut off in transfer and is refused.
    return answer.size() > kLargestFaultyPhoto && answer.size() >= statedSize && opensAsJpeg(answer) &&
           !isErrorPage(answer);
}

}  // namespace torvix::exchange
