/*
 * Turns pasted or imported order-list text into ListedLine records. readOrderList cuts the text
 * into lines, split picks each line's key and quantity (through fieldsOf, with CSV quoting, once a
 * tab or ";" is found), and quantityOf accepts only whole quantities from 1 to kLargestQuantity.
 * Either the whole list comes back or RefusedList is thrown, so a caller never gets part of a
 * list. Bad quantities are gathered over the whole pass so one message can name them, while the
 * length limit throws as soon as it is passed.
 */
#include "orders/quick_order/order_list_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <optional>

#include "orders/packing.h"

namespace torvix::orders {
namespace {

// Only this many bad lines are quoted in the refusal; the rest are only counted.
constexpr int kNamedBadLines = 10;

// The fields of a line as a spreadsheet writes CSV: a field that begins
// with a quote runs to the closing quote, separators and doubled quotes
// inside it included; a quote elsewhere is a character of its own.
QStringList fieldsOf(const QString& line, QChar separator) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes a doubled quote adds one quote and skips the second; a single quote ends
        // the quoted part, and later characters still go into the same field.
        if (quoted && c == QLatin1Char('"')) {
            if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                field += line[++i];
            else
                quoted = false;
        } else if (!quoted && c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            quoted = true;
            field.clear();
        } else if (!quoted && c == separator) {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is pushed even when empty, so "a;" gives two fields, the second empty.
    fields << field.trimmed();
    return fields;
}

struct Fields {
    QString key;
    QString quantity;
};

Fields split(const QString& line) {
    // A tab wins over ";", so a tab-separated line whose name holds ";" still splits on tabs; a
    // null QChar means neither was found.
    const QChar separator = line.contains(QLatin1Char('\t'))  ? QLatin1Char('\t')
                            : line.contains(QLatin1Char(';')) ? QLatin1Char(';')
                                                              : QChar();
    QStringList fields;
    if (separator.isNull()) {
        static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
        fields = line.split(kBlanks, Qt::SkipEmptyParts);
        // A single word becomes the key with an empty quantity, which quantityOf refuses; "Болт М6
        // 20" gives key "Болт М6" and quantity "20".
        if (fields.size() < 2) return {fields.value(0), {}};
        const QString quantity = fields.takeLast();
        return {fields.join(QLatin1Char(' ')), quantity};
    }
    // Empty fields are dropped before first and last are taken, so "A1;;7;" gives key "A1" and
    // quantity "7".
    for (const QString& field : fieldsOf(line, separator))
        if (!field.isEmpty()) fields << field;
    if (fields.size() < 2) return {fields.value(0), {}};
    return {fields.first(), fields.last()};
}

// A whole number from 1, as a spreadsheet may show it: "12", "12,00", "12.0".
std::optional<std::int64_t> quantityOf(const QString& text) {
    bool number = false;
    // A comma becomes a decimal point, so "12,00" reads as 12; text such as "12 шт" fails to
    // convert.
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
    // The negated comparison also refuses NaN; "2.5" fails the floor check and "0" the lower
    // bound.
    if (!number || !(value >= 1) || value > static_cast<double>(kLargestQuantity) ||
        value != std::floor(value))
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

}  // namespace

std::vector<ListedLine> readOrderList(const QString& text) {
    static const QRegularExpression kLineEnds(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(kLineEnds);
    std::vector<ListedLine> listed;
    QStringList bad;
    int badCount = 0;
    bool first = true;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Blank lines are skipped but still counted, so i + 1 stays the line's number in the
        // original text.
        if (line.trimmed().isEmpty()) continue;
        const Fields fields = split(line);
        const std::optional<std::int64_t> quantity = quantityOf(fields.quantity);
        // Only the first non-blank line can be taken as a header; a bad quantity on any later line
        // is an error.
        const bool header = first && !quantity;
        first = false;
        if (header) continue;
        if (!quantity) {
            if (++badCount <= kNamedBadLines)
                bad << QStringLiteral("строка %1: «%2»").arg(i + 1).arg(line.trimmed());
            continue;
        }
        // The length check throws on line kLongestOrderList + 1, inside the loop, so an overlong
        // list is refused for its length even when it also has bad lines.
        listed.push_back({i + 1, line, fields.key, *quantity});
        if (static_cast<int>(listed.size()) > kLongestOrderList)
            throw RefusedList(QStringLiteral("В списке больше %1 строк: за один раз можно добавить не "
                                             "более %1 строк заказа.")
                                  .arg(kLongestOrderList));
    }
    // Bad lines refuse the list even when good lines were read.
    if (badCount > 0) {
        QString message = QStringLiteral(
                              "Количество должно быть целым числом больше нуля, а в списке "
                              "это не так:\n") +
                          bad.join(QLatin1Char('\n'));
        if (badCount > kNamedBadLines)
            message += QStringLiteral("\n… и еще строк: %1").arg(badCount - kNamedBadLines);
        throw RefusedList(message + QStringLiteral("\nНичего не добавлено."));
    }
    // Reached when every non-blank line was skipped, e.g. a text holding only a header.
    if (listed.empty())
        throw RefusedList(
            QStringLiteral("В списке нет строк заказа: нужны код или артикул товара и "
                           "количество в каждой строке."));
    return listed;
}

}  // namespace torvix::orders
