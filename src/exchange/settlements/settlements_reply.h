#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace pugi {
class xml_document;
}

namespace torvix::exchange {

// One statement of "VRSTR".
struct Statement {
    std::int64_t id = 0;
    std::int64_t dt = 0;  // time stamp
    double opening = 0, payments = 0, shipments = 0, closing = 0;
    QString comment;  // "~~~@@@~~~" read as empty
};

// "STRVR" of the settlements answer; what is missing or not a number reads 0.
struct SettlementsReply {
    std::int64_t rows = 0;
    std::int64_t preparing = 0;   // RASHCHET
    std::int64_t preparedAt = 0;  // DTVR
    std::vector<Statement> statements;

    // The server is still preparing the statements.
    bool notReady() const { return rows < 1 || preparing != 0; }
};

SettlementsReply readSettlementsReply(const pugi::xml_document& document);

}  // namespace torvix::exchange
