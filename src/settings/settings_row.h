#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "storage/store_table.h"

// A row of Settings.d: a supplier, an account, or a representative's
// customer. A row is known by its five key fields
// ID;TIP;ID_ACCOUNT;ID_POSTAVSHIK;ID_TP.
namespace torvix::settings {

struct RowKey {
    std::int64_t id = 0;
    std::int64_t tip = 0;
    std::int64_t idAccount = 0;
    std::int64_t idPostavshik = 0;
    std::int64_t idTp = 0;
};

// The seven contact fields.
struct ContactFields {
    QString name0;
    QString telefon;
    QString email;
    QString kontLico;
    QString adres;
    QString mngrName;
    QString mngrEmail;
};

struct SettingsRow {
    RowKey key;
    QString name;
    QString login;
    QString account;
    std::int64_t status = 0;
    QString password;
    std::int64_t kod = 0;
    std::int64_t dataPrice = 0;
    ContactFields contacts;
    QString mngrTelefon;
};

// The row number (1-based) of the row with this key, or 0.
int findRow(storage::TStoreTable& settings, const RowKey& key);
// The row number of the supplier's own row (TIP 1), or 0.
int findSupplierRow(storage::TStoreTable& settings, std::int64_t supplier);
// The row number of the first account row (not a supplier's) with this
// account identifier, or 0.
int findAccountRow(storage::TStoreTable& settings, std::int64_t accountId);
// Updates the row with the row's key, or appends it when there is none.
void storeRow(storage::TStoreTable& settings, const SettingsRow& row);
// Sets the seven contact fields of the row found by the key, or of a new row
// carrying the key; posts.
void writeContacts(storage::TStoreTable& settings, const RowKey& key, const ContactFields& contacts);
// The contact fields of the current row, nulls read as empty.
ContactFields contactsOfCurrentRow(const storage::TStoreTable& settings);

}  // namespace torvix::settings
