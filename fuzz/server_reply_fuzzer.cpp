// Feeds arbitrary bytes to the readers of the order server's answers, the
// way the program takes them in: the answer trimmed, loaded with pugixml as
// UTF-8 and read as an order's answer and as the settlements'; the same
// bytes as a text read as a sign-in's answer.
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>

#include "core/ports.h"
#include "exchange/settlements/settlements_reply.h"
#include "exchange/submission/order_reply.h"
#include "exchange/transfer/reply_text.h"
#include "settings/sign_in_reply.h"

namespace {

// Only an unreadable answer is told, and it must say something.
class ReplyDialogs : public torvix::core::Dialogs {
public:
    void message(const QString& text) override {
        if (text.isEmpty()) __builtin_trap();
    }
    void information(const QString&) override { __builtin_trap(); }
    void warning(const QString&) override { __builtin_trap(); }
    void error(const QString&) override { __builtin_trap(); }
    void errorWithDetail(const QString&, const QString&) override { __builtin_trap(); }
    bool confirmYesNo(const QString&) override { __builtin_trap(); }
    bool confirmOkCancel(const QString&) override { __builtin_trap(); }
    std::optional<QString> confirmWithComment(const QString&, const QString&) override { __builtin_trap(); }
};

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The trimmed answer lies inside the bytes, with no blank at either end.
void checkTrimmed(const QByteArray& bytes, const QByteArray& trimmed) {
    if (!bytes.contains(trimmed)) __builtin_trap();
    if (!trimmed.isEmpty() && (isBlank(trimmed.front()) || isBlank(trimmed.back()))) __builtin_trap();
    if (torvix::exchange::trimmedReply(trimmed) != trimmed) __builtin_trap();
}

void readOrderAndSettlements(const QByteArray& answer) {
    ReplyDialogs dialogs;
    pugi::xml_document document;
    if (!torvix::exchange::readReplyDocument(answer, document, dialogs)) return;

    const torvix::exchange::OrderReply order = torvix::exchange::readOrderReply(document);
    // Every rejected line is one of the pieces between the commas.
    if (order.rejectedLines.size() > static_cast<std::size_t>(order.rejectedText.count(QLatin1Char(',')) + 1))
        __builtin_trap();

    // The marker of an absent comment never reaches a statement.
    for (const torvix::exchange::Statement& statement :
         torvix::exchange::readSettlementsReply(document).statements)
        if (statement.comment == QLatin1String("~~~@@@~~~")) __builtin_trap();
}

// As the settings window reads it: the answer decoded as UTF-8 and trimmed.
void readSignIn(const QByteArray& bytes) {
    const torvix::settings::ReplyReading reading =
        torvix::settings::readSignInReply(QString::fromUtf8(bytes).trimmed());
    // An answer is either read or refused with the parser's reason.
    if (reading.reply.has_value() == !reading.error.isEmpty()) __builtin_trap();
    if (reading.reply) (void)torvix::settings::accepted(*reading.reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)torvix::exchange::isErrorPage(bytes);
    const QByteArray answer = torvix::exchange::trimmedReply(bytes);
    checkTrimmed(bytes, answer);
    readOrderAndSettlements(answer);
    readSignIn(bytes);
    return 0;
}
