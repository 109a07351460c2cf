/*
 * Compiles a LIKE pattern into items: one per literal or single-character wildcard, plus a closing
 * end item, each noting whether a run of any characters comes before it. matches walks these items
 * over a text. A pattern of a run, then literals only, then a run is matched instead by a direct
 * substring search.
 */
#include "storage/store_mask.h"

#include "storage/store_error.h"
#include "storage/win1251_case.h"

namespace torvix::storage {
namespace {
// Counts items that have a run before them, the end item included; adjacent run characters count
// once, so "%%a" holds one run.
constexpr int kMaxRuns = 30;
}  // namespace

TStoreMask::TStoreMask(std::string_view pattern) {
    bool anyRun = false;
    int runs = 0;
    auto push = [&](Item item, std::size_t position) {
        item.anyRunBefore = anyRun;
        // The position in the message is the 1-based place of the character closing the run; for a
        // trailing run it is the pattern's last character.
        if (anyRun && ++runs > kMaxRuns) {
            throw StoreError("'" + std::string(pattern) + "' is an invalid mask at (" +
                             std::to_string(position + 1) + ")");
        }
        anyRun = false;
        items_.push_back(item);
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const auto c = static_cast<unsigned char>(pattern[i]);
        if (c == '%' || c == '*') {
            anyRun = true;
        } else if (c == '?' || c == '_') {
            push(Item{0, true, false, false}, i);
        } else {
            push(Item{win1251::toUpper(c), false, false, false}, i);
        }
    }
    push(Item{0, false, false, true}, pattern.empty() ? 0 : pattern.size() - 1);

    // "*ab*" qualifies: 'A' has a run before it, 'B' has none, and the end item has one. A
    // wildcard or inner run, as in "*a?b*" or "*a*b*", uses the general walk.
    const bool literalsOnly = items_.size() >= 2 && items_.front().anyRunBefore && items_.back().anyRunBefore;
    isContains_ = literalsOnly;
    for (std::size_t i = 0; isContains_ && i + 1 < items_.size(); ++i) {
        isContains_ = !items_[i].wildcard && (i == 0 || !items_[i].anyRunBefore);
    }
    if (isContains_) {
        for (std::size_t i = 0; i + 1 < items_.size(); ++i) contains_ += static_cast<char>(items_[i].upper);
        for (int c = 0; c < 256; ++c) {
            // Marks every byte whose upper case equals the first literal, so the search compares
            // only from the second literal on.
            startsRun_[c] = win1251::toUpper(static_cast<unsigned char>(c)) == items_.front().upper;
        }
    }
}

bool TStoreMask::matchesContains(std::string_view text) const {
    const std::size_t n = contains_.size();
    if (text.size() < n) return false;
    const std::size_t last = text.size() - n;
    for (std::size_t i = 0; i <= last; ++i) {
        if (!startsRun_[static_cast<unsigned char>(text[i])]) continue;
        std::size_t k = 1;
        while (k < n && win1251::toUpper(static_cast<unsigned char>(text[i + k])) ==
                            static_cast<unsigned char>(contains_[k])) {
            ++k;
        }
        if (k == n) return true;
    }
    return false;
}

bool TStoreMask::matches(std::string_view text) const {
    if (isContains_) return matchesContains(text);
    // Backtracking to the latest any-run item is enough: a later run can
    // absorb anything an earlier one could, so the search stays linear in
    // practice and never explodes.
    std::size_t item = 0;
    std::size_t pos = 0;
    std::size_t backtrackItem = std::string_view::npos;
    std::size_t backtrackPos = 0;
    while (true) {
        const Item& it = items_[item];
        // Records a restart point the first time a run-preceded item is reached; later returns to
        // it keep that point and only advance its position.
        if (it.anyRunBefore && backtrackItem != item) {
            backtrackItem = item;
            backtrackPos = pos;
        }
        bool matched;
        if (it.end) {
            if (it.anyRunBefore) return true;  // a trailing run takes any rest
            matched = pos == text.size();
            if (matched) return true;
        } else {
            matched = pos < text.size() &&
                      (it.wildcard || win1251::toUpper(static_cast<unsigned char>(text[pos])) == it.upper);
        }
        if (matched) {
            ++item;
            ++pos;
            continue;
        }
        // Fails once the run has taken the whole text or no run precedes the mismatch. With "a%b"
        // on "axb", 'B' fails at 'x', the run takes 'x', and 'B' then matches before the end item.
        if (backtrackItem == std::string_view::npos || backtrackPos >= text.size()) return false;
        item = backtrackItem;
        pos = ++backtrackPos;
    }
}

}  // namespace torvix::storage
