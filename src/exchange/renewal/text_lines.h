#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <string_view>
#include <vector>

// Single-byte text as the program's text files are read: lines that end at
// CR, at LF or at CR LF, and values trimmed of blanks and control characters.
namespace torvix::exchange {

// The lines without their ends; text after the last line end is a line of
// its own, an empty text has none.
QList<QByteArray> splitLines(const QByteArray& text);
// The same lines as views into the text.
std::vector<QByteArrayView> lineViews(QByteArrayView text);

// Without the blanks and control characters at both ends.
std::string_view trimmedText(std::string_view text);

}  // namespace torvix::exchange
