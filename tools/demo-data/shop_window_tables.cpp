/*
 * Writes the shop window's brand and promotion tables with NewTable: each row is appended, filled
 * and posted in turn, and the table is saved once at the end. Every picture takes its own
 * DemoRandom stream, keyed by brand id or by edition and row, so a row's picture does not depend
 * on how many pictures were drawn before it.
 */
#include "shop_window_tables.h"

#include <QStringList>

#include "brand_picture.h"
#include "core/table_schemas.h"
#include "demo_random.h"
#include "jpeg_picture.h"
#include "new_table.h"

namespace torvix::demo {
namespace {

// Picture variants apart from the product photos' streams.
constexpr std::uint64_t kBrandPictures = 0xB7A0D;
constexpr std::uint64_t kPromotionPictures = 0xAC7105;

QStringList promotionNames(int edition) {
    QStringList names = {
        QStringLiteral("Скидка 10% на масляные фильтры до конца месяца"),
        QStringLiteral("Тормозные колодки: при покупке комплекта — датчик износа в подарок. "
                       "http://www.kvt-avto.example/actions/brakes. Все вопросы к вашему менеджеру"),
        QStringLiteral("Сезонная распродажа щёток стеклоочистителя"),
        QStringLiteral("Новинки ассортимента: подшипники ступицы для коммерческого транспорта"),
        QStringLiteral("Ремни ГРМ по специальной цене http://www.kvt-avto.example/actions/timing. "
                       "Все вопросы по телефону (495) 555-01-23, добавочный 31"),
        QStringLiteral("Лампы H7 и H4 — цена недели"),
        QStringLiteral("Амортизаторы: гарантия 2 года http://www.kvt-avto.example/actions/shock"),
        QStringLiteral("Бонусные баллы за каждый заказ от 5 000 рублей"),
    };
    // Edition 0 has eight promotions; any later edition adds a ninth.
    if (edition > 0) {
        names << QStringLiteral(
            "OUTLET: остатки со скидкой до 40% http://www.kvt-avto.example/outlet. "
            "Все вопросы — в отдел продаж");
    }
    return names;
}

}  // namespace

void writeBrandsTable(const QString& path, const std::vector<Brand>& brands, int shown, std::uint64_t seed) {
    NewTable table(core::schemas::brands());
    // Stops at the smaller of shown and the number of brands, so a shown value above the list size
    // writes every brand.
    for (int i = 0; i < shown && i < static_cast<int>(brands.size()); ++i) {
        const Brand& brand = brands[static_cast<std::size_t>(i)];
        table.append();
        table.setInteger("Id", brand.id);
        table.setText("Name", brand.name);
        // i % 10 == 9 selects rows 10, 20, 30 and so on, which get no Img field.
        if (i % 10 != 9) {
            DemoRandom variant(seed, kBrandPictures + static_cast<std::uint64_t>(brand.id));
            table.setBytes("Img", brandPicture(brand.name, 160, 60, variant.next()));
        }
        table.post();
    }
    table.saveAs(path);
}

void writePromotionsTable(const QString& path, std::uint64_t seed, int edition) {
    NewTable table(core::schemas::promotions());
    const QStringList names = promotionNames(edition);
    for (int i = 0; i < names.size(); ++i) {
        table.append();
        table.setInteger("Id", i + 1);
        table.setText("Name", names[i]);
        // edition * 100 + i gives edition 0 the streams at offsets 0 to 8 and edition 1 those at
        // offsets 100 to 108, so the two editions draw different pictures.
        DemoRandom variant(seed, kPromotionPictures + static_cast<std::uint64_t>(edition * 100 + i));
        table.setBytes("Img", shapesPicture(600, 150, variant.next()));
        table.post();
    }
    table.saveAs(path);
}

}  // namespace torvix::demo
