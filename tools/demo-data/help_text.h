#pragma once

#include <QString>

// The help the main window's "Вызов справки..." opens: "readme.txt" in the
// program home, handed to the desktop's text viewer.
namespace torvix::demo {

QString helpText();

}  // namespace torvix::demo
