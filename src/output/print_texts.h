#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace torvix::core {
class ClientSettings;
}

// The texts printed with a grid: the title and the lines above the grid on
// the first page, the page header and footer on every page.
namespace torvix::output {

struct PrintTexts {
    QString title;
    QStringList textAbove;
    QStringList headerLeft;
    QStringList headerCentre;
    QStringList headerRight{QStringLiteral("Велмар")};
    QString footerLeft = QStringLiteral("Страница &[Page]");
    QString footerRight;
};

// The text with the page marker "&[Page]" replaced by the page number (1-based).
QString withPageNumber(const QString& text, int page);

// The order print: "Заказ '<page caption>'" and the customer's four contact
// lines from section "Client" of velmar.ini (NameFirm, Address, Phone,
// Contacter), a missing key printed as an empty value.
PrintTexts orderPrintTexts(const QString& orderPageCaption, const core::ClientSettings& settings,
                           const QString& footer);

// A catalogue column as its filter row shows it.
struct ColumnFilter {
    QString caption;
    QString expression;
};

// The catalogue print: "Каталог ГК "КВТ" от <catalogue file time>" and one
// line "- caption: expression" per column that filters, in column order.
PrintTexts cataloguePrintTexts(const std::vector<ColumnFilter>& columns, const QDateTime& catalogueTime,
                               const QString& footer);

}  // namespace torvix::output
