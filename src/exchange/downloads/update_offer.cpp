/*
 * Decides from two sizes whether a program update is offered.
 */
#include "exchange/downloads/update_offer.h"

namespace torvix::exchange {

bool offersProgramUpdate(std::int64_t localProgramSize, std::optional<std::int64_t> publishedSize) {
    constexpr std::int64_t kSmallestProgram = 999999;
    if (!publishedSize || localProgramSize <= kSmallestProgram) return false;
    const std::int64_t difference = localProgramSize - *publishedSize;
    // Local 2,000,000 against published 2,000,001 differs by one and offers nothing, while
    // published 2,000,002 offers an update.
    return difference > 1 || difference < -1;
}

}  // namespace torvix::exchange
