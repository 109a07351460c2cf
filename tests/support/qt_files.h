#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

// Whole files and tables as Qt's tests of the core and the program read and write them.
namespace torvix::test {

QByteArray readBytes(const QString& path);
// Fails the test when the file cannot be written.
void writeBytes(const QString& path, const QByteArray& bytes);

// Every record of an unprotected table file: each field's display text
// followed by "|", as "1|Фильтр|12,5|" (the texts in Windows-1251).
std::vector<std::string> tableRows(const QString& path);

}  // namespace torvix::test
