/*
 * Builds the texts printed with the two grid prints, and puts page numbers into header and footer
 * texts. Each builder starts from the PrintTexts defaults and sets only the title, the lines above
 * the grid, and the footer's right part, plus the centre header for orders.
 */
#include "output/print_texts.h"

#include "core/client_settings.h"

namespace torvix::output {
namespace {

const QString kSupplierName = QStringLiteral("ГК \"КВТ\"");
const QString kTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

}  // namespace

// Every occurrence of the marker is replaced. For example, "Страница &[Page]" with 3 gives
// "Страница 3".
QString withPageNumber(const QString& text, int page) {
    return QString(text).replace(QLatin1String("&[Page]"), QString::number(page));
}

PrintTexts orderPrintTexts(const QString& orderPageCaption, const core::ClientSettings& settings,
                           const QString& footer) {
    PrintTexts texts;
    // The caption goes in as it stands, quotes included.
    texts.title = QStringLiteral("Заказ '%1'").arg(orderPageCaption);
    texts.textAbove = {
        QStringLiteral("- Название организации: %1").arg(settings.value(QStringLiteral("NameFirm"))),
        QStringLiteral("- Адрес: %1").arg(settings.value(QStringLiteral("Address"))),
        QStringLiteral("- Телефон: %1").arg(settings.value(QStringLiteral("Phone"))),
        QStringLiteral("- Контактное лицо: %1").arg(settings.value(QStringLiteral("Contacter"))),
    };
    // The order print keeps an empty header line in the centre, and nothing on the left.
    texts.headerCentre = QStringList{QString()};
    texts.footerRight = footer;
    return texts;
}

PrintTexts cataloguePrintTexts(const std::vector<ColumnFilter>& columns, const QDateTime& catalogueTime,
                               const QString& footer) {
    PrintTexts texts;
    // The two-argument arg fills %1 and %2 in one pass, so a percent sign inside the formatted
    // time is not read as a marker.
    texts.title = QStringLiteral("Каталог %1 от %2").arg(kSupplierName, catalogueTime.toString(kTimeFormat));
    // A cell of blanks filters nothing, so it is no filter to report.
    for (const ColumnFilter& column : columns)
        if (!column.expression.trimmed().isEmpty())
            texts.textAbove << QStringLiteral("- %1: %2").arg(column.caption, column.expression);
    texts.footerRight = footer;
    return texts;
}

}  // namespace torvix::output
