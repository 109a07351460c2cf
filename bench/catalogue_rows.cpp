#include "catalogue_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

#include "core/win1251_codec.h"
#include "splitmix.h"
#include "storage/win1251_case.h"

namespace torvix::bench {
namespace {

struct PartKind {
    const char* name;
    const char* group;
    std::vector<const char*> sizes;
};

// Written in UTF-8 for reading; converted to Windows-1251 once.
const std::vector<PartKind>& partKinds() {
    static const std::vector<PartKind> kinds = {
        {"Фильтр масляный", "Фильтры", {"W 712/75", "W 914/2", "OC 90", "2105-1012005"}},
        {"Фильтр воздушный", "Фильтры", {"C 2029", "LX 1780", "2112-1109080"}},
        {"Фильтр салона угольный", "Фильтры", {"CUK 1919", "LAK 386", "1987432097"}},
        {"Фильтр топливный", "Фильтры", {"WK 613", "KL 156/3", "2110-1117010"}},
        {"Колодки тормозные передние", "Тормозная система", {"0 986 494 032", "GDB1550", "2108-3501090"}},
        {"Колодки тормозные задние", "Тормозная система", {"GS8648", "2101-3502090", "P 85 020"}},
        {"Диск тормозной вентилируемый", "Тормозная система", {"280x24", "256x22", "09.A743.11"}},
        {"Подшипник ступицы", "Ходовая часть", {"35x72x33", "40x74x42", "6204-2RS", "VKBA 3637"}},
        {"Амортизатор передний", "Ходовая часть", {"газомасляный", "масляный", "334832", "22-184099"}},
        {"Амортизатор задний", "Ходовая часть", {"газовый", "343362", "2108-2915004"}},
        {"Шаровая опора", "Ходовая часть", {"левая", "правая", "JBJ702"}},
        {"Стойка стабилизатора", "Ходовая часть", {"передняя", "задняя L=270", "JTS423"}},
        {"Наконечник рулевой тяги", "Рулевое управление", {"наружный", "внутренний", "JTE1032"}},
        {"Ремень ГРМ", "Двигатель", {"136 зуб. 25,4 мм", "111 зуб.", "CT1094", "5521XS"}},
        {"Ремень приводной поликлиновый", "Двигатель", {"6PK1070", "5PK1150", "4PK875"}},
        {"Ролик натяжной", "Двигатель", {"VKM 14103", "T43099", "2112-1006120"}},
        {"Насос водяной", "Охлаждение", {"с прокладкой", "PA894", "2108-1307010"}},
        {"Термостат", "Охлаждение", {"t=87", "t=80", "TH-101"}},
        {"Прокладка ГБЦ", "Двигатель", {"1,5 мм", "металл", "2112-1003020"}},
        {"Сальник коленвала", "Двигатель", {"40x56x7", "передний", "задний 80x100x10"}},
        {"Свеча зажигания", "Электрика", {"BKR6E", "А17ДВР", "FR7DC+", "IK20TT"}},
        {"Лампа", "Электрика", {"H4 12V 60/55W", "H7 12V 55W", "W5W 12V", "P21/5W", "H1 24V 70W"}},
        {"Датчик кислородный", "Электрика", {"0 258 006 537", "до катализатора", "после катализатора"}},
        {"Генератор", "Электрика", {"14V 90A", "14V 120A", "9402.3701"}},
        {"Щётка стеклоочистителя", "Кузов", {"400 мм", "500 мм", "650 мм бескаркасная"}},
        {"Зеркало боковое", "Кузов", {"левое с обогревом", "правое", "в сборе"}},
        {"Масло моторное", "Масла и жидкости", {"5W-30 4л", "5W-40 1л", "10W-40 5л"}},
        {"Антифриз", "Масла и жидкости", {"G12 5кг", "G11 1кг", "красный 10кг"}},
    };
    return kinds;
}

const std::vector<const char*>& makes() {
    static const std::vector<const char*> list = {
        "BOSCH",  "MANN",  "Mahle",    "SKF",     "Gates", "Contitech", "Philips", "OSRAM",
        "Kayaba", "Sachs", "NGK",      "Denso",   "Febi",  "TRW",       "Brembo",  "Sangsin",
        "Luzar",  "Трек",  "Finwhale", "АвтоВАЗ", "Маяк",  "СААЗ",
    };
    return list;
}

const std::vector<const char*>& vehicles() {
    static const std::vector<const char*> list = {
        "ВАЗ 2108-2115", "Лада Приора",      "Лада Веста",     "ГАЗель Next",   "УАЗ Патриот",
        "Renault Logan", "Hyundai Solaris",  "Kia Rio III",    "Ford Focus II", "Toyota Camry V40",
        "VW Polo седан", "Skoda Octavia A5", "Chevrolet Niva", "Daewoo Nexia",  "Ё-мобиль",
    };
    return list;
}

const std::vector<std::pair<int, const char*>>& countries() {
    static const std::vector<std::pair<int, const char*>> list = {
        {1, "Россия"}, {2, "Германия"}, {3, "Китай"},  {4, "Япония"},    {5, "Корея"},    {6, "Польша"},
        {7, "Турция"}, {8, "Франция"},  {9, "Италия"}, {10, "Беларусь"}, {11, "Тайвань"}, {12, "США"},
    };
    return list;
}

const std::vector<const char*>& comments() {
    static const std::vector<const char*> list = {
        "срочно",
        "перезвонить клиенту",
        "самовывоз",
        "доставка до 12:00",
        "резерв на складе",
        "Оплата по счёту № 118",
        "замена аналогом допускается",
    };
    return list;
}

constexpr int kBoxAmounts[] = {1, 2, 4, 10, 20, 50};

template <typename T>
const T& pick(SplitMix& random, const std::vector<T>& list) {
    return list[random.below(list.size())];
}

double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

std::string text(const char* utf8) {
    return core::win1251::fromQString(QString::fromUtf8(utf8));
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(storage::win1251::toLower(static_cast<unsigned char>(c)));
    return text;
}

std::string productName(SplitMix& random, const PartKind& kind) {
    const std::string part = text(kind.name);
    const std::string make = text(pick(random, makes()));
    const std::string size = text(pick(random, kind.sizes));
    const std::string vehicle = text(pick(random, vehicles()));
    std::string name;
    switch (random.below(3)) {
        case 0:
            name = part + " " + make + " " + size;
            break;
        case 1:
            name = part + " " + size + " " + vehicle + " (" + make + ")";
            break;
        default:
            name = part + " " + make + " " + size + text(" для ") + vehicle;
            break;
    }
    // Price lists come from many suppliers: some in capitals, some in small letters.
    const double c = random.unit();
    if (c < 0.15) return storage::win1251::upper(name);
    if (c < 0.30) return lower(name);
    return name;
}

std::string digits(SplitMix& random, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random.below(10));
    return out;
}

// Ten digits of the photo's size (zeros without a photo), then flag characters.
std::string groupId(SplitMix& random) {
    std::string id = random.chance(0.3) ? std::string(10, '0') : [&] {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%010d", static_cast<int>(random.between(4000, 2500000)));
        return std::string(buffer);
    }();
    for (char flag : {'N', 'H', 'S', 'A'}) {
        if (random.chance(0.25)) id += flag;
    }
    return id;
}

// The parts are drawn one statement at a time: the order in which the operands
// of one expression are evaluated is unspecified, the generated rows must not be.
std::string article(SplitMix& random) {
    const std::uint64_t form = random.below(3);
    if (form == 0) return "A" + digits(random, 7);
    std::string code = form == 1 ? digits(random, 4) : text("ГОСТ ") + digits(random, 5);
    code += '-';
    code += digits(random, form == 1 ? 7 : 2);
    return code;
}

}  // namespace

const std::vector<Column>& productColumns() {
    static const std::vector<Column> columns = {
        {"PRODUCTID", DataType::Integer, 0},      {"GOSTPRODUCT", DataType::String, 20},
        {"COUNTRYID", DataType::Integer, 0},      {"GROUPID", DataType::String, 63},
        {"NAMEPRODUCT", DataType::String, 150},   {"PRICEPRODUCT", DataType::Float, 0},
        {"MPRICEPRODUCT", DataType::Float, 0},    {"LPRICEPRODUCT", DataType::Float, 0},
        {"HAVEPRODUCT", DataType::String, 5},     {"VEIGHT", DataType::Float, 0},
        {"BAMOUNTPRODUCT", DataType::Integer, 0}, {"CANSPLITPRODUCT", DataType::SmallInt, 0},
        {"SNAMEGROUP", DataType::String, 25},     {"SNAMECOUNTRY", DataType::String, 40},
        {"DELTAPRODUCT", DataType::SmallInt, 0},  {"PRIMENYAEMOST", DataType::String, 30},
        {"OUTLET", DataType::SmallInt, 0},
    };
    return columns;
}

const std::vector<Column>& orderColumns() {
    static const std::vector<Column> columns = {
        {"IDD", DataType::Integer, 0},
        {"PRODUCTID", DataType::Integer, 0},
        {"NAMEPRODUCT", DataType::String, 100},
        {"AMOUNTORDER", DataType::Float, 0},
        {"TIP", DataType::Integer, 0},
        {"ID_POST", DataType::Integer, 0},
        {"ID_POK", DataType::Integer, 0},
        {"ID_ORD", DataType::Integer, 0},
        {"SOST", DataType::Integer, 0},
        {"DATA", DataType::Integer, 0},
        {"CENA", DataType::Float, 0},
        {"SUMMA", DataType::Currency, 0},
        {"DATAOTPR", DataType::Integer, 0},
        {"VES", DataType::Float, 0},
        {"KOL", DataType::Float, 0},
        {"KOMENT", DataType::String, 200},
        {"VID", DataType::SmallInt, 0},
    };
    return columns;
}

std::vector<storage::FieldDef> fieldDefsOf(const std::vector<Column>& columns) {
    std::vector<storage::FieldDef> defs;
    for (const Column& c : columns) defs.push_back(storage::FieldDef{c.name, c.type, c.size});
    return defs;
}

std::vector<Row> makeProducts(std::size_t count, std::uint64_t seed) {
    SplitMix random(seed);
    std::vector<Row> rows;
    rows.reserve(count);
    std::int64_t id = 0;
    for (std::size_t i = 0; i < count; ++i) {
        id += 1 + random.between(0, 2);
        const auto& [countryId, countryName] = pick(random, countries());
        const PartKind& kind = pick(random, partKinds());
        const double price = rounded(std::exp(random.unit() * 9.0 + 3.5), 2);  // about 33 to 270,000
        const double r = random.unit();
        const char* have = r < 0.7 ? "есть" : r < 0.9 ? "нет" : "мало";
        rows.push_back(Row{
            Value{id},
            Value{article(random)},
            Value{std::int64_t{countryId}},
            Value{groupId(random)},
            Value{productName(random, kind)},
            Value{price},
            Value{rounded(price * 0.93, 2)},
            Value{random.chance(0.2) ? 0.0 : rounded(price * 0.85, 2)},
            Value{text(have)},
            Value{rounded(0.02 + random.unit() * 25.0, 3)},
            Value{std::int64_t{kBoxAmounts[random.below(std::size(kBoxAmounts))]}},
            Value{std::int64_t(random.chance(0.3) ? 1 : 0)},
            Value{text(kind.group)},
            Value{text(countryName)},
            Value{random.between(0, 5)},
            Value{text(pick(random, vehicles()))},
            Value{std::int64_t(random.chance(0.1) ? 1 : 0)},
        });
    }
    for (std::size_t i = rows.size(); i > 1; --i) std::swap(rows[i - 1], rows[random.below(i)]);
    return rows;
}

std::vector<Row> makeOrderLines(std::size_t count, const std::vector<Row>& products, std::uint64_t seed) {
    SplitMix random(seed);
    std::vector<Row> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Row& product = products[random.below(products.size())];
        std::string name = std::get<std::string>(product[kProductNameColumn]);
        name.resize(std::min<std::size_t>(name.size(), 100));
        const double amount = static_cast<double>(random.between(1, 20));
        const double price = std::get<double>(product[kProductPriceColumn]);
        const std::int64_t day = 45200 + static_cast<std::int64_t>(i / 60);
        rows.push_back(Row{
            Value{static_cast<std::int64_t>(i + 1)},
            product[kProductIdColumn],
            Value{std::move(name)},
            Value{amount},
            Value{random.between(0, 2)},
            Value{random.between(1, 5)},
            Value{random.between(1, 300)},
            Value{static_cast<std::int64_t>(1 + i / 8)},
            Value{random.between(0, 3)},
            Value{day},
            Value{price},
            Value{rounded(price * amount, 2)},
            Value{random.chance(0.5) ? day + random.between(0, 3) : std::int64_t{0}},
            Value{rounded(std::get<double>(product[kProductWeightColumn]) * amount, 3)},
            Value{amount},
            Value{random.chance(0.25) ? text(pick(random, comments())) : std::string()},
            Value{random.between(0, 1)},
        });
    }
    return rows;
}

}  // namespace torvix::bench
