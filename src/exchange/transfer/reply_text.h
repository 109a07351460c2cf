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

// A page with a doctype: what a proxy or a broken server answers in place
// of the file or the text asked for.
bool isErrorPage(const QByteArray& reply);

// Without the blanks and control characters around it.
QByteArray trimmedReply(const QByteArray& reply);

// Reads an XML answer (UTF-8) into the document; an answer that is not
// well-formed is shown as unreadable, with the parser's reason, and false
// comes back.
bool readReplyDocument(const QByteArray& reply, pugi::xml_document& document, core::Dialogs& dialogs);

}  // namespace torvix::exchange
