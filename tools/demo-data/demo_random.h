#pragma once

#include <cstdint>

namespace torvix::demo {

// A small deterministic generator (SplitMix64) whose sequence is the same on
// every platform and library, unlike the standard distributions.
class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed) : state_(seed) {}
    // An independent stream for one item, so that an item's values do not
    // depend on how many values were drawn before it.
    DemoRandom(std::uint64_t seed, std::uint64_t item) : state_(seed * 0x9E3779B97F4A7C15ull ^ (item + 1)) {
        next();
    }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. bound-1
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }
    // low .. high, both included
    int between(int low, int high) { return low + below(high - low + 1); }
    // 0.0 .. 1.0
    double fraction() { return static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53); }
    // True in `perMille` of a thousand cases.
    bool chance(int perMille) { return below(1000) < perMille; }

    // One element of a std::vector or a QList.
    template <typename Container>
    const auto& pick(const Container& items) {
        return items[below(static_cast<int>(items.size()))];
    }

private:
    std::uint64_t state_;
};

}  // namespace torvix::demo
