#include "catalog/description_index.h"

#include "core/win1251_codec.h"
#include "storage/value_text.h"

namespace torvix::catalog {
void DescriptionIndex::openComments() {
    if (!comments_.active()) comments_.open();
}

bool DescriptionIndex::hasDescription(std::int64_t code) {
    if (!gathered_) {
        openComments();
        described_.clear();
        storage::Field& id = comments_.fieldByName("PRODUCTID");
        storage::Field& comment = comments_.fieldByName("COMMENT");
        for (int row = 0, rows = comments_.recordCount(); row < rows; ++row)
            comments_.readRow(row, [&] {
                if (!comment.isNull() && !storage::trimBlanks(comment.asString()).empty())
                    described_.insert(id.asInteger());
            });
        gathered_ = true;
    }
    return described_.count(code) != 0;
}

std::optional<QString> DescriptionIndex::descriptionOf(std::int64_t code) {
    openComments();
    if (!comments_.Locate("PRODUCTID", {storage::Value(code)})) return std::nullopt;
    const storage::Field& comment = comments_.fieldByName("COMMENT");
    if (comment.isNull()) return std::nullopt;
    return core::win1251::toQString(comment.asString());
}

void DescriptionIndex::invalidate() {
    gathered_ = false;
    described_.clear();
}

}  // namespace torvix::catalog
