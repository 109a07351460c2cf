#pragma once

#include <cstdint>
#include <optional>

// Whether the program file published on the web server ("/img/Torvix.exe")
// is another one than the running program.
namespace torvix::exchange {

// An update is offered when the running program is big enough to be a real
// build (more than 999999 bytes) and the published file's size differs from
// it by more than one byte. Without a published size nothing is offered.
bool offersProgramUpdate(std::int64_t localProgramSize, std::optional<std::int64_t> publishedSize);

}  // namespace torvix::exchange
