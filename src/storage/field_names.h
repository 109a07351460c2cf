#pragma once

#include <string_view>
#include <vector>

namespace torvix::storage {

// The names of a ';'-separated field list, blanks trimmed, empty parts left out.
std::vector<std::string_view> splitFieldNames(std::string_view names);

}  // namespace torvix::storage
