#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>

#include "storage/store_table.h"

// The product descriptions of the comments table. Whether a product has
// one is asked for every drawn row and, with the description filter, for
// every product: the codes with a description are gathered once.
namespace torvix::catalog {

class DescriptionIndex {
public:
    // The data module's comments table; opened on first use, kept open.
    explicit DescriptionIndex(storage::TStoreTable& comments) : comments_(comments) {}

    // A record for the code whose trimmed COMMENT is not empty.
    bool hasDescription(std::int64_t code);
    // The COMMENT of the code's record; nothing when there is no record or
    // its COMMENT is null.
    std::optional<QString> descriptionOf(std::int64_t code);

    // After the comments table was replaced or changed.
    void invalidate();

    // The comments table is downloaded apart from the catalogue, so a home
    // may lack it or hold a damaged one: the products then have no
    // description, and this is told the engine's reason once (until the
    // next invalidate). It is called from painting, so it must not block.
    std::function<void(const QString& reason)> unavailable;

private:
    // False, with the reason told once, when the table cannot be read.
    bool openComments();

    storage::TStoreTable& comments_;
    std::unordered_set<std::int64_t> described_;
    bool gathered_ = false;
    bool failed_ = false;
};

}  // namespace torvix::catalog
