#pragma once

#include <stdexcept>
#include <string>

namespace torvix::storage {

// The one exception type of the engine. Its message is one of the engine's
// fixed English texts; callers above the engine translate it into their own
// Russian message where they can.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace torvix::storage
