/*
 * Describes how each catalogue field is shown: a title and a width in characters, and for some
 * fields a flag, a number format or a pair of texts. Unknown fields are hidden. A leading
 * underscore is ignored when matching names, and it lets an unknown field be shown without a
 * title. The column order follows the model's field list, appends the fields it does not know,
 * then moves the arrival date to a fixed place.
 */
#include "catalog/catalogue_columns.h"

namespace torvix::catalog {
namespace {

// The catalogue's fields as the data model lists them, calculated ones in place.
const char* const kModelOrder[] = {
    "PRODUCTID",
    "GOSTPRODUCT",
    "COUNTRYID",
    "GROUPID",
    "NAMEPRODUCT",
    "CENA",
    "PRICEPRODUCT",
    "MPRICEPRODUCT",
    "LPRICEPRODUCT",
    "HAVEPRODUCT",
    "OSTUS",
    "VEIGHT",
    "BAMOUNTPRODUCT",
    "CANSPLITPRODUCT",
    "SNAMEGROUP",
    "SNAMECOUNTRY",
    "DELTAPRODUCT",
    "PRIMENYAEMOST",
    "DTP",
    "OUTLET",
};

// DTP's zero-based target index, or the last index when there are fewer columns: with 8 fields,
// DTP goes to index 7.
constexpr int kArrivalPosition = 10;

QString unprefixed(const QString& fieldName) {
    return fieldName.startsWith(QLatin1Char('_')) ? fieldName.mid(1) : fieldName;
}

}  // namespace

ColumnSetup columnSetupFor(const QString& fieldName) {
    const QString name = unprefixed(fieldName);
    ColumnSetup s;
    if (name == QLatin1String("PRODUCTID")) {
        s = {QStringLiteral("Код"), 8};
    } else if (name == QLatin1String("GOSTPRODUCT")) {
        s = {QStringLiteral("Артикул"), 12};
    } else if (name == QLatin1String("NAMEPRODUCT")) {
        s = {QStringLiteral("Наименование товара"), 55};
    } else if (name == QLatin1String("CENA")) {
        s = {QStringLiteral("Цена"), 20, false, QStringLiteral("0.00")};
    } else if (name == QLatin1String("HAVEPRODUCT")) {
        s = {QStringLiteral("Наличие"), 8, true};
    } else if (name == QLatin1String("VEIGHT")) {
        s = {QStringLiteral("Вес"), 10, false, QStringLiteral("0.000")};
    } else if (name == QLatin1String("BAMOUNTPRODUCT")) {
        s = {QStringLiteral("Кол-во в упаковке"), 8};
    } else if (name == QLatin1String("CANSPLITPRODUCT")) {
        s = {QStringLiteral("Фасовка"), 8, true, {}, {QStringLiteral("Необяз"), QStringLiteral("Обязат")}};
    } else if (name.contains(QLatin1String("NAMEGROUP"), Qt::CaseInsensitive)) {
        s = {QStringLiteral("Товарная группа"), 25};
    } else if (name.contains(QLatin1String("NAMECOUNTRY"), Qt::CaseInsensitive)) {
        s = {QStringLiteral("Производитель"), 11};
    } else if (name == QLatin1String("DTP")) {
        s = {QStringLiteral("Дата поступления"), 12};
    } else if (name == QLatin1String("PRIMENYAEMOST")) {
        s = {QStringLiteral("Применяемость")};
    } else {
        static const QStringList hidden = {"DELTAPRODUCT", "COUNTRYID", "OSTUS", "GROUPID",
                                           "BRANDID",      "CROSSID",   "OUTLET"};
        // The listed names stay hidden even with an underscore, so "_OUTLET" is hidden and
        // "_EXTRA" is shown.
        s.hidden = hidden.contains(name) || !shownWithoutTitle(fieldName);
    }
    return s;
}

bool shownWithoutTitle(const QString& fieldName) {
    return fieldName.startsWith(QLatin1Char('_'));
}

QStringList catalogueColumnOrder(const QStringList& fieldNames) {
    QStringList order;
    for (const char* known : kModelOrder)
        for (const QString& field : fieldNames)
            if (unprefixed(field) == QLatin1String(known) && !order.contains(field)) order << field;
    for (const QString& field : fieldNames)
        if (!order.contains(field)) order << field;
    const qsizetype arrival = order.indexOf(QStringLiteral("DTP"));
    // This moves the field rather than inserting it, so the list keeps its size.
    if (arrival >= 0) order.move(arrival, std::min<qsizetype>(kArrivalPosition, order.size() - 1));
    return order;
}

}  // namespace torvix::catalog
