/*
 * Carries an existing Settings.d into a newly delivered SettingsZero.d, then gives the new file
 * the old one's name. Rows are copied through the older layout's field names, and both tables are
 * opened with the same password. Without SettingsZero.d nothing is touched.
 */
#include "settings/settings_layout_upgrade.h"

#include <QFile>

#include "settings/field_text.h"
#include "storage/field_names.h"
#include "storage/store_table.h"

namespace torvix::settings {
namespace {

// Every name here must exist in both layouts; values are read and written in this order, so one
// list serves both sides.
constexpr const char* kOlderFields =
    "ID;NAME;TIP;LOGIN;ACCOUNT;STATUS;PASSWORD;ID_ACCOUNT;ID_POSTAVSHIK;KOD;DATAPRICE;ID_TP";

void openTable(storage::TStoreTable& table, const QString& file, const QString& password) {
    table.setTableName(file.toStdString());
    table.setPassword(password.toStdString());
    table.open();
}

void copyRows(storage::TStoreTable& older, storage::TStoreTable& newer) {
    const std::vector<std::string_view> fields = storage::splitFieldNames(kOlderFields);
    for (int row = 0, rows = older.recordCount(); row < rows; ++row) {
        std::vector<storage::Value> values;
        QString login;
        QString name;
        bool skipped = false;
        // Values are gathered into locals inside readRow and written to the newer table only after
        // it returns.
        older.readRow(row, [&] {
            // Rows with ID 0 and TIP 4 are dropped rather than carried over.
            skipped = integerField(older, "ID") == 0 && integerField(older, "TIP") == 4;
            for (std::string_view field : fields) values.push_back(older.fieldByName(field).value());
            login = textField(older, "LOGIN").trimmed();
            name = textField(older, "NAME");
        });
        if (skipped) continue;
        newer.append();
        newer.SetFields(kOlderFields, values);
        setTextField(newer, "LOGIN", login);
        setTextField(newer, "NAME0", name);
        newer.post();
    }
}

}  // namespace

bool upgradeSettingsLayout(const QString& dataDirectory, const QString& password) {
    const QString zero = dataDirectory + QStringLiteral("SettingsZero.d");
    const QString current = dataDirectory + QStringLiteral("Settings.d");
    if (!QFile::exists(zero)) return false;
    if (QFile::exists(current)) {
        {
            storage::TStoreTable older;
            openTable(older, current, password);
            storage::TStoreTable newer;
            openTable(newer, zero, password);
            copyRows(older, newer);
            newer.Save();
        }
        QFile::remove(current);
    }
    // When no Settings.d existed, SettingsZero.d is only renamed.
    QFile::rename(zero, current);
    return true;
}

}  // namespace torvix::settings
