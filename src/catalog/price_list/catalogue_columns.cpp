/*
 * Maps catalogue field names to grid column setups (title, width, format, value list, hidden) and
 * orders the fields for display. A leading underscore is dropped before a name is matched. Fields
 * that are not listed stay visible only when they carry that underscore. catalogueColumnOrder puts
 * the known fields first, in model order, and moves DTP to a fixed place.
 */
#include "catalog/price_list/catalogue_columns.h"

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

// The index DTP is moved to, or the last index when there are fewer fields.
constexpr int kArrivalPosition = 10;

QString unprefixed(const QString& fieldName) {
    return fieldName.startsWith(QLatin1Char('_')) ? fieldName.mid(1) : fieldName;
}

}  // namespace

// Matching uses the name without its underscore, so "_CENA" gets the same setup as "CENA".
ColumnSetup columnSetupFor(const QString& fieldName) {
    const QString name = unprefixed(fieldName);
    const auto titled = [](const char* title, int widthChars = 0) {
        ColumnSetup setup;
        setup.title = QString::fromUtf8(title);
        setup.widthChars = widthChars;
        return setup;
    };
    ColumnSetup s;
    if (name == QLatin1String("PRODUCTID")) {
        s = titled("Код", 8);
    } else if (name == QLatin1String("GOSTPRODUCT")) {
        s = titled("Артикул", 12);
    } else if (name == QLatin1String("NAMEPRODUCT")) {
        s = titled("Наименование товара", 55);
    } else if (name == QLatin1String("CENA")) {
        s = titled("Цена", 20);
        s.displayFormat = QStringLiteral("0.00");
    } else if (name == QLatin1String("HAVEPRODUCT")) {
        s = titled("Наличие", 8);
        s.centred = true;
    } else if (name == QLatin1String("VEIGHT")) {
        s = titled("Вес", 10);
        s.displayFormat = QStringLiteral("0.000");
    } else if (name == QLatin1String("BAMOUNTPRODUCT")) {
        s = titled("Кол-во в упаковке", 8);
    } else if (name == QLatin1String("CANSPLITPRODUCT")) {
        s = titled("Фасовка", 8);
        s.centred = true;
        s.valueList = {QStringLiteral("Необяз"), QStringLiteral("Обязат")};
    } else if (name.contains(QLatin1String("NAMEGROUP"), Qt::CaseInsensitive)) {
        s = titled("Товарная группа", 25);
    } else if (name.contains(QLatin1String("NAMECOUNTRY"), Qt::CaseInsensitive)) {
        s = titled("Производитель", 11);
    } else if (name == QLatin1String("DTP")) {
        s = titled("Дата поступления", 12);
    } else if (name == QLatin1String("PRIMENYAEMOST")) {
        // No width is given here, so widthChars stays 0.
        s = titled("Применяемость");
    } else {
        static const QStringList hidden = {"DELTAPRODUCT", "COUNTRYID", "OSTUS", "GROUPID",
                                           "BRANDID",      "CROSSID",   "OUTLET"};
        // Listed names are hidden even with an underscore, because the unprefixed name is tested.
        // Any other unknown name is shown only when it starts with "_".
        s.hidden = hidden.contains(name) || !shownWithoutTitle(fieldName);
    }
    return s;
}

bool shownWithoutTitle(const QString& fieldName) {
    return fieldName.startsWith(QLatin1Char('_'));
}

// For example, with ["X", "_NAMEPRODUCT", "PRODUCTID", "DTP"], the known fields come first as
// PRODUCTID, _NAMEPRODUCT, DTP, and then X is appended. DTP sits at index 2, and moving it to
// min(10, 3) puts it last.
QStringList catalogueColumnOrder(const QStringList& fieldNames) {
    QStringList order;
    for (const char* known : kModelOrder)
        for (const QString& field : fieldNames)
            if (unprefixed(field) == QLatin1String(known) && !order.contains(field)) order << field;
    for (const QString& field : fieldNames)
        if (!order.contains(field)) order << field;
    const qsizetype arrival = order.indexOf(QStringLiteral("DTP"));
    // Searches only for "DTP" exactly, so a field named "_DTP" stays where the known order put it.
    if (arrival >= 0) order.move(arrival, std::min<qsizetype>(kArrivalPosition, order.size() - 1));
    return order;
}

// Compares the exact names, without removing an underscore.
bool hasFilterCell(const QString& fieldName) {
    return fieldName != QLatin1String("CENA") && fieldName != QLatin1String("DTP") &&
           fieldName != QLatin1String("OSTUS");
}

}  // namespace torvix::catalog
