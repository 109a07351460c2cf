#pragma once

#include <QString>
#include <exception>

namespace torvix::core {

// What the program says when one of its tables cannot be read: the folder
// where the tables should be. The table engine's own reason goes with it as
// the detail.
QString tableErrorMessage(const QString& dataDirectory);

// The reason an engine error gives, for the user: UTF-8 as the engine's
// paths are, or Windows-1251 as its field names and texts are.
QString errorReason(const std::exception& error);

}  // namespace torvix::core
