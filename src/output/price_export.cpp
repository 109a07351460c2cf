/*
 * Writes a catalogue dataset to a spreadsheet through TXLSWriter. The fields and the record limit
 * are checked first. The file is then written in order: the start records, a heading block of
 * seven rows (the supplier lines beside the advantages, the title with the catalogue's time, the
 * column headings) and one row per record. Each record is read through readRow while the current
 * record stays put. The title and proposed file name are built from the same FileTime.
 */
#include "output/price_export.h"

#include <array>
#include <cstdio>

#include "output/output_error.h"
#include "output/xls_writer.h"

namespace torvix::output {
namespace {

// Texts of the sheet, Windows-1251.
const char* const kAdvantages[5] = {
    // возможность выбора из широкого ассортимента
    "\xE2\xEE\xE7\xEC\xEE\xE6\xED\xEE\xF1\xF2\xFC \xE2\xFB\xE1\xEE\xF0\xE0 \xE8\xE7 "
    "\xF8\xE8\xF0\xEE\xEA\xEE\xE3\xEE \xE0\xF1\xF1\xEE\xF0\xF2\xE8\xEC\xE5\xED\xF2\xE0",
    // консультирование персонального менеджера
    "\xEA\xEE\xED\xF1\xF3\xEB\xFC\xF2\xE8\xF0\xEE\xE2\xE0\xED\xE8\xE5 "
    "\xEF\xE5\xF0\xF1\xEE\xED\xE0\xEB\xFC\xED\xEE\xE3\xEE \xEC\xE5\xED\xE5\xE4\xE6\xE5\xF0\xE0",
    // специальные условия
    "\xF1\xEF\xE5\xF6\xE8\xE0\xEB\xFC\xED\xFB\xE5 \xF3\xF1\xEB\xEE\xE2\xE8\xFF",
    // маркетинговая и информационная поддержка
    "\xEC\xE0\xF0\xEA\xE5\xF2\xE8\xED\xE3\xEE\xE2\xE0\xFF \xE8 "
    "\xE8\xED\xF4\xEE\xF0\xEC\xE0\xF6\xE8\xEE\xED\xED\xE0\xFF \xEF\xEE\xE4\xE4\xE5\xF0\xE6\xEA\xE0",
    // доставка
    "\xE4\xEE\xF1\xF2\xE0\xE2\xEA\xE0",
};

// The headings are indexed like kColumns below, so sheet column i shows field i under heading i.
const char* const kHeadings[11] = {
    "\xCA\xEE\xE4",                                                               // Код
    "\xC0\xF0\xF2\xE8\xEA\xF3\xEB",                                               // Артикул
    "\xCD\xE0\xE8\xEC\xE5\xED\xEE\xE2\xE0\xED\xE8\xE5 \xF2\xEE\xE2\xE0\xF0\xE0",  // Наименование товара
    "\xD6\xE5\xED\xE0",                                                           // Цена
    "\xCD\xE0\xEB\xE8\xF7\xE8\xE5",                                               // Наличие
    "\xC2\xE5\xF1",                                                               // Вес
    "\xCA\xEE\xEB-\xE2\xEE \xE2 \xF3\xEF\xE0\xEA\xEE\xE2\xEA\xE5",  // Кол-во в упаковке
    "\xD4\xE0\xF1\xEE\xE2\xEA\xE0",                                 // Фасовка
    "\xD2\xEE\xE2\xE0\xF0\xED\xE0\xFF \xE3\xF0\xF3\xEF\xEF\xE0",    // Товарная группа
    "\xCF\xF0\xEE\xE8\xE7\xE2\xEE\xE4\xE8\xF2\xE5\xEB\xFC",         // Производитель
    "\xCF\xF0\xE8\xEC\xE5\xED\xFF\xE5\xEC\xEE\xF1\xF2\xFC",         // Применяемость
};

const char* const kTitle = "\xCF\xF0\xE0\xE9\xF1\xEB\xE8\xF1\xF2 \xED\xE0 ";  // "Прайслист на "
const char* const kHourLetter = "\xF7";                                       // ч
const char* const kMinutes = "\xEC\xE8\xED";                                  // мин
const char* const kFontName = "Arial";

// The catalogue's fields, one per sheet column, and whether the cell is a number.
struct Column {
    const char* field;
    bool number;
};
// Number cells are written as floats; text cells are written as trimmed labels.
constexpr std::array<Column, 11> kColumns = {{
    {"PRODUCTID", true},
    {"GOSTPRODUCT", false},
    {"NAMEPRODUCT", false},
    {"PRICEPRODUCT", true},
    {"HAVEPRODUCT", false},
    {"VEIGHT", true},
    {"BAMOUNTPRODUCT", true},
    {"CANSPLITPRODUCT", true},
    {"SNAMEGROUP", false},
    {"SNAMECOUNTRY", false},
    {"PRIMENYAEMOST", false},
}};

// The seven heading rows take sheet rows 0 to 6, so the 65528th record lands on row 65534.
constexpr int kFirstRecordRow = 7;
constexpr unsigned kAllBorders = xlsBottomBorder | xlsTopBorder | xlsRightBorder | xlsLeftBorder;

// Leading and trailing blanks and control characters go, as the price list's
// fixed-width texts carry them.
std::string_view trimmed(std::string_view text) {
    // Bytes are compared unsigned, so Windows-1251 letters above 0x7F are not taken for blanks.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string digits(int value, int width) {
    char buffer[16];
    // The value is zero-padded to the width but never cut: 7 at width 2 gives "07", and 2009 at
    // width 4 stays "2009".
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

std::string twoDigits(int value) {
    return digits(value, 2);
}

void writeHeading(TXLSWriter& writer, const SupplierLines& supplier, const FileTime& catalogueTime) {
    // The four fonts match the FontIndex values 0 to 3 set below in this order: supplier lines,
    // title, headings, records. Reordering the calls changes which text gets which font.
    writer.WriteFont(kFontName, 10, xlsBold);
    writer.WriteFont(kFontName, 12, xlsBold);
    writer.WriteFont(kFontName, 10, xlsBold);
    writer.WriteFont(kFontName, 8, 0);

    writer.WriteColWidth(1, 1, 8);
    writer.WriteColWidth(2, 2, 20);
    writer.WriteColWidth(3, 3, 80);
    writer.WriteColWidth(5, 5, 6);
    writer.WriteColWidth(6, 6, 5);
    writer.WriteColWidth(8, 8, 8);
    // Columns 9 to 11 share one width through a single range; columns not listed keep the writer's
    // default width.
    writer.WriteColWidth(9, 11, 20);

    writer.FontIndex = 0;
    const std::string* lines[5] = {&supplier.company, &supplier.business, &supplier.postalAddress,
                                   &supplier.telephones, &supplier.webSite};
    for (int row = 0; row < 5; ++row) {
        // Row r holds supplier line r, a dash and advantage r, one row for each of the five
        // supplier lines.
        writer.WriteLabel(row, 2, 0, *lines[row]);
        writer.WriteLabel(row, 6, 0, "-");
        writer.WriteLabel(row, 7, 0, kAdvantages[row]);
    }

    writer.FontIndex = 1;
    writer.WriteLabel(5, 0, 0, priceListTitle(catalogueTime));

    writer.FontIndex = 2;
    // The headings get borders on all four sides.
    for (int column = 0; column < 11; ++column) writer.WriteLabel(6, column, kAllBorders, kHeadings[column]);
}

}  // namespace

// For day 5, month 3, year 2009, hour 9 and minute 7, the prefix is followed by "05.03.2009 9",
// the hour letter, ".07" and the minutes text.
std::string priceListTitle(const FileTime& t) {
    return kTitle + twoDigits(t.day) + "." + twoDigits(t.month) + "." + digits(t.year, 4) + " " +
           std::to_string(t.hour) + kHourLetter + "." + twoDigits(t.minute) + kMinutes;
}

std::string proposedPriceFileName(const FileTime& t) {
    return "price" + digits(t.year, 4) + twoDigits(t.month) + twoDigits(t.day) + std::to_string(t.hour) +
           twoDigits(t.minute) + ".xls";
}

void ExportPriceToExcel(const std::string& fileName, storage::TStoreDataset& catalogue,
                        const SupplierLines& supplier, const FileTime& catalogueTime) {
    // Everything that can refuse the export does so before the file is touched.
    std::array<const storage::Field*, kColumns.size()> fields{};
    // Resolving every field by name first means a missing field throws before the writer creates
    // the file.
    for (std::size_t i = 0; i < kColumns.size(); ++i) fields[i] = &catalogue.fieldByName(kColumns[i].field);
    const int records = catalogue.recordCount();
    if (records > kMaxPriceRecords) {
        throw OutputError("The catalogue has " + std::to_string(records) +
                          " records; a sheet holds at most " + std::to_string(kMaxPriceRecords));
    }

    TXLSWriter writer(fileName);
    writer.WriteBOF();
    // The start records must precede every cell, and WriteEOF must follow the last one before
    // close.
    writer.WriteCodePage();
    writer.WriteDimensions();
    writeHeading(writer, supplier, catalogueTime);

    // Rows are read in place, so the current record (and the grid bound to it)
    // does not move during the walk.
    writer.FontIndex = 3;
    for (int index = 0; index < records; ++index) {
        const int row = kFirstRecordRow + index;
        // The field pointers are only read inside the callback, where they hold that record's
        // values.
        catalogue.readRow(index, [&] {
            for (std::size_t i = 0; i < kColumns.size(); ++i) {
                const int column = static_cast<int>(i);
                if (kColumns[i].number) {
                    writer.WriteNumber(row, column, fields[i]->asFloat());
                } else {
                    writer.WriteLabel(row, column, 0, trimmed(fields[i]->asString()));
                }
            }
        });
    }
    writer.WriteEOF();
    writer.close();
}

}  // namespace torvix::output
