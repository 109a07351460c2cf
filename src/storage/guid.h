#pragma once

#include <string>

namespace torvix::storage {

// A new GUID from the system's random source, as 38 characters:
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} with upper-case hexadecimal digits.
std::string newGuidText();

}  // namespace torvix::storage
