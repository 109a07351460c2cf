/*
 * Helpers the exchange applies to the order server's raw replies: spotting a stray HTML page,
 * trimming the reply, and parsing XML, with parse failures reported to the user through the
 * dialogs port.
 */
#include "exchange/transfer/reply_text.h"

#include <QString>
#include <pugixml.hpp>

#include "core/ports.h"

namespace torvix::exchange {
namespace {

bool isBlank(char c) {
    // The cast to unsigned keeps bytes from 0x80 up, which are letters in UTF-8 or Windows-1251,
    // from counting as blank.
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

bool isErrorPage(const QByteArray& reply) {
    // The reply is uppercased first, so "<!doctype " anywhere in it matches too.
    return reply.toUpper().contains("<!DOCTYPE ");
}

QByteArray trimmedReply(const QByteArray& reply) {
    qsizetype begin = 0;
    qsizetype end = reply.size();
    while (begin < end && isBlank(reply.at(begin))) ++begin;
    while (end > begin && isBlank(reply.at(end - 1))) --end;
    return reply.mid(begin, end - begin);
}

bool readReplyDocument(const QByteArray& reply, pugi::xml_document& document, core::Dialogs& dialogs) {
    const pugi::xml_parse_result result = document.load_buffer(
        reply.constData(), static_cast<std::size_t>(reply.size()), pugi::parse_default, pugi::encoding_utf8);
    if (result) return true;
    dialogs.message(QStringLiteral("Ответ сервера не прочитан: ") + QString::fromUtf8(result.description()) +
                    QStringLiteral(" (позиция %1).").arg(result.offset));
    return false;
}

}  // namespace torvix::exchange
