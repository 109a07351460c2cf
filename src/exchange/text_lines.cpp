#include "exchange/text_lines.h"

namespace torvix::exchange {

QList<QByteArray> splitLines(const QByteArray& text) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const char c = text.at(at);
        if (c != '\r' && c != '\n') continue;
        lines.append(text.mid(start, at - start));
        if (c == '\r' && at + 1 < size && text.at(at + 1) == '\n') ++at;
        start = at + 1;
    }
    if (start < size) lines.append(text.mid(start));
    return lines;
}

std::string_view trimmedText(std::string_view text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace torvix::exchange
