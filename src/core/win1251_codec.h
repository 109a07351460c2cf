#pragma once

#include <QString>
#include <string>
#include <string_view>

// The one conversion between the program's text (QString) and the
// single-byte Windows-1251 bytes of every file it reads and writes.
namespace torvix::core::win1251 {

QString toQString(std::string_view bytes);
// Characters the code page lacks become '?'.
std::string fromQString(const QString& text);
// The same from UTF-8 bytes, without a QString between for the usual text.
std::string fromUtf8(std::string_view utf8);

}  // namespace torvix::core::win1251
