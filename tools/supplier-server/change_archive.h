#pragma once

#include <string>
#include <vector>

// The catalogue renewal answer: a zip archive holding one member,
// "tmpdwnld.xml" — the number of change lines, the lines, then the XML tail
// on a line of its own (CR LF line ends).
namespace torvix::supplier {

std::string changeFile(const std::vector<std::string>& changeLines, const std::string& xmlTail);

// Throws std::runtime_error when the archive cannot be built.
std::string zipArchive(const std::string& memberName, const std::string& content);

}  // namespace torvix::supplier
