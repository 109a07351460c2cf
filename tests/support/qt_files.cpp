/*
 * Qt-side file helpers for tests. They read or write a whole file through QFile and list every
 * record of a storage table as text, opening the table without a password.
 */
#include "qt_files.h"

#include <gtest/gtest.h>

#include <QFile>

#include "storage/store_table.h"

namespace torvix::test {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened also comes back empty, just like an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT returns only from this helper, so the calling test keeps running after the
    // failure is recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

std::vector<std::string> tableRows(const QString& path) {
    storage::TStoreTable table;
    table.setTableName(path.toStdString());
    table.open();
    std::vector<std::string> rows;
    for (table.first(); !table.eof(); table.next()) {
        std::string row;
        // Every field, including the last, is followed by "|", so a record with fields 1 and "x"
        // becomes "1|x|".
        for (const auto& field : table.fields()) row += field->displayText() + "|";
        rows.push_back(row);
    }
    return rows;
}

}  // namespace torvix::test
