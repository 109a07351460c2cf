#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "catalog/filters/attribute_filter.h"

// The filter text a catalogue grid's filter row stands for, in the engine's
// filter language.
namespace torvix::catalog {

// One grid column as the filter row sees it.
struct FilterColumn {
    QString fieldName;   // the key field the condition names
    QString expression;  // as typed, or as chosen from the drop-down
    // The texts a value-list column shows for the codes 0, 1, ... (the
    // packaging column's "Необяз", "Обязат"); empty for other columns.
    QStringList pickList;
};

// Who applies the filters: the grid's own filter row, or the filter window
// after it changed the attributes or the groups.
enum class FilterCaller { Grid, FilterWindow };

// "OUTLET=0" or "OUTLET=1" and one " AND " condition per non-blank
// expression, in column order. Called from the grid, the price column
// (CENA) adds nothing and applies the price column rule to `attributes`.
//
// Apostrophes typed into an expression are not doubled, so such a text (or
// an "=" expression that is no comparison) is refused by the engine: setting
// it on the dataset throws storage::StoreError, which the caller shows.
QString columnFilterText(bool outletPageShown, const std::vector<FilterColumn>& columns, FilterCaller caller,
                         AttributeFilter& attributes);

}  // namespace torvix::catalog
