/*
 * Reads the STRVR element of the settlements answer into a SettlementsReply: three counters from
 * its attributes, then one Statement for each VRSTR child. Every number goes through a trimmed
 * QString conversion, so a missing attribute or child gives empty text and reads 0.
 */
#include "exchange/settlements/settlements_reply.h"

#include <pugixml.hpp>

namespace torvix::exchange {
namespace {

const QString kAbsent = QStringLiteral("~~~@@@~~~");

std::int64_t integerOf(const char* text) {
    // Blanks around a number are allowed, and any other character makes the result 0: " 12 " reads
    // 12, while "12a" reads 0.
    return QString::fromUtf8(text).trimmed().toLongLong();
}

// Amounts come with "." as the decimal separator, whatever the user's.
double amountOf(const pugi::xml_node& node) {
    return QString::fromUtf8(node.child_value()).trimmed().toDouble();
}

Statement statementOf(const pugi::xml_node& row) {
    Statement s;
    s.id = integerOf(row.attribute("ID").value());
    s.dt = integerOf(row.attribute("DT").value());
    // Children are matched by exact name; unknown ones are skipped, and a repeated one overwrites
    // the earlier value.
    for (const pugi::xml_node& value : row.children()) {
        const std::string_view name = value.name();
        if (name == "NACHOST") {
            s.opening = amountOf(value);
        } else if (name == "PRIHOD") {
            s.payments = amountOf(value);
        } else if (name == "RASHOD") {
            s.shipments = amountOf(value);
        } else if (name == "KONOST") {
            s.closing = amountOf(value);
        } else if (name == "KOMENT") {
            const QString comment = QString::fromUtf8(value.child_value()).trimmed();
            s.comment = comment == kAbsent ? QString() : comment;
        }
    }
    return s;
}

}  // namespace

SettlementsReply readSettlementsReply(const pugi::xml_document& document) {
    SettlementsReply reply;
    const pugi::xml_node statements = document.document_element().child("STRVR");
    reply.rows = integerOf(statements.attribute("ROWS").value());
    reply.preparing = integerOf(statements.attribute("RASHCHET").value());
    reply.preparedAt = integerOf(statements.attribute("DTVR").value());
    for (const pugi::xml_node& row : statements.children("VRSTR"))
        reply.statements.push_back(statementOf(row));
    return reply;
}

}  // namespace torvix::exchange
