/*
 * Invents catalogue products from a DemoRandom stream. make draws a part kind, a vehicle and a
 * brand, then builds the article, name, applicability, prices, availability, weight, packing,
 * marks, flags and sometimes a description. olderCopy derives an earlier catalogue's version of a
 * product, and flags builds the GROUPID flag text around now_. All values come from one shared
 * stream, so reordering any draw shifts every later product.
 */
#include "product_factory.h"

#include <cmath>

#include "vocabulary.h"

namespace torvix::demo {
namespace {

constexpr int kSecondsPerDay = 86400;

QString article(DemoRandom& random) {
    static const char kLetters[] = "ABCDEFGHJKLMNPRSTUVWXZ";
    auto letter = [&] { return QLatin1Char(kLetters[random.below(sizeof kLetters - 1)]); };
    auto digits = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i) text += QLatin1Char(static_cast<char>('0' + random.below(10)));
        return text;
    };
    // Four article shapes, one per value of below(4), for example "12345-67890", "AB 1234C", "1
    // 234 567 890" or "A123.45.BC".
    switch (random.below(4)) {
        case 0:
            return digits(5) + QLatin1Char('-') + digits(5);
        case 1:
            return QString(letter()) + letter() + QLatin1Char(' ') + digits(4) + letter();
        case 2:
            return digits(1) + QLatin1Char(' ') + digits(3) + QLatin1Char(' ') + digits(3) +
                   QLatin1Char(' ') + digits(3);
        default:
            return QString(letter()) + digits(3) + QLatin1Char('.') + digits(2) + QLatin1Char('.') +
                   letter() + letter();
    }
}

QString availability(DemoRandom& random) {
    // Cumulative thresholds on a roll of 0 to 99: 30 "Есть", 15 "Много", 12 "Мало", 20 a number
    // from 1 to 60, 13 "Заказ" and 10 "-".
    const int roll = random.below(100);
    if (roll < 30) return QStringLiteral("Есть");
    if (roll < 45) return QStringLiteral("Много");
    if (roll < 57) return QStringLiteral("Мало");
    if (roll < 77) return QString::number(random.between(1, 60));
    if (roll < 90) return QStringLiteral("Заказ");
    return QStringLiteral("-");
}

// Most products carry no mark; the rest every bit and a few combinations.
int marks(DemoRandom& random) {
    static const int kMarked[] = {0x80, 0x80, 0x40, 0x40, 0x01, 0x01, 0x02, 0x100, 0x81, 0x102, 0x180, 0x41};
    if (random.chance(880)) return 0;
    // Values listed twice in kMarked are drawn twice as often as those listed once.
    return kMarked[random.below(sizeof kMarked / sizeof kMarked[0])];
}

std::int64_t kopecks(double roubles) {
    // Rounds to the nearest kopeck instead of truncating: 99.999 roubles gives 9999.9 and so 10000
    // kopecks.
    return static_cast<std::int64_t>(std::llround(roubles * 100.0));
}

// "2011-2016" for names, "11-16" where space is short.
QString yearsText(const Vehicle& vehicle, bool shortYears) {
    auto year = [shortYears](int y) {
        // rightJustified pads a short year to two digits, so 2005 gives "05". A lastYear of 0
        // leaves an open range such as "2011-".
        return QString::number(shortYears ? y % 100 : y).rightJustified(2, QLatin1Char('0'));
    };
    const QString first = year(vehicle.firstYear) + QLatin1Char('-');
    return vehicle.lastYear == 0 ? first : first + year(vehicle.lastYear);
}

}  // namespace

std::vector<Brand> inventBrands(DemoRandom& random, int count, int firstId) {
    std::vector<Brand> brands;
    const QStringList names = brandNames(random, count);
    for (int i = 0; i < names.size(); ++i) brands.push_back({firstId + i, names[i]});
    return brands;
}

Product ProductFactory::make(DemoRandom& random, int id) const {
    const PartKind& kind = random.pick(partKinds());
    const Vehicle& vehicle = random.pick(vehicles());
    const Brand& brand = random.pick(brands_);
    Product p;
    p.id = id;
    p.article = article(random);
    p.brandId = brand.id;
    p.brand = brand.name;
    p.group = kind.group + QLatin1Char(' ') + vehicle.classCode;
    const QString& detail = random.pick(kind.details);
    p.name = kind.name + (detail.isEmpty() ? QString() : QLatin1Char(' ') + detail) + QLatin1Char(' ') +
             brand.name + QLatin1Char(' ') + vehicle.make.toUpper() + QLatin1Char(' ') + vehicle.model +
             QLatin1Char(' ') + vehicle.engine + QStringLiteral(" (") + yearsText(vehicle, false) +
             QLatin1Char(')');
    p.applicability = (vehicle.make + QLatin1Char(' ') + vehicle.model + QLatin1Char(' ') + vehicle.engine +
                       QLatin1Char(' ') + yearsText(vehicle, true))
                          .left(30);
    // Prices spread evenly on a logarithmic scale, as real price lists do.
    const double roubles = kind.minPrice * std::pow(kind.maxPrice / kind.minPrice, random.fraction());
    p.price = kopecks(roubles);
    // special lies between 90 and 97 per cent of the price, and large between 82 and 90 per cent.
    p.special = kopecks(roubles * (0.90 + 0.07 * random.fraction()));
    p.large = kopecks(roubles * (0.82 + 0.08 * random.fraction()));
    p.availability = availability(random);
    p.grams = static_cast<int>(
        std::lround(1000.0 * (kind.minWeight + (kind.maxWeight - kind.minWeight) * random.fraction())));
    // Rolls 0–14 give a pack of 2, 4, 5 or 10 with wholePacks set to 1. Rolls 15–24 give a pack of
    // 6, 10, 20 or 50 without it. Any other roll keeps packSize at 1.
    const int packRoll = random.below(100);
    if (packRoll < 15) {
        static const std::vector<int> kWholePacks = {2, 4, 5, 10};
        p.packSize = random.pick(kWholePacks);
        p.wholePacks = 1;
    } else if (packRoll < 25) {
        static const std::vector<int> kLoosePacks = {6, 10, 20, 50};
        p.packSize = random.pick(kLoosePacks);
    }
    p.marks = marks(random);
    p.flags = flags(random);
    if (random.chance(500)) p.comment = description(random, kind, vehicle, brand.name);
    return p;
}

Product ProductFactory::olderCopy(DemoRandom& random, const Product& current) const {
    Product older = current;
    // Up or down by 3 to 15 per cent.
    const double change = (random.chance(500) ? 1.0 : -1.0) * (0.03 + 0.12 * random.fraction());
    // Each price is turned back into roubles, scaled by the same factor and rounded again: 100000
    // kopecks with a change of -0.05 gives 95000.
    older.price = kopecks(static_cast<double>(current.price) / 100.0 * (1.0 + change));
    older.special = kopecks(static_cast<double>(current.special) / 100.0 * (1.0 + change));
    older.large = kopecks(static_cast<double>(current.large) / 100.0 * (1.0 + change));
    if (random.chance(500)) older.availability = availability(random);
    // The older copy always has no marks, whatever marks the current product carries.
    older.marks = 0;
    if (random.chance(250)) older.comment.clear();
    return older;
}

// Bestseller, OUTLET, a reserved "0", the remote-stock mark, seasonal, and
// the arrival stamp: in the past, the future, or none.
QString ProductFactory::flags(DemoRandom& random) const {
    QString text;
    // The flag text is five single characters followed by a ten-digit arrival stamp, which is zero
    // when there is none. "Д" is one QChar, so the text is 15 characters long and outlet() finds
    // the second flag at index 1.
    text += random.chance(60) ? QLatin1Char('1') : QLatin1Char('0');
    text += random.chance(100) ? QLatin1Char('1') : QLatin1Char('0');
    text += QLatin1Char('0');
    text += random.chance(80) ? QStringLiteral("Д") : QStringLiteral("0");
    text += random.chance(60) ? QLatin1Char('1') : QLatin1Char('0');
    std::int64_t arrival = 0;
    const int roll = random.below(100);
    // Rolls 0–3 place the arrival 1 to 60 days plus part of a day before now_. Rolls 4–8 place it
    // 1 to 45 days plus part of a day after. The other rolls leave 0.
    if (roll < 4) arrival = now_ - random.between(1, 60) * kSecondsPerDay - random.below(kSecondsPerDay);
    if (roll >= 4 && roll < 9)
        arrival = now_ + random.between(1, 45) * kSecondsPerDay + random.below(kSecondsPerDay);
    text += QStringLiteral("%1").arg(arrival, 10, 10, QLatin1Char('0'));
    return text;
}

}  // namespace torvix::demo
