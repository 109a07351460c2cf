#pragma once

#include <QString>

// The sectioned configuration text file: every access opens, reads (and for a
// write, rewrites) and releases the file. Sections and keys compare without
// letter case; the file is Windows-1251.
namespace torvix::core::ini {

// Empty when the file, the section or the key is missing.
QString readValue(const QString& path, const QString& section, const QString& key);
// Creates the file and the section when missing; a failed write is not reported.
void writeValue(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace torvix::core::ini
