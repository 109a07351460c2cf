#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What a second start says to the running copy over the local socket.
//
// Every message is one frame: a 4-byte big-endian body length, then the body:
// one kind byte and the text in UTF-8. The receiver answers each frame with
// one acknowledgement byte once it has handled it, and the sender sends the
// next frame only after that byte has arrived.
namespace torvix::platform::handoff {

enum class Kind : char {
    BringToFront = 'A',
    FileName = 'F',
};

struct Message {
    Kind kind;
    QString text;
    friend bool operator==(const Message&, const Message&) = default;
};

inline constexpr char kAcknowledgement = '\x06';
// A file name is far shorter; anything longer is not from our sender.
inline constexpr quint32 kMaxBodyLength = 64 * 1024;

QByteArray encode(const Message& message);

// Collects the bytes of one connection and gives back whole messages.
class FrameReader {
public:
    void append(const QByteArray& bytes) { buffer_.append(bytes); }
    // The next whole message, or nothing while it is incomplete or the
    // stream is broken (see broken()).
    std::optional<Message> next();
    bool broken() const { return broken_; }

private:
    QByteArray buffer_;
    bool broken_ = false;
};

}  // namespace torvix::platform::handoff
