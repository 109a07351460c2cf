/*
 * Moves table files to and from text, copies modification times, compresses files with zlib and
 * builds order files. openTable names a table, sets its password when one is given and opens it.
 * readWhole turns an unreadable file into a StoreError. The dated variants run the plain import or
 * export first, then copy the time across.
 */
#include "core/table_files.h"

#include <zlib.h>

#include <QFile>
#include <QFileInfo>

#include "core/order_file_text.h"
#include "core/tab_separated_text.h"
#include "storage/file_io.h"
#include "storage/store_error.h"
#include "storage/store_table.h"
#include "storage/table_image.h"
#include "storage/win1251_case.h"

namespace torvix::core::table_files {
namespace {

void openTable(storage::TStoreTable& table, const QString& file, const QString& password) {
    table.setTableName(file.toStdString());
    // An empty password leaves the table's password as it was; name and password are both set
    // before open() so the open uses them.
    if (!password.isEmpty()) table.setPassword(password.toStdString());
    table.open();
}

std::string readWhole(const QString& file) {
    auto bytes = storage::files::readAll(file.toStdString());
    // An empty optional means the file could not be read; the caller gets a StoreError naming the
    // file.
    if (!bytes) throw storage::StoreError("Error opening file " + file.toStdString());
    return std::move(*bytes);
}

}  // namespace

void importText(const QString& tableFile, const QString& textFile, const QString& password) {
    const std::string text = readWhole(textFile);
    storage::TStoreTable table;
    openTable(table, tableFile, password);
    // The old records are dropped first so the text replaces the table; Save() runs only after
    // every line is appended, so an exception from a line leaves the file unsaved.
    table.EmptyTable();
    forEachTextLine(text, [&](int, const TextColumns& columns) { appendTextRecord(table, columns); });
    table.Save();
}

void exportText(const QString& tableFile, const QString& textFile, char separator, const QString& password) {
    storage::TStoreTable table;
    openTable(table, tableFile, password);
    table.SaveToTextFile(textFile.toStdString(), separator);
}

bool copyModificationTime(const QString& source, const QString& target) {
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists()) return false;
    // The "User" bits describe the running user's access, not the file's mode:
    // only the owner, group and other bits are kept to be restored.
    const QFileDevice::Permissions permissions =
        QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    const bool readOnly = !(permissions & QFileDevice::WriteOwner);
    // Opening ReadWrite below needs the owner write bit, so a read-only target gets it only until
    // the time is set.
    if (readOnly) QFile::setPermissions(target, permissions | QFileDevice::WriteOwner);
    QFile file(target);
    // The && stops at a failed open, so no time is set then; false comes back either way.
    bool done = file.open(QIODevice::ReadWrite) &&
                file.setFileTime(sourceInfo.lastModified(), QFileDevice::FileModificationTime);
    file.close();
    if (readOnly) QFile::setPermissions(target, permissions);
    return done;
}

std::string compressed(std::string_view bytes) {
    // compressBound gives the largest output compress2 can produce; compress2 lowers size to the
    // bytes it wrote, and resize trims the rest.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string output(size, '\0');
    const int result = compress2(reinterpret_cast<Bytef*>(output.data()), &size,
                                 reinterpret_cast<const Bytef*>(bytes.data()),
                                 static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK) throw storage::StoreError("Error compressing data");
    output.resize(size);
    return output;
}

void compressFile(const QString& source, const QString& target) {
    storage::files::writeAtomically(target.toStdString(), compressed(readWhole(source)));
}

void importTextDated(const QString& tableFile, const QString& textFile, const QString& password) {
    importText(tableFile, textFile, password);
    // The result is not checked: an undated table still counts as imported.
    copyModificationTime(textFile, tableFile);
}

void exportTextDated(const QString& tableFile, const QString& textFile, char separator) {
    exportText(tableFile, textFile, separator);
    copyModificationTime(tableFile, textFile);
}

void makeOrderFileFromText(const QString& textFile, const QString& orderFile) {
    const std::string text = readWhole(textFile);
    // Every line is checked before the file is written: a refused text leaves nothing behind.
    const std::vector<TextColumns> records = order_file_text::records(text);
    storage::TStoreTable table;
    table.fieldDefs = order_file_text::fields();
    // The fields are set before open(), so the table opens with the order layout.
    table.open();
    for (const TextColumns& columns : records) appendTextRecord(table, columns);
    table.SaveToFile(orderFile.toStdString());
    copyModificationTime(textFile, orderFile);
}

bool hasField(const QString& tableFile, std::string_view fieldName) {
    std::optional<std::string> bytes = storage::files::readAll(tableFile.toStdString());
    if (!bytes) throw storage::StoreError("Error opening file " + tableFile.toStdString());
    storage::image::LoadOptions options;
    options.headerOnly = true;
    // headerOnly stops the load after the field descriptions, so no records are read.
    const storage::image::LoadResult loaded = storage::image::load(std::move(*bytes), options);
    // Without a cursor the load failed, and its own message is thrown.
    if (!loaded.cursor) throw storage::StoreError(loaded.message);
    for (const auto& field : loaded.cursor->fields())
        if (storage::win1251::equalNoCase(field.name, fieldName)) return true;
    return false;
}

void createEmptyOrderFile(const QString& path) {
    storage::TStoreTable table;
    table.setTableName(path.toStdString());
    table.fieldDefs = order_file_text::fields();
    table.CreateTable();
}

}  // namespace torvix::core::table_files
