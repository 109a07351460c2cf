#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvix::storage {

// A LIKE pattern compiled once: `%` and `*` match any run of characters,
// `?` and `_` any one character, other characters themselves without case.
class TStoreMask {
public:
    // Throws StoreError "'%s' is an invalid mask at (%d)" for more than 30 runs.
    explicit TStoreMask(std::string_view pattern);

    // The whole text must match.
    bool matches(std::string_view text) const;

private:
    bool matchesContains(std::string_view text) const;

    struct Item {
        unsigned char upper = 0;  // the literal, upper-cased
        bool wildcard = false;    // any one character
        bool anyRunBefore = false;
        bool end = false;
    };

    std::vector<Item> items_;
    // "*text*" (the usual column filter) is a plain search for one run of
    // literals: `contains_` holds them upper-cased, `startsRun_` marks the
    // characters of either case that can begin it.
    bool isContains_ = false;
    std::string contains_;
    bool startsRun_[256] = {};
};

}  // namespace torvix::storage
