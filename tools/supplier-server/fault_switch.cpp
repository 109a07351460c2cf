#include "fault_switch.h"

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
    return "none";
}

void FaultSwitch::set(Fault fault, int count) {
    std::lock_guard lock(mutex_);
    fault_ = count == 0 ? Fault::None : fault;
    remaining_ = count;
}

Fault FaultSwitch::take() {
    std::lock_guard lock(mutex_);
    const Fault fault = fault_;
    if (remaining_ > 0 && --remaining_ == 0) fault_ = Fault::None;
    return fault;
}

}  // namespace torvix::supplier
