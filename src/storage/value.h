#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace torvix::storage {

// A field or key value as it crosses the engine's interface: nothing, a
// boolean, an integer, a number (dates as days since 1899-12-30) or text
// (Windows-1251 bytes).
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

inline bool isNullValue(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

}  // namespace torvix::storage

namespace torvix::storage {

// Conversions of a loose value, as a field of another type would read it.
std::int64_t toInteger(const Value& v);
double toFloat(const Value& v);
bool toBoolean(const Value& v);
std::string toText(const Value& v);

}  // namespace torvix::storage
