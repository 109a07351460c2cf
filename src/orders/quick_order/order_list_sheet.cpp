/*
 * Recovers an order list as tab-separated text from a sheet in the record format the program
 * writes. cellsOf collects label and number cells by row and column. When titledColumns finds a
 * row titling a key column and a quantity column, orderListOfSheet emits only those two columns
 * from that row on. Otherwise it emits every cell, one line per sheet row.
 */
#include "orders/quick_order/order_list_sheet.h"

#include <QStringList>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>

#include "core/win1251_codec.h"
#include "output/xls_records.h"

namespace torvix::orders {
namespace {

using namespace output::xls_records;
constexpr qsizetype kCellHead = kCellHeadLength;

using Row = std::map<int, QString>;  // by column
using Rows = std::map<int, Row>;     // by row

unsigned byteAt(const QByteArray& bytes, qsizetype at) {
    return static_cast<unsigned char>(bytes[at]);
}

unsigned wordAt(const QByteArray& bytes, qsizetype at) {
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8;
}

QString numberText(double value) {
    // Whole numbers print without a fraction, so 12.0 gives "12"; the 1e15 bound keeps the cast
    // exact, and other values get 15 significant digits.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

// A cell's text on one line: a tab or a line break in it would split the line.
QString oneLine(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return text;
}

// The text and number cells; nullopt when a record runs past the end or
// holds less than its kind needs, or the end record is missing.
std::optional<Rows> cellsOf(const QByteArray& bytes) {
    Rows rows;
    qsizetype at = 0;
    // Each record is a 2-byte number and a 2-byte body length, followed by the body.
    while (at + 4 <= bytes.size()) {
        const unsigned number = wordAt(bytes, at);
        const qsizetype length = wordAt(bytes, at + 2);
        const qsizetype body = at + 4;
        // A body that runs past the end means the file is cut off.
        if (body + length > bytes.size()) return std::nullopt;
        at = body + length;
        if (number == kEof) return rows;
        if (number != kLabel && number != kNumber) continue;
        if (length < kCellHead + (number == kLabel ? 1 : 8)) return std::nullopt;
        const int row = static_cast<int>(wordAt(bytes, body));
        const int column = static_cast<int>(wordAt(bytes, body + 2));
        if (number == kNumber) {
            std::uint64_t bits = 0;
            for (int i = 7; i >= 0; --i) bits = bits << 8 | byteAt(bytes, body + kCellHead + i);
            rows[row][column] = numberText(std::bit_cast<double>(bits));
            continue;
        }
        // A label stores a one-byte length before its Windows-1251 text, so a label's text is at
        // most 255 bytes.
        const qsizetype textLength = byteAt(bytes, body + kCellHead);
        if (kCellHead + 1 + textLength > length) return std::nullopt;
        rows[row][column] = oneLine(core::win1251::toQString(std::string_view(
            bytes.constData() + body + kCellHead + 1, static_cast<std::size_t>(textLength))));
    }
    // Running out of bytes before the end record counts as damage.
    return std::nullopt;
}

// The text of the row's cell in the column; empty when there is none.
QString cellText(const Row& row, int column) {
    const auto found = row.find(column);
    return found == row.end() ? QString() : found->second;
}

// The title match ignores case and surrounding blanks; the result is -1 when no cell matches.
int columnTitled(const Row& row, std::initializer_list<const char*> titles) {
    for (const auto& [column, text] : row)
        for (const char* title : titles)
            if (text.trimmed().compare(QString::fromUtf8(title), Qt::CaseInsensitive) == 0) return column;
    return -1;
}

struct Columns {
    int titleRow = -1;
    int key = -1;
    int quantity = -1;
};

Columns titledColumns(const Rows& rows) {
    for (const auto& [at, row] : rows) {
        // A code column is preferred; the article column is used only when the row has no code
        // title.
        int key = columnTitled(row, {"Код"});
        if (key < 0) key = columnTitled(row, {"Артикул"});
        const int quantity = columnTitled(row, {"Кол-во", "Количество"});
        // The first row, in row order, that titles both a key and a quantity becomes the title
        // row.
        if (key >= 0 && quantity >= 0) return {at, key, quantity};
    }
    return {};
}

QString allCells(const Row& row) {
    QStringList cells;
    for (const auto& [column, text] : row) {
        while (cells.size() < column) cells << QString();
        cells << text;
    }
    return cells.join(QLatin1Char('\t'));
}

}  // namespace

bool isProgramSheet(const QByteArray& bytes) {
    return bytes.size() >= 4 && wordAt(bytes, 0) == kBof;
}

std::optional<QString> orderListOfSheet(const QByteArray& bytes) {
    const std::optional<Rows> rows = cellsOf(bytes);
    if (!rows) return std::nullopt;
    const Columns titled = titledColumns(*rows);
    QStringList lines;
    for (const auto& [at, row] : *rows) {
        // Rows above the title row are dropped; the title row itself is kept, so its titles become
        // a line.
        if (at < titled.titleRow) continue;
        while (lines.size() < at) lines << QString();
        if (titled.titleRow < 0) {
            lines << allCells(row);
        } else {
            const QString key = cellText(row, titled.key);
            const QString quantity = cellText(row, titled.quantity);
            // A row with neither a key nor a quantity becomes an empty line rather than a lone
            // tab.
            lines << (key.trimmed().isEmpty() && quantity.trimmed().isEmpty()
                          ? QString()
                          : key + QLatin1Char('\t') + quantity);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace torvix::orders
