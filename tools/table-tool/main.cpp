// torvix-table: looks into table files without the desktop program.
//
//   torvix-table info   FILE [--password P]
//   torvix-table dump   FILE [--filter TEXT] [--sort FIELDS] [--case-insensitive] [--descending]
//                            [--password P] [--separator C]
//   torvix-table check  FILE [--password P]
//   torvix-table select DIR STATEMENT [--param NAME=VALUE]... [--password P] [--separator C]
//
// Every command also takes --encoding E, and "--" ends the options.
//
// Exit codes: 0 done, 1 the engine refused (its message goes to standard
// error), 2 the command line is wrong.

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table_commands.h"
#include "terminal_text.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: torvix-table info   FILE [--password P]\n"
    "       torvix-table dump   FILE [--filter TEXT] [--sort FIELDS] [--case-insensitive] [--descending]\n"
    "                                [--password P] [--separator C]\n"
    "       torvix-table check  FILE [--password P]\n"
    "       torvix-table select DIR STATEMENT [--param NAME=VALUE]... [--password P] [--separator C]\n"
    "\n"
    "  info    kind, record count, notes length and fields of the table\n"
    "  dump    the records as the text export writes them (Windows-1251, CR LF)\n"
    "  check   loads the table; exit 0 when it is sound, 1 with the reason when not\n"
    "  select  runs a SELECT statement on the table files in DIR and writes the\n"
    "          result as dump does\n"
    "\n"
    "  --password P        password of a protected table; for select, tried on every\n"
    "                      table file the statement opens\n"
    "  --separator C       one character between values (default TAB; `\\t` or `tab` for TAB)\n"
    "  --filter TEXT       only the records the condition accepts, e.g.\n"
    "                      \"OUTLET=0 AND NAMEPRODUCT LIKE '%oil%'\"\n"
    "  --sort FIELDS       records ordered by these fields, separated by ';'\n"
    "  --case-insensitive  letter case does not count in the filter's texts and the sort\n"
    "  --descending        the sort goes from the largest value down\n"
    "  --param NAME=VALUE  value of the statement's :NAME; an integer (digits with an\n"
    "                      optional sign) is bound as an integer, anything else as text\n"
    "  --encoding E        what is printed: utf-8 or cp1251 (default utf-8 on a terminal,\n"
    "                      cp1251, the tables' own bytes, into a file or pipe)\n"
    "  --                  the end of the options: what follows is FILE, DIR or\n"
    "                      STATEMENT even when it begins with '-'\n"
    "\n"
    "Texts given (filter, sort fields, statement, parameters, password) are read in\n"
    "the locale's encoding and handed to the tables in Windows-1251.\n";

enum class Command { Info, Dump, Check, Select };

struct CommandLine {
    Command command = Command::Info;
    torvix::tools::TableRequest request;
    torvix::tools::ViewOptions view;
    torvix::tools::SelectRequest select;
    char separator = '\t';
    std::optional<torvix::tools::OutputEncoding> encoding;
};

struct UsageError {
    std::string message;
};

std::optional<char> parseSeparator(std::string_view text) {
    if (text == "\\t" || text == "tab" || text == "TAB") return '\t';
    if (text.size() == 1) return text[0];
    return std::nullopt;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// NAME=VALUE; a value of an optional sign and digits only is an integer.
torvix::tools::QueryParam parseParam(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        throw UsageError{"--param takes NAME=VALUE, not '" + std::string(text) + "'"};
    }
    torvix::tools::QueryParam param;
    param.name = std::string(text.substr(0, equals));
    const std::string_view value = text.substr(equals + 1);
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
    if (error != std::errc() || end != number.data() + number.size()) {
        throw UsageError{"--param " + param.name + ": " + std::string(value) +
                         " is out of the integer range"};
    }
    param.value = parsed;
    return param;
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
    } else if (args[0] == "select") {
        line.command = Command::Select;
    } else {
        throw UsageError{"unknown command '" + std::string(args[0]) + "'"};
    }
    const bool dump = line.command == Command::Dump;
    const bool select = line.command == Command::Select;
    const std::string command(args[0]);

    std::vector<std::string> positional;
    bool haveSeparator = false;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded) {
            positional.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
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
        auto onlyFor = [&](bool allowed, const char* option) {
            if (!allowed) throw UsageError{std::string(option) + " is not an option of " + command};
        };
        if (auto value = optionValue("--password")) {
            if (line.request.password) throw UsageError{"--password given twice"};
            line.request.password = std::string(*value);
        } else if (auto value = optionValue("--separator")) {
            onlyFor(dump || select, "--separator");
            if (haveSeparator) throw UsageError{"--separator given twice"};
            const auto separator = parseSeparator(*value);
            if (!separator) {
                throw UsageError{"--separator takes one character, `\\t` or `tab`, not '" +
                                 std::string(*value) + "'"};
            }
            line.separator = *separator;
            haveSeparator = true;
        } else if (auto value = optionValue("--filter")) {
            onlyFor(dump, "--filter");
            if (line.view.filter) throw UsageError{"--filter given twice"};
            line.view.filter = std::string(*value);
        } else if (auto value = optionValue("--sort")) {
            onlyFor(dump, "--sort");
            if (line.view.sortFields) throw UsageError{"--sort given twice"};
            if (value->empty()) throw UsageError{"--sort needs field names"};
            line.view.sortFields = std::string(*value);
        } else if (arg == "--case-insensitive") {
            onlyFor(dump, "--case-insensitive");
            line.view.caseInsensitive = true;
        } else if (arg == "--descending") {
            onlyFor(dump, "--descending");
            line.view.descending = true;
        } else if (auto value = optionValue("--param")) {
            onlyFor(select, "--param");
            torvix::tools::QueryParam param = parseParam(*value);
            for (const auto& given : line.select.params) {
                if (sameNameIgnoringCase(given.name, param.name)) {
                    throw UsageError{"--param " + param.name + " given twice"};
                }
            }
            line.select.params.push_back(std::move(param));
        } else if (auto value = optionValue("--encoding")) {
            if (line.encoding) throw UsageError{"--encoding given twice"};
            line.encoding = torvix::tools::parseOutputEncoding(*value);
            if (!line.encoding) {
                throw UsageError{"--encoding takes utf-8 or cp1251, not '" + std::string(*value) + "'"};
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError{"unknown option '" + std::string(arg) + "'"};
        } else {
            positional.emplace_back(arg);
        }
    }

    if (select) {
        if (positional.empty() || positional[0].empty()) throw UsageError{"no table directory given"};
        if (positional.size() < 2) throw UsageError{"no statement given"};
        if (positional.size() > 2) throw UsageError{"unexpected argument '" + positional[2] + "'"};
        line.select.directory = positional[0];
        line.select.statement = positional[1];
        line.select.password = line.request.password;
        return line;
    }
    if (positional.empty() || positional[0].empty()) throw UsageError{"no table file given"};
    if (positional.size() > 1) throw UsageError{"unexpected argument '" + positional[1] + "'"};
    line.request.path = positional[0];
    if (line.view.descending && !line.view.sortFields) throw UsageError{"--descending needs --sort"};
    if (line.view.caseInsensitive && !line.view.sortFields && !line.view.filter) {
        throw UsageError{"--case-insensitive needs --filter or --sort"};
    }
    return line;
}

// The texts that go to the tables, from the encoding they were typed in to
// Windows-1251; file and directory names stay as the file system has them.
void convertTexts(CommandLine& line, const std::string& encoding) {
    auto convert = [&](std::string& text, const std::string& what) {
        try {
            text = torvix::tools::toWindows1251(text, encoding);
        } catch (const torvix::tools::TextError& error) {
            throw UsageError{what + " " + error.what()};
        }
    };
    if (line.request.password) convert(*line.request.password, "--password");
    if (line.view.filter) convert(*line.view.filter, "--filter");
    if (line.view.sortFields) convert(*line.view.sortFields, "--sort");
    if (line.select.password) convert(*line.select.password, "--password");
    convert(line.select.statement, "the statement");
    for (torvix::tools::QueryParam& param : line.select.params) {
        convert(param.name, "--param");
        if (auto* text = std::get_if<std::string>(&param.value)) convert(*text, "--param " + param.name);
    }
}

// Writes Windows-1251 text in the encoding chosen for the stream; false,
// with the reason on standard error, when that fails.
bool writeText(std::FILE* stream, std::optional<torvix::tools::OutputEncoding> chosen,
               std::string_view text) {
    std::string bytes;
    try {
        bytes = torvix::tools::fromWindows1251(text,
                                               chosen.value_or(torvix::tools::defaultOutputEncoding(stream)));
    } catch (const torvix::tools::TextError& error) {
        std::fprintf(stderr, "torvix-table: %s\n", error.what());
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() && std::fflush(stream) == 0)
        return true;
    std::fprintf(stderr, "Error writing output: %s\n", std::strerror(errno));
    return false;
}

std::string run(const CommandLine& line) {
    switch (line.command) {
        case Command::Info:
            return torvix::tools::runInfo(line.request);
        case Command::Dump:
            return torvix::tools::runDump(line.request, line.view, line.separator);
        case Command::Check:
            return torvix::tools::runCheck(line.request);
        case Command::Select:
            return torvix::tools::runSelect(line.select, line.separator);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "");  // the encoding of the arguments; numbers keep the C forms
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    CommandLine line;
    try {
        line = parseCommandLine(args);
        convertTexts(line, torvix::tools::argumentEncoding());
    } catch (const UsageError& error) {
        std::fprintf(stderr, "torvix-table: %s\n\n%s", error.message.c_str(), kUsage);
        return kUsageError;
    }

    std::string output;
    try {
        output = run(line);
    } catch (const std::exception& error) {
        writeText(stderr, line.encoding, std::string(error.what()) + "\n");
        return kFailed;
    }
    return writeText(stdout, line.encoding, output) ? 0 : kFailed;
}
