/*
 * Reads and writes rows of Settings.d, each identified by a five-part key: ID, TIP, ID_ACCOUNT,
 * ID_POSTAVSHIK and ID_TP. The searches scan rows in order through readRow and return the first
 * match as a 1-based record number, with 0 for none. storeRow and writeContacts go to the row with
 * the key or append one, fill its fields and post it, so writing a key again updates its row
 * instead of adding another.
 */
#include "settings/settings_row.h"

#include <functional>

#include "settings/field_text.h"

namespace torvix::settings {
namespace {

RowKey keyOfRow(const storage::TStoreTable& settings) {
    return {integerField(settings, "ID"), integerField(settings, "TIP"), integerField(settings, "ID_ACCOUNT"),
            integerField(settings, "ID_POSTAVSHIK"), integerField(settings, "ID_TP")};
}

// All five parts must match, so two rows differing only in ID_TP are distinct.
bool operator==(const RowKey& a, const RowKey& b) {
    return a.id == b.id && a.tip == b.tip && a.idAccount == b.idAccount && a.idPostavshik == b.idPostavshik &&
           a.idTp == b.idTp;
}

int firstRowWhere(storage::TStoreTable& settings, const std::function<bool()>& matches) {
    for (int row = 0, rows = settings.recordCount(); row < rows; ++row) {
        bool found = false;
        settings.readRow(row, [&] { found = matches(); });
        // Record numbers start at 1, which leaves 0 to mean no row.
        if (found) return row + 1;
    }
    return 0;
}

void setKey(storage::TStoreTable& settings, const RowKey& key) {
    settings.fieldByName("ID").setInteger(key.id);
    settings.fieldByName("TIP").setInteger(key.tip);
    settings.fieldByName("ID_ACCOUNT").setInteger(key.idAccount);
    settings.fieldByName("ID_POSTAVSHIK").setInteger(key.idPostavshik);
    settings.fieldByName("ID_TP").setInteger(key.idTp);
}

void setContacts(storage::TStoreTable& settings, const ContactFields& c) {
    setTextField(settings, "NAME0", c.name0);
    setTextField(settings, "Telefon", c.telefon);
    setTextField(settings, "Email", c.email);
    setTextField(settings, "KontLico", c.kontLico);
    setTextField(settings, "Adres", c.adres);
    setTextField(settings, "MngrName", c.mngrName);
    setTextField(settings, "MngrEmail", c.mngrEmail);
}

// Positions on the row with the key for editing, or on a new row carrying it.
void editOrAppend(storage::TStoreTable& settings, const RowKey& key) {
    if (const int row = findRow(settings, key); row > 0) {
        settings.setRecNo(row);
        settings.edit();
    } else {
        settings.append();
        // A new row gets its key at once; the callers then fill the remaining fields before
        // posting.
        setKey(settings, key);
    }
}

}  // namespace

int findRow(storage::TStoreTable& settings, const RowKey& key) {
    return firstRowWhere(settings, [&] { return keyOfRow(settings) == key; });
}

// A supplier row is recognised by TIP 1, whatever its other key parts.
int findSupplierRow(storage::TStoreTable& settings, std::int64_t supplier) {
    return firstRowWhere(settings, [&] {
        return integerField(settings, "ID") == supplier && integerField(settings, "TIP") == 1;
    });
}

int findAccountRow(storage::TStoreTable& settings, std::int64_t accountId) {
    return firstRowWhere(settings, [&] {
        // Any TIP but 1 matches, so the supplier row sharing the account's ID_ACCOUNT is passed
        // over.
        return integerField(settings, "ID_ACCOUNT") == accountId && integerField(settings, "TIP") != 1;
    });
}

// Every field is overwritten, empty strings and zeros included, and posted at once; the table is
// not saved here.
void storeRow(storage::TStoreTable& settings, const SettingsRow& row) {
    editOrAppend(settings, row.key);
    setTextField(settings, "NAME", row.name);
    setTextField(settings, "LOGIN", row.login);
    setTextField(settings, "ACCOUNT", row.account);
    settings.fieldByName("STATUS").setInteger(row.status);
    setTextField(settings, "PASSWORD", row.password);
    settings.fieldByName("KOD").setInteger(row.kod);
    settings.fieldByName("DATAPRICE").setInteger(row.dataPrice);
    setContacts(settings, row.contacts);
    setTextField(settings, "MngrTelefon", row.mngrTelefon);
    settings.post();
}

// On an existing row only the seven contact fields change; a new row gets the key and the
// contacts, and nothing else is written.
void writeContacts(storage::TStoreTable& settings, const RowKey& key, const ContactFields& contacts) {
    editOrAppend(settings, key);
    setContacts(settings, contacts);
    settings.post();
}

// Reads the row the table is currently on, so the caller must position it first.
ContactFields contactsOfCurrentRow(const storage::TStoreTable& settings) {
    return {textField(settings, "NAME0"),    textField(settings, "Telefon"), textField(settings, "Email"),
            textField(settings, "KontLico"), textField(settings, "Adres"),   textField(settings, "MngrName"),
            textField(settings, "MngrEmail")};
}

}  // namespace torvix::settings
