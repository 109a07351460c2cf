#pragma once

#include <QString>
#include <string>
#include <string_view>

// An article as people write it: "83866-205", "83866 205" and "83866.205"
// are one article. The key keeps letters and digits in upper case and drops
// blanks, dashes, dots and slashes.
namespace torvix::orders {

// Of Windows-1251 bytes, as the catalogue stores them.
std::string articleKey(std::string_view win1251);
std::string articleKey(const QString& text);

}  // namespace torvix::orders
