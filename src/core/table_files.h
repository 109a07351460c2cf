#pragma once

#include <QString>
#include <string>
#include <string_view>

// Table files as the batch modes and the order menu handle them: text in and
// out, file dates, the compressed copies the supplier publishes, and empty
// order files. Errors are thrown as storage::StoreError.
namespace torvix::core::table_files {

// Empties the table and fills it from tab-separated text, one record a line
// (appendTextRecord), empty lines skipped. The table is saved to its file.
void importText(const QString& tableFile, const QString& textFile, const QString& password = {});

// Writes the table as delimited text: the display labels, then one line per record.
void exportText(const QString& tableFile, const QString& textFile, char separator,
                const QString& password = {});

// importText, then the table file takes the text file's modification time.
void importTextDated(const QString& tableFile, const QString& textFile, const QString& password = {});
// exportText, then the text file takes the table file's modification time.
void exportTextDated(const QString& tableFile, const QString& textFile, char separator);
// An order file of the fields of createEmptyOrderFile made from the text
// (order_file_text::records: the export's header line passed over, every
// quantity a whole number from 1), dated like it. Throws
// order_file_text::RefusedLine, whose message the user is shown, and writes
// nothing when a line is refused.
void makeOrderFileFromText(const QString& textFile, const QString& orderFile);

// Gives the target the source's modification time; a read-only target is
// made writable for the moment. False when it cannot be done.
bool copyModificationTime(const QString& source, const QString& target);

// Bytes as one zlib stream (header, deflate data, Adler-32) at maximum compression.
std::string compressed(std::string_view bytes);
// Writes the whole source file compressed so.
void compressFile(const QString& source, const QString& target);

// Whether the table file has a field of this name; reads the file's field
// descriptions only. Throws StoreError when the file cannot be read.
bool hasField(const QString& tableFile, std::string_view fieldName);

// An empty order file to import text into: N, PRODUCTID, AMOUNTORDER, TIP
// (integers) and KOMENT (text of the default length), all required.
void createEmptyOrderFile(const QString& path);

}  // namespace torvix::core::table_files
