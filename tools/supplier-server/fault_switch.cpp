/*
 * Maps fault names to Fault values and back through one table, splits comma-separated path lists,
 * and keeps the switch that each answer consults. set replaces the fault, the count and the
 * prefixes together under the mutex. take checks, for one request path, whether the fault applies,
 * and counts down a positive count.
 */
#include "fault_switch.h"

#include <algorithm>
#include <array>
#include <utility>

namespace torvix::supplier {
namespace {

constexpr std::array<std::pair<Fault, std::string_view>, 7> kNames{{
    {Fault::None, "none"},
    {Fault::ErrorText, "error"},
    {Fault::ErrorTextUtf8, "error-utf8"},
    {Fault::HtmlPage, "html"},
    {Fault::SlowReply, "slow"},
    {Fault::DroppedConnection, "drop"},
    {Fault::MalformedReply, "malformed"},
}};

}  // namespace

std::optional<Fault> faultNamed(std::string_view name) {
    for (const auto& [fault, faultName] : kNames)
        if (faultName == name) return fault;
    return std::nullopt;
}

std::string_view nameOf(Fault fault) {
    for (const auto& [known, name] : kNames)
        if (known == fault) return name;
    // A value missing from the table reads as "none".
    return "none";
}

bool isRefusal(Fault fault) {
    return fault == Fault::ErrorText || fault == Fault::ErrorTextUtf8 || fault == Fault::HtmlPage;
}

// Empty pieces are dropped: "/a,,/b," gives "/a" and "/b".
std::vector<std::string> pathPrefixes(std::string_view commaSeparated) {
    std::vector<std::string> prefixes;
    while (!commaSeparated.empty()) {
        const std::size_t comma = commaSeparated.find(',');
        const std::string_view prefix = commaSeparated.substr(0, comma);
        if (!prefix.empty()) prefixes.emplace_back(prefix);
        if (comma == std::string_view::npos) break;
        commaSeparated.remove_prefix(comma + 1);
    }
    return prefixes;
}

void FaultSwitch::set(Fault fault, int count, std::vector<std::string> pathPrefixes) {
    std::lock_guard lock(mutex_);
    // A count of 0 switches the fault off at once.
    fault_ = count == 0 ? Fault::None : fault;
    remaining_ = count;
    prefixes_ = std::move(pathPrefixes);
}

Fault FaultSwitch::take(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (fault_ == Fault::None || !covers(path)) return Fault::None;
    const Fault fault = fault_;
    // A negative count never runs down. With a count of 2, two covered answers carry the fault and
    // the third does not. Paths that are not covered consume nothing.
    if (remaining_ > 0 && --remaining_ == 0) fault_ = Fault::None;
    return fault;
}

bool FaultSwitch::covers(std::string_view path) const {
    return prefixes_.empty() || std::any_of(prefixes_.begin(), prefixes_.end(), [path](const std::string& p) {
               // A plain prefix test: "/img/" covers "/img/product.zip". substr shortens itself
               // when the path is shorter than the prefix.
               return path.substr(0, p.size()) == p;
           });
}

}  // namespace torvix::supplier
