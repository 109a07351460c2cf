// The texts printed with the order and with the catalogue.
#include "output/print_texts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/client_settings.h"
#include "qt_printers.h"

namespace torvix::output {
namespace {

// Each test reads settings from a new temporary directory. home must be declared before settings,
// because the settings initializer uses its path.
class OrderPrintTexts : public ::testing::Test {
protected:
    QTemporaryDir home;
    core::ClientSettings settings{home.filePath(QStringLiteral("velmar.ini"))};
};

TEST_F(OrderPrintTexts, NameThePageAndListTheCustomersContacts) {
    settings.setValue(QStringLiteral("NameFirm"), QStringLiteral("ООО \"Ромашка\""));
    settings.setValue(QStringLiteral("Address"), QStringLiteral("Самара, ул. Лесная, 3"));
    settings.setValue(QStringLiteral("Phone"), QStringLiteral("200-00-00"));
    settings.setValue(QStringLiteral("Contacter"), QStringLiteral("Иванов И. И."));

    const PrintTexts texts =
        orderPrintTexts(QStringLiteral("Моя Заявка"), settings, QStringLiteral("подвал"));

    // The title puts the order name in single quotes after "Заказ".
    EXPECT_EQ(texts.title, "Заказ 'Моя Заявка'");
    EXPECT_EQ(texts.textAbove,
              (QStringList{"- Название организации: ООО \"Ромашка\"", "- Адрес: Самара, ул. Лесная, 3",
                           "- Телефон: 200-00-00", "- Контактное лицо: Иванов И. И."}));
    // Order texts have no left header and one empty centre line, unlike the catalogue texts, whose
    // centre list is empty.
    EXPECT_EQ(texts.headerLeft, QStringList{});
    EXPECT_EQ(texts.headerCentre, QStringList{QString()});
    EXPECT_EQ(texts.headerRight, QStringList{"Велмар"});
    // The footer keeps the page marker; withPageNumber replaces it when printing.
    EXPECT_EQ(texts.footerLeft, "Страница &[Page]");
    EXPECT_EQ(texts.footerRight, "подвал");
}

TEST_F(OrderPrintTexts, EmptyContactKeysLeaveOnlyTheCaptions) {
    // Only Phone is set, and it is set empty. The other keys are never set, yet every caption
    // still appears, with an empty value.
    settings.setValue(QStringLiteral("Phone"), QString());
    const PrintTexts texts = orderPrintTexts(QStringLiteral("Заявка OUTLET"), settings, {});
    EXPECT_EQ(texts.title, "Заказ 'Заявка OUTLET'");
    EXPECT_EQ(texts.textAbove,
              (QStringList{"- Название организации: ", "- Адрес: ", "- Телефон: ", "- Контактное лицо: "}));
}

TEST(CataloguePrintTexts, ListTheFilteringColumnsInColumnOrder) {
    // Columns whose filter is empty or only blanks are skipped. The others are listed as "caption:
    // filter" in column order.
    const std::vector<ColumnFilter> columns = {{QStringLiteral("Код"), QString()},
                                               {QStringLiteral("Артикул"), QStringLiteral("%2101")},
                                               {QStringLiteral("Наименование"), QStringLiteral("  ")},
                                               {QStringLiteral("Цена"), QString()},
                                               {QStringLiteral("Производитель"), QStringLiteral("=АвтоВАЗ")}};
    const PrintTexts texts =
        cataloguePrintTexts(columns, QDateTime(QDate(2009, 3, 5), QTime(9, 7, 2)), QStringLiteral("подвал"));
    // The date is day.month.year and the time has zero-padded hours, minutes and seconds.
    EXPECT_EQ(texts.title, "Каталог ГК \"КВТ\" от 05.03.2009 09:07:02");
    EXPECT_EQ(texts.textAbove, (QStringList{"- Артикул: %2101", "- Производитель: =АвтоВАЗ"}));
    EXPECT_EQ(texts.headerCentre, QStringList{});
    EXPECT_EQ(texts.headerRight, QStringList{"Велмар"});
    EXPECT_EQ(texts.footerRight, "подвал");
}

TEST(CataloguePrintTexts, NoFilterNoLines) {
    // The current time only fills the title; no column has a filter, so there are no lines.
    EXPECT_TRUE(cataloguePrintTexts({{QStringLiteral("Код"), QString()}}, QDateTime::currentDateTime(), {})
                    .textAbove.isEmpty());
}

TEST(PageNumber, TakesThePlaceOfTheMarker) {
    // The "&[Page]" marker is replaced by the number; a text without it stays as it is.
    EXPECT_EQ(withPageNumber(QStringLiteral("Страница &[Page]"), 12), "Страница 12");
    EXPECT_EQ(withPageNumber(QStringLiteral("без номера"), 3), "без номера");
}

}  // namespace
}  // namespace torvix::output
