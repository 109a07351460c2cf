#pragma once

#include <QString>

namespace torvix::core {

// What the program says when one of its tables cannot be read: the folder
// where the tables should be. The table engine's own reason goes with it as
// the detail.
QString tableErrorMessage(const QString& dataDirectory);

}  // namespace torvix::core
