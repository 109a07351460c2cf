/*
 * Replaces one supplier's and customer's statements in the settlements table with those of an
 * answer, whole days at a time. daysOf widens the answer's stamps to local days, deleteRange
 * removes the matching rows in that range, and append writes each new statement. replaceStatements
 * switches the filter off so that every row is seen, saves after deleting and again after
 * appending, then switches the filter back on.
 */
#include "exchange/settlements/settlements_table.h"

#include <algorithm>

#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "storage/store_table.h"

namespace torvix::exchange {
namespace {

std::int64_t midnightOf(std::int64_t stamp, int daysLater) {
    const QDate day = core::dateTimeOfStamp(stamp).date().addDays(daysLater);
    // A local midnight that cannot be turned into a stamp gives 0.
    return core::timeStampOf(QDateTime(day, QTime(0, 0))).value_or(0);
}

void deleteRange(storage::TStoreTable& table, std::int64_t supplier, std::int64_t customer,
                 StampRange range) {
    const auto integer = [&](const char* field) { return table.fieldByName(field).asInteger(); };
    // From the last row back, so that a deletion does not move the rows still to be seen.
    for (int row = table.recordCount(); row >= 1; --row) {
        table.setRecNo(row);
        const std::int64_t dt = integer("DT");
        // The range is half-open, so a row stamped exactly at the ending midnight belongs to the
        // next day and stays.
        if (integer("ID_POST") == supplier && integer("ID_POK") == customer && range.from <= dt &&
            dt < range.to)
            table.deleteRecord();
    }
}

void append(storage::TStoreTable& table, std::int64_t supplier, std::int64_t customer, const Statement& s) {
    table.append();
    table.fieldByName("ID").setInteger(s.id);
    table.fieldByName("DT").setInteger(s.dt);
    table.fieldByName("ID_POST").setInteger(supplier);
    table.fieldByName("ID_POK").setInteger(customer);
    table.fieldByName("NACHOST").setFloat(s.opening);
    table.fieldByName("PRIHOD").setFloat(s.payments);
    table.fieldByName("RASHOD").setFloat(s.shipments);
    table.fieldByName("KONOST").setFloat(s.closing);
    table.fieldByName("KOMENT").setString(core::win1251::fromQString(s.comment));
    table.post();
}

}  // namespace

StampRange daysOf(const std::vector<Statement>& statements) {
    const auto [first, last] =
        std::minmax_element(statements.begin(), statements.end(),
                            [](const Statement& a, const Statement& b) { return a.dt < b.dt; });
    // Statements at 14:00 one day and 09:00 two days later give a range from the first day's
    // midnight to the midnight after the later day, three whole days.
    return {midnightOf(first->dt, 0), midnightOf(last->dt, 1)};
}

void replaceStatements(storage::TStoreTable& settlements, std::int64_t supplier, std::int64_t customer,
                       const std::vector<Statement>& statements) {
    if (!settlements.active()) settlements.open();
    settlements.setFiltered(false);
    if (!statements.empty()) {
        // daysOf is called only here, where statements is not empty.
        deleteRange(settlements, supplier, customer, daysOf(statements));
        settlements.Save();
    }
    // With no statements nothing is deleted; the table is only saved, filtered again and moved to
    // its last row.
    for (const Statement& s : statements) append(settlements, supplier, customer, s);
    settlements.Save();
    settlements.setFiltered(true);
    settlements.last();
}

}  // namespace torvix::exchange
