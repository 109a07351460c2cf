// torvix-table: looks into table files without the desktop program.
//
//   torvix-table info  FILE [--password P]
//   torvix-table dump  FILE [--password P] [--separator C]
//   torvix-table check FILE [--password P]
//
// Exit codes: 0 done, 1 the table could not be opened (the engine's message
// goes to standard error), 2 the command line is wrong.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table_commands.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: torvix-table info  FILE [--password P]\n"
    "       torvix-table dump  FILE [--password P] [--separator C]\n"
    "       torvix-table check FILE [--password P]\n"
    "\n"
    "  info   kind, record count, notes length and fields of the table\n"
    "  dump   the records as the text export writes them (Windows-1251, CR LF)\n"
    "  check  loads the table; exit 0 when it is sound, 1 with the reason when not\n"
    "\n"
    "  --password P   password of a protected table\n"
    "  --separator C  one character between values (default TAB; `\\t` or `tab` for TAB)\n";

enum class Command { Info, Dump, Check };

struct CommandLine {
    Command command = Command::Info;
    torvix::tools::TableRequest request;
    char separator = '\t';
};

struct UsageError {
    std::string message;
};

std::optional<char> parseSeparator(std::string_view text) {
    if (text == "\\t" || text == "tab" || text == "TAB") return '\t';
    if (text.size() == 1) return text[0];
    return std::nullopt;
}

CommandLine parseCommandLine(const std::vector<std::string_view>& args) {
    if (args.empty()) throw UsageError{"no command given"};
    CommandLine line;
    if (args[0] == "info") {
        line.command = Command::Info;
    } else if (args[0] == "dump") {
        line.command = Command::Dump;
    } else if (args[0] == "check") {
        line.command = Command::Check;
    } else {
        throw UsageError{"unknown command '" + std::string(args[0]) + "'"};
    }

    bool haveFile = false;
    bool haveSeparator = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // An option's value follows it or is joined to it by '='.
        auto optionValue = [&](std::string_view name) -> std::optional<std::string_view> {
            if (arg == name) {
                if (i + 1 >= args.size()) throw UsageError{std::string(name) + " needs a value"};
                return args[++i];
            }
            if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
                return arg.substr(name.size() + 1);
            }
            return std::nullopt;
        };
        if (auto value = optionValue("--password")) {
            if (line.request.password) throw UsageError{"--password given twice"};
            line.request.password = std::string(*value);
        } else if (auto value = optionValue("--separator")) {
            if (line.command != Command::Dump) throw UsageError{"--separator is for dump only"};
            if (haveSeparator) throw UsageError{"--separator given twice"};
            const auto separator = parseSeparator(*value);
            if (!separator) {
                throw UsageError{"--separator takes one character, `\\t` or `tab`, not '" + std::string(*value) +
                                 "'"};
            }
            line.separator = *separator;
            haveSeparator = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError{"unknown option '" + std::string(arg) + "'"};
        } else if (!haveFile) {
            line.request.path = std::string(arg);
            haveFile = true;
        } else {
            throw UsageError{"unexpected argument '" + std::string(arg) + "'"};
        }
    }
    if (!haveFile || line.request.path.empty()) throw UsageError{"no table file given"};
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    CommandLine line;
    try {
        line = parseCommandLine(args);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "torvix-table: %s\n\n%s", error.message.c_str(), kUsage);
        return kUsageError;
    }

    try {
        switch (line.command) {
            case Command::Info: torvix::tools::runInfo(line.request, stdout); break;
            case Command::Dump: torvix::tools::runDump(line.request, line.separator, stdout); break;
            case Command::Check: torvix::tools::runCheck(line.request, stdout); break;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kFailed;
    }
    return 0;
}
