/*
 * Decodes one sorted Windows-1251 choice on demand; an index out of range yields an empty string.
 */
#include "catalog/filters/cell_choices.h"

#include "core/win1251_codec.h"

namespace torvix::catalog {

QString StoredTextChoices::text(int index) const {
    if (index < 0 || index >= count()) return {};
    return core::win1251::toQString(sorted_[static_cast<std::size_t>(index)]);
}

}  // namespace torvix::catalog
