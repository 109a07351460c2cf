#pragma once

#include <QString>

#include "core/client_settings.h"
#include "core/log_writer.h"

namespace torvix::exchange {

// The exchange's step markers in the log, written only while the user has
// logging on (asked on every line, as velmar.ini may change meanwhile).
class StepLog {
public:
    StepLog(core::ClientSettings settings, core::LogWriter writer)
        : settings_(std::move(settings)), writer_(std::move(writer)) {}

    void write(const QString& message) const {
        if (settings_.logEnabled()) writer_.write(message);
    }

private:
    core::ClientSettings settings_;
    core::LogWriter writer_;
};

}  // namespace torvix::exchange
