#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table_commands.h"
#include "terminal_text.h"

// The command line of torvix-table: the command, its file or directory and
// its options, checked against what that command takes.
namespace torvix::tools {

enum class Command { Info, Dump, Check, Select };

struct CommandLine {
    Command command = Command::Info;
    TableRequest request;
    ViewOptions view;
    SelectRequest select;
    std::optional<char> separator;  // TAB when not given
    std::optional<OutputEncoding> encoding;
};

// A command line the tool cannot run; the message says what is wrong.
struct UsageError {
    std::string message;
};

// The arguments after the program's name. Throws UsageError.
CommandLine parseCommandLine(const std::vector<std::string_view>& args);

}  // namespace torvix::tools
