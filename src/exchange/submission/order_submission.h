#pragma once

#include <cstdint>

#include "exchange/transfer/step_log.h"

namespace torvix::core {
class Clock;
class Dialogs;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::exchange {

class ServerClient;

// "ОТПРАВИТЬ ЗАЯВКУ": the unsent lines of the order on screen go to the
// order server in one form; the lines it accepts are stamped with the order
// number it gave, and the order's comment is kept in ordrprpts.d.
class OrderSubmission {
public:
    OrderSubmission(core::TdmVelmar& dm, const ServerClient& server, core::Dialogs& dialogs,
                    const core::Clock& clock, StepLog log);

    // orderPage: 1 "Моя Заявка", 2 "Заявка OUTLET"; other pages do nothing.
    // Asks for the confirmation and the comment, shows every message, and
    // returns the order number the lines were stamped with, or 0 when
    // nothing was sent. Engine errors propagate (nothing is stamped then).
    std::int64_t send(int orderPage);

private:
    core::TdmVelmar& dm_;
    const ServerClient& server_;
    core::Dialogs& dialogs_;
    const core::Clock& clock_;
    StepLog log_;
};

}  // namespace torvix::exchange
