#pragma once

#include <QByteArray>

namespace pugi {
class xml_document;
}

namespace torvix::core {
class Dialogs;
}

// What the order server's answers have in common once they arrived.
namespace torvix::exchange {

// Without the blanks and control characters around it.
QByteArray trimmedReply(const QByteArray& reply);

// Reads an XML answer (UTF-8) into the document; an answer that is not
// well-formed is shown as unreadable, with the parser's reason, and false
// comes back.
bool readReplyDocument(const QByteArray& reply, pugi::xml_document& document, core::Dialogs& dialogs);

}  // namespace torvix::exchange
