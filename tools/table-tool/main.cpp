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
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "table_commands.h"
#include "terminal_text.h"

namespace {

using torvix::tools::Command;
using torvix::tools::CommandLine;
using torvix::tools::UsageError;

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
            return torvix::tools::runDump(line.request, line.view, line.separator.value_or('\t'));
        case Command::Check:
            return torvix::tools::runCheck(line.request);
        case Command::Select:
            return torvix::tools::runSelect(line.select, line.separator.value_or('\t'));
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
        line = torvix::tools::parseCommandLine(args);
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
