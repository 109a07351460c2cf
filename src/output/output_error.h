#pragma once

#include <stdexcept>
#include <string>

namespace torvix::output {

// An export that cannot be written as asked: a file that cannot be created or
// written, or a value the spreadsheet format cannot hold. The message is
// English and names the file or the value; the action that started the export
// shows its own Russian message.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace torvix::output
