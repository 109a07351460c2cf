#pragma once

#include <QString>

namespace torvix::exchange {

// The free-text fields of a form: the text as the program keeps it
// (Windows-1251), as UTF-8, each byte as two upper-case hexadecimal digits.
// "abc" gives "616263"; an empty text an empty field.
QString HexUtf8(const QString& text);

}  // namespace torvix::exchange
