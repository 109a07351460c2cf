/*
 * Answers whether a product code has a description and fetches it from the comments table. The
 * first hasDescription call reads every record once into a set of codes. descriptionOf locates the
 * record each time. A read failure is remembered: the table is not retried, and unavailable is
 * told once, until invalidate clears both.
 */
#include "catalog/description_index.h"

#include "core/table_error.h"
#include "core/win1251_codec.h"
#include "storage/store_error.h"
#include "storage/value_text.h"

namespace torvix::catalog {

bool DescriptionIndex::openComments() {
    if (failed_) return false;
    try {
        if (!comments_.active()) comments_.open();
        // Looking up both fields inside the try means a table without them fails the same way as a
        // failed open.
        comments_.fieldByName("PRODUCTID");
        comments_.fieldByName("COMMENT");
        return true;
    } catch (const storage::StoreError& e) {
        failed_ = true;
        if (unavailable) unavailable(core::errorReason(e));
        return false;
    }
}

bool DescriptionIndex::hasDescription(std::int64_t code) {
    if (!gathered_) {
        // gathered_ is set before reading, so a failure is not retried on later calls, which
        // answer false.
        gathered_ = true;
        described_.clear();
        if (!openComments()) return false;
        storage::Field& id = comments_.fieldByName("PRODUCTID");
        storage::Field& comment = comments_.fieldByName("COMMENT");
        for (int row = 0, rows = comments_.recordCount(); row < rows; ++row)
            comments_.readRow(row, [&] {
                if (!comment.isNull() && !storage::trimBlanks(comment.asString()).empty())
                    described_.insert(id.asInteger());
            });
    }
    return described_.count(code) != 0;
}

std::optional<QString> DescriptionIndex::descriptionOf(std::int64_t code) {
    if (!openComments() || !comments_.Locate("PRODUCTID", {storage::Value(code)})) return std::nullopt;
    const storage::Field& comment = comments_.fieldByName("COMMENT");
    if (comment.isNull()) return std::nullopt;
    return core::win1251::toQString(comment.asString());
}

void DescriptionIndex::invalidate() {
    gathered_ = false;
    failed_ = false;
    described_.clear();
}

}  // namespace torvix::catalog
