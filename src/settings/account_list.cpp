/*
 * Builds choice lists from the settings table. Both functions open it with every row in view
 * through OpenedTable and walk the rows in file order. Each row that passes the tests becomes an
 * entry that pairs its trimmed NAME with an identifier. readAccountList skips TIP 1 rows and rows
 * tied to a representative, and needs an ID_ACCOUNT and a nonblank name. representativeCustomers
 * keeps only the TIP 2 rows of one supplier and representative that have a nonzero KOD.
 */
#include "settings/account_list.h"

#include "settings/field_text.h"
#include "settings/opened_table.h"

namespace torvix::settings {

std::vector<ListEntry> readAccountList(storage::TStoreTable& settings) {
    OpenedTable table(settings);
    std::vector<ListEntry> entries;
    for (int row = 0, rows = table->recordCount(); row < rows; ++row)
        table->readRow(row, [&] {
            const storage::TStoreTable& t = *table;
            if (integerField(t, "TIP") == 1 || integerField(t, "ID_TP") != 0) return;
            // ID_ACCOUNT is tested for null directly, because integerField would turn a missing
            // identifier into 0.
            if (t.fieldByName("ID_ACCOUNT").isNull()) return;
            const QString name = textField(t, "NAME").trimmed();
            if (name.isEmpty()) return;
            entries.push_back({name, integerField(t, "ID_ACCOUNT")});
        });
    return entries;
}

std::vector<ListEntry> representativeCustomers(storage::TStoreTable& settings, std::int64_t supplier,
                                               std::int64_t representative) {
    OpenedTable table(settings);
    std::vector<ListEntry> entries;
    for (int row = 0, rows = table->recordCount(); row < rows; ++row)
        table->readRow(row, [&] {
            const storage::TStoreTable& t = *table;
            // Unlike readAccountList, this check does not test the name, so a row with a blank
            // NAME is still listed, with an empty text.
            if (integerField(t, "TIP") == 2 && integerField(t, "ID_POSTAVSHIK") == supplier &&
                integerField(t, "KOD") != 0 && integerField(t, "ID_TP") == representative)
                entries.push_back({textField(t, "NAME").trimmed(), integerField(t, "KOD")});
        });
    return entries;
}

}  // namespace torvix::settings
