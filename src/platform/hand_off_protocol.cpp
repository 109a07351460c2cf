/*
 * Frames hand-off messages: encode builds a length-prefixed frame, and FrameReader::next takes
 * whole frames off the front of its buffer, marking the stream broken for good on a zero or
 * oversized length or an unknown kind.
 */
#include "platform/hand_off_protocol.h"

#include <QtEndian>

namespace torvix::platform::handoff {

QByteArray encode(const Message& message) {
    const QByteArray text = message.text.toUtf8();
    const auto bodyLength = static_cast<quint32>(1 + text.size());
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(bodyLength, frame.data());
    frame.append(static_cast<char>(message.kind));
    frame.append(text);
    return frame;
}

std::optional<Message> FrameReader::next() {
    if (broken_ || buffer_.size() < 4) return std::nullopt;
    const auto bodyLength = qFromBigEndian<quint32>(buffer_.constData());
    if (bodyLength == 0 || bodyLength > kMaxBodyLength) {
        broken_ = true;
        return std::nullopt;
    }
    // Summing in 64 bits keeps 4 plus the length from overflowing; a length of 5 waits for 9
    // buffered bytes.
    if (static_cast<quint64>(buffer_.size()) < 4 + quint64{bodyLength}) return std::nullopt;
    const char kind = buffer_.at(4);
    if (kind != static_cast<char>(Kind::BringToFront) && kind != static_cast<char>(Kind::FileName)) {
        broken_ = true;
        return std::nullopt;
    }
    Message message{static_cast<Kind>(kind), QString::fromUtf8(buffer_.constData() + 5, bodyLength - 1)};
    buffer_.remove(0, 4 + bodyLength);
    return message;
}

}  // namespace torvix::platform::handoff
