#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The sectioned configuration text file: every access opens, reads (and for a
// write, rewrites) and releases the file. Sections and keys compare without
// letter case; the file is Windows-1251.
namespace torvix::core::ini {

// The key-value lines of one section, in file order.
using Section = QList<QPair<QString, QString>>;

// Empty when the file or the section is missing.
Section readSection(const QString& path, const QString& section);
// The value of a key (without case) in a section read before; empty when missing.
QString valueOf(const Section& section, const QString& key);

// Empty when the file, the section or the key is missing.
QString readValue(const QString& path, const QString& section, const QString& key);
// Creates the file and the section when missing; a failed write is not reported.
void writeValue(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace torvix::core::ini
