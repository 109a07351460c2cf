#pragma once

#include <QByteArray>
#include <QString>

// Whole files as Qt's tests of the core and the program read and write them.
namespace torvix::test {

QByteArray readBytes(const QString& path);
// Fails the test when the file cannot be written.
void writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace torvix::test
