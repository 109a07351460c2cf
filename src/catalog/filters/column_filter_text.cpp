#include "catalog/filters/column_filter_text.h"

namespace torvix::catalog {
namespace {

// A typed text becomes a contains-search: "%abc" and "abc" both give "*abc*".
// Only a leading "%" is taken for a wildcard; the engine's is "*".
QString likePattern(QString expression) {
    if (expression.startsWith(QLatin1Char('%'))) expression[0] = QLatin1Char('*');
    if (!expression.startsWith(QLatin1Char('*'))) expression.prepend(QLatin1Char('*'));
    if (!expression.endsWith(QLatin1Char('*'))) expression.append(QLatin1Char('*'));
    return expression;
}

QString conditionOf(const FilterColumn& column, const QString& trimmed) {
    // A value-list column stores the position of the shown text.
    if (!column.pickList.isEmpty())
        return QStringLiteral("%1 = '%2'")
            .arg(column.fieldName, QString::number(column.pickList.indexOf(column.expression)));
    // "=..." is taken as the user's own comparison.
    if (trimmed.startsWith(QLatin1Char('='))) return column.fieldName + QLatin1Char(' ') + trimmed;
    return QStringLiteral("%1 LIKE '%2'").arg(column.fieldName, likePattern(trimmed));
}

}  // namespace

QString columnFilterText(bool outletPageShown, const std::vector<FilterColumn>& columns, FilterCaller caller,
                         AttributeFilter& attributes) {
    QString text = outletPageShown ? QStringLiteral("OUTLET=1") : QStringLiteral("OUTLET=0");
    for (const FilterColumn& column : columns) {
        if (caller == FilterCaller::Grid && column.fieldName == QLatin1String("CENA")) {
            attributes.applyPriceColumnRule();
            continue;
        }
        const QString trimmed = column.expression.trimmed();
        if (trimmed.isEmpty()) continue;
        text += QStringLiteral(" AND ") + conditionOf(column, trimmed);
    }
    return text;
}

}  // namespace torvix::catalog
