#pragma once

#include <QIcon>

namespace torvix::orders {

enum class MarkCommand { MarkAll, UnmarkAll, Invert };

// The small pictures of the three mark buttons: a column of check boxes,
// all ticked, all empty, or ticked and empty swapped.
QIcon markCommandPicture(MarkCommand command);

}  // namespace torvix::orders
