/*
 * Splits single-byte text into lines at CR, LF or CR LF, and trims bytes at or below the blank
 * from both ends of a text; splitLines copies what lineViews finds, so the two agree on every line
 * end.
 */
#include "exchange/renewal/text_lines.h"

#include <cstring>

namespace torvix::exchange {

QList<QByteArray> splitLines(const QByteArray& text) {
    QList<QByteArray> lines;
    for (QByteArrayView line : lineViews(text)) lines.append(line.toByteArray());
    return lines;
}

std::vector<QByteArrayView> lineViews(QByteArrayView text) {
    std::vector<QByteArrayView> lines;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const auto* newline =
            static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (newline == nullptr) newline = end;
        const auto* carriageReturn =
            static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(newline - at)));
        // A line stops at whichever comes first, a CR before the LF or the LF itself; for "a\rb\n"
        // the CR ends "a" and the LF ends "b".
        const char* lineEnd = carriageReturn != nullptr ? carriageReturn : newline;
        lines.emplace_back(at, lineEnd - at);
        // A final LF leaves the loop with nothing after it, so no empty last line is added.
        if (lineEnd == end) break;
        // CR LF is stepped over as one two-byte end, so "a\r\nb" gives "a" and "b" with no empty
        // line between.
        at = lineEnd + (*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::string_view trimmedText(std::string_view text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace torvix::exchange
