#pragma once

#include <QByteArray>
#include <QList>

// Splitting single-byte text into lines the way the program's text files
// are read: a line ends at CR, at LF or at CR LF.
namespace torvix::exchange {

// The lines without their ends; text after the last line end is a line of
// its own, an empty text has none.
QList<QByteArray> splitLines(const QByteArray& text);

}  // namespace torvix::exchange
