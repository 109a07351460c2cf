/*
 * Turns the arguments after the program's name into a CommandLine. The first argument picks the
 * command, and readOptions walks the rest, matching each against kOptions and rejecting any option
 * the chosen command does not take. Each option's apply function writes into the shared line, most
 * of them refusing a second use through setOnce. The leftover positional arguments go to the
 * select or table rule. Rules between options, such as --descending needing --sort, are checked
 * only after every option is read, so their order on the line does not matter. Every fault is
 * thrown as a UsageError.
 */
#include "command_line.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace torvix::tools {
namespace {

// One entry of the command table; words match exactly, so "Info" or "DUMP" is an unknown command.
struct CommandName {
    std::string_view name;
    Command command;
};

constexpr CommandName kCommands[] = {
    {"info", Command::Info},
    {"dump", Command::Dump},
    {"check", Command::Check},
    {"select", Command::Select},
};

// The commands an option belongs to, one bit each.
using CommandSet = unsigned;

// A command's bit is its enumerator's value, so Info gives 1, Dump 2, Check 4 and Select 8.
constexpr CommandSet bitOf(Command command) {
    return 1u << static_cast<unsigned>(command);
}

constexpr CommandSet kEveryCommand =
    bitOf(Command::Info) | bitOf(Command::Dump) | bitOf(Command::Check) | bitOf(Command::Select);
constexpr CommandSet kDumpOnly = bitOf(Command::Dump);
constexpr CommandSet kSelectOnly = bitOf(Command::Select);
constexpr CommandSet kDumpAndSelect = bitOf(Command::Dump) | bitOf(Command::Select);

// A second value for a filled slot is refused and names the option; the first value stays.
template <typename T>
void setOnce(std::optional<T>& slot, std::string_view option, T value) {
    if (slot) throw UsageError{std::string(option) + " given twice"};
    slot = std::move(value);
}

// Only these three spellings mean TAB; any other single byte is taken as it is, so "," gives ','.
// An empty text or "ab" gives nullopt.
std::optional<char> parseSeparator(std::string_view text) {
    if (text == "\\t" || text == "tab" || text == "TAB") return '\t';
    if (text.size() == 1) return text[0];
    return std::nullopt;
}

// Folds ASCII A to Z only; other bytes compare as they are. Used so that --param names clash
// regardless of letter case.
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// NAME=VALUE; a value of an optional sign and digits only is an integer.
QueryParam parseParam(std::string_view text) {
    // Both a missing '=' and an empty name ("=5") are refused. The value is everything after the
    // first '=' and may be empty or hold more '='.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        throw UsageError{"--param takes NAME=VALUE, not '" + std::string(text) + "'"};
    }
    QueryParam param;
    param.name = std::string(text.substr(0, equals));
    const std::string_view value = text.substr(equals + 1);
    // The sign is stripped only for the digit test: "-12" and "+7" are integers, while "+", "1.5"
    // and "" stay text.
    std::string_view digits = value;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    const bool integer = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!integer) {
        param.value = std::string(value);
        return param;
    }
    // from_chars takes a minus but no plus.
    const std::string_view number = value[0] == '+' ? digits : value;
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // Only digits reach here, so the only failure is range: "9223372036854775808" overflows int64
    // and is refused rather than bound as text.
    if (error != std::errc() || end != number.data() + number.size()) {
        throw UsageError{"--param " + param.name + ": " + std::string(value) +
                         " is out of the integer range"};
    }
    param.value = parsed;
    return param;
}

void applyPassword(CommandLine& line, std::string_view value) {
    setOnce(line.request.password, "--password", std::string(value));
}

// The form is checked before setOnce, so a malformed second --separator reports its form, not the
// repeat.
void applySeparator(CommandLine& line, std::string_view value) {
    const std::optional<char> separator = parseSeparator(value);
    if (!separator) {
        throw UsageError{"--separator takes one character, `\\t` or `tab`, not '" + std::string(value) + "'"};
    }
    setOnce(line.separator, "--separator", *separator);
}

void applyFilter(CommandLine& line, std::string_view value) {
    setOnce(line.view.filter, "--filter", std::string(value));
}

// Unlike the setOnce options, an empty list ("--sort=") is refused as well; the list is kept as
// typed.
void applySort(CommandLine& line, std::string_view value) {
    if (line.view.sortFields) throw UsageError{"--sort given twice"};
    if (value.empty()) throw UsageError{"--sort needs field names"};
    line.view.sortFields = std::string(value);
}

// Flag options ignore the value, and repeating them is harmless.
void applyCaseInsensitive(CommandLine& line, std::string_view) {
    line.view.caseInsensitive = true;
}

void applyDescending(CommandLine& line, std::string_view) {
    line.view.descending = true;
}

// Names clash without regard to case, so "--param id=1 --param ID=2" is refused; the parameters
// keep their command-line order.
void applyParam(CommandLine& line, std::string_view value) {
    QueryParam param = parseParam(value);
    for (const QueryParam& given : line.select.params) {
        if (sameNameIgnoringCase(given.name, param.name)) {
            throw UsageError{"--param " + param.name + " given twice"};
        }
    }
    line.select.params.push_back(std::move(param));
}

void applyEncoding(CommandLine& line, std::string_view value) {
    const std::optional<OutputEncoding> encoding = parseOutputEncoding(value);
    if (!encoding) throw UsageError{"--encoding takes utf-8 or cp1251, not '" + std::string(value) + "'"};
    setOnce(line.encoding, "--encoding", *encoding);
}

// One row of the option table: whether the option needs a value, which commands take it, and the
// function that stores it into the line.
struct Option {
    std::string_view name;
    bool takesValue;
    CommandSet commands;
    void (*apply)(CommandLine& line, std::string_view value);
};

constexpr Option kOptions[] = {
    {"--password", true, kEveryCommand, applyPassword},
    {"--separator", true, kDumpAndSelect, applySeparator},
    {"--filter", true, kDumpOnly, applyFilter},
    {"--sort", true, kDumpOnly, applySort},
    {"--case-insensitive", false, kDumpOnly, applyCaseInsensitive},
    {"--descending", false, kDumpOnly, applyDescending},
    {"--param", true, kSelectOnly, applyParam},
    {"--encoding", true, kEveryCommand, applyEncoding},
};

// The option an argument names: exactly, or followed by '=' and its value
// when it takes one.
const Option* findOption(std::string_view arg) {
    // A joined form needs '=' right after the full name, so "--sort=A;B" matches --sort. A flag
    // written as "--descending=x" matches nothing and is reported as an unknown option.
    for (const Option& option : kOptions) {
        if (arg == option.name) return &option;
        const bool joined = option.takesValue && arg.size() > option.name.size() &&
                            arg.substr(0, option.name.size()) == option.name &&
                            arg[option.name.size()] == '=';
        if (joined) return &option;
    }
    return nullptr;
}

Command parseCommand(std::string_view name) {
    for (const CommandName& known : kCommands) {
        if (known.name == name) return known.command;
    }
    throw UsageError{"unknown command '" + std::string(name) + "'"};
}

// Reads the options into the line and returns the other arguments in order.
std::vector<std::string> readOptions(const std::vector<std::string_view>& args, CommandLine& line) {
    std::vector<std::string> positional;
    // Starts at 1 because args[0] is the command word, already parsed.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Everything after "--" is positional even when it begins with '-'; the "--" itself is
        // dropped.
        if (arg == "--") {
            positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              args.end());
            break;
        }
        const Option* option = findOption(arg);
        if (option == nullptr) {
            // A lone "-" counts as a positional argument, as does any word not beginning with '-'.
            if (arg.size() > 1 && arg[0] == '-')
                throw UsageError{"unknown option '" + std::string(arg) + "'"};
            positional.emplace_back(arg);
            continue;
        }
        // The command is known before any option is read, so "check --sort X" fails here instead
        // of being ignored.
        if ((option->commands & bitOf(line.command)) == 0) {
            throw UsageError{std::string(option->name) + " is not an option of " + std::string(args[0])};
        }
        std::string_view value;
        // In the joined form the value follows '=' and may be empty ("--filter="). A flag given by
        // its bare name leaves the value empty.
        if (arg.size() > option->name.size()) {
            value = arg.substr(option->name.size() + 1);
        } else if (option->takesValue) {
            // The next argument is taken as the value even if it begins with '-', so "--filter -x"
            // filters on "-x".
            if (i + 1 >= args.size()) throw UsageError{std::string(option->name) + " needs a value"};
            value = args[++i];
        }
        option->apply(line, value);
    }
    return positional;
}

// Exactly DIR and STATEMENT; an empty DIR is refused, but an empty statement passes. The password
// is copied across, so --password reaches select as well.
void takeSelectArguments(const std::vector<std::string>& positional, CommandLine& line) {
    if (positional.empty() || positional[0].empty()) throw UsageError{"no table directory given"};
    if (positional.size() < 2) throw UsageError{"no statement given"};
    if (positional.size() > 2) throw UsageError{"unexpected argument '" + positional[2] + "'"};
    line.select.directory = positional[0];
    line.select.statement = positional[1];
    line.select.password = line.request.password;
}

// Exactly one FILE. The dependency checks run here, after every option has been read.
void takeTableArguments(const std::vector<std::string>& positional, CommandLine& line) {
    if (positional.empty() || positional[0].empty()) throw UsageError{"no table file given"};
    if (positional.size() > 1) throw UsageError{"unexpected argument '" + positional[1] + "'"};
    line.request.path = positional[0];
    if (line.view.descending && !line.view.sortFields) throw UsageError{"--descending needs --sort"};
    if (line.view.caseInsensitive && !line.view.sortFields && !line.view.filter) {
        throw UsageError{"--case-insensitive needs --filter or --sort"};
    }
}

}  // namespace

// args[0] must be the command word; an unknown command is refused before any option is looked at.
CommandLine parseCommandLine(const std::vector<std::string_view>& args) {
    if (args.empty()) throw UsageError{"no command given"};
    CommandLine line;
    line.command = parseCommand(args[0]);
    const std::vector<std::string> positional = readOptions(args, line);
    if (line.command == Command::Select) {
        takeSelectArguments(positional, line);
    } else {
        takeTableArguments(positional, line);
    }
    return line;
}

}  // namespace torvix::tools
