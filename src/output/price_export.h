#pragma once

#include <string>

#include "storage/store_dataset.h"

namespace torvix::output {

// The supplier's five lines at the top of an exported price list, as
// Windows-1251 bytes. The first two are the company's fixed texts; the
// contact lines come from the configuration.
struct SupplierLines {
    std::string company = "\xCA\xEE\xEC\xEF\xE0\xED\xE8\xFF \xAB\xCA\xC2\xD2\xBB";  // Компания «КВТ»
    // Реализация автокомпонентов оптом
    std::string business =
        "\xD0\xE5\xE0\xEB\xE8\xE7\xE0\xF6\xE8\xFF "
        "\xE0\xE2\xF2\xEE\xEA\xEE\xEC\xEF\xEE\xED\xE5\xED\xF2\xEE\xE2 "
        "\xEE\xEF\xF2\xEE\xEC";
    std::string postalAddress;
    std::string telephones;
    std::string webSite;
};

// A moment to the minute: the modification time of the catalogue's table
// file, which the caller reads from the file.
struct FileTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

// Sheet rows after the seven heading rows: the dimensions record declares
// 0xFFFF rows, one past the last row, so the last usable row is 65534.
inline constexpr int kMaxPriceRecords = 65528;

// Writes the catalogue as it is shown (its current order and filter) to a
// spreadsheet file: the supplier's lines, the title with the catalogue's
// time, the column headings and one row per record. The catalogue's current
// record stays where it was. Throws OutputError, without touching the file,
// when the catalogue has more records than a sheet holds or the file cannot
// be written; StoreError when a catalogue field is missing.
void ExportPriceToExcel(const std::string& fileName, storage::TStoreDataset& catalogue,
                        const SupplierLines& supplier, const FileTime& catalogueTime);

// "Прайслист на dd.mm.yyyy hч.nnмин" in Windows-1251, the hour without a
// leading zero.
std::string priceListTitle(const FileTime& catalogueTime);

// The file name the save dialog proposes: "price" + yyyymmddhnn + ".xls",
// the hour without a leading zero (5 March 2009 09:07 gives
// price20090305907.xls).
std::string proposedPriceFileName(const FileTime& catalogueTime);

}  // namespace torvix::output
