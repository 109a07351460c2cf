#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/value.h"

namespace torvix::storage {

enum class ParamType { Unknown, String, Integer, Float, Boolean, Date, Time, DateTime };

// A named parameter of a query and its value.
class TStoreParam {
public:
    explicit TStoreParam(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    ParamType type() const { return type_; }
    const Value& value() const { return value_; }
    bool isNull() const { return isNullValue(value_); }

    void setString(std::string value) { set(ParamType::String, Value{std::move(value)}); }
    void setInteger(std::int64_t value) { set(ParamType::Integer, Value{value}); }
    void setFloat(double value) { set(ParamType::Float, Value{value}); }
    void setBoolean(bool value) { set(ParamType::Boolean, Value{value}); }
    // Days since 1899-12-30 with the time of day as fraction.
    void setDate(double value) { set(ParamType::Date, Value{value}); }
    void setTime(double value) { set(ParamType::Time, Value{value}); }
    void setDateTime(double value) { set(ParamType::DateTime, Value{value}); }
    void clear() { value_ = Value{}; }
    void setType(ParamType type) { type_ = type; }

    // The text that stands for the parameter in the statement.
    std::string substitution(const std::string& dateFormat) const;

private:
    void set(ParamType type, Value value) {
        type_ = type;
        value_ = std::move(value);
    }

    std::string name_;
    ParamType type_ = ParamType::Unknown;
    Value value_;
};

// A statement text with its parameters taken out: each ":name" becomes "?",
// "::" stands for one colon, colons inside quoted text stay.
struct ParsedParams {
    std::string text;
    std::vector<std::string> names;         // in order of appearance
    std::vector<std::size_t> placeholders;  // where each "?" of a parameter stands in the text
};
ParsedParams extractParams(std::string_view sql);

// The statement with each placeholder replaced by its text. Only the marked
// places are replaced, so a "?" inside quoted text (a LIKE mask) stays.
std::string substituteParams(const ParsedParams& parsed, const std::vector<std::string>& texts);

// Formats a day-count date-time by a pattern of d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss.
std::string formatByPattern(double dateTime, std::string_view pattern);

}  // namespace torvix::storage
