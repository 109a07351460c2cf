/*
 * Copies one account's settings row into the data module's customer context and into the form,
 * then records the account in the client settings. It runs inside GetKlnt right after
 * resetAccount, so whatever it does not set keeps the reset values. With no settings file, or no
 * row for the identifier, it returns before changing anything, and klientId_ stays 0.
 */
#include "core/data_module.h"
#include "settings/field_text.h"
#include "settings/opened_table.h"
#include "settings/params_logic.h"
#include "settings/people_lists.h"
#include "settings/settings_file.h"
#include "settings/settings_row.h"

namespace torvix::settings {

// GetKlnt's second step: the account's row, when there is one, gives the
// customer context and what the boxes show.
void ParamsLogic::takeOverAccountRow(std::int64_t accountId) {
    core::TdmVelmar& dm = services_.dm;
    if (!settingsFileExists(dm)) return;
    OpenedTable settings(dm.vtSettings);
    const int row = findAccountRow(*settings, accountId);
    // findAccountRow gives 0 when no row has the identifier; any other value is a record number
    // for setRecNo.
    if (row == 0) return;
    settings->setRecNo(row);
    const storage::TStoreTable& t = *settings;

    core::CustomerContext& customer = dm.customer();
    customer.idPost = integerField(t, "ID_POSTAVSHIK");
    customer.idPok = integerField(t, "ID");
    customer.type = static_cast<int>(integerField(t, "TIP"));
    customer.status = static_cast<int>(integerField(t, "STATUS"));
    customer.login = textField(t, "LOGIN");
    customer.account = textField(t, "ACCOUNT");
    customer.dataPrice = integerField(t, "DATAPRICE");
    customer.name = textField(t, "NAME");

    form_.password = textField(t, "PASSWORD");
    form_.saleType = 0;
    // Only customer types 3 and 4 may pick a price kind and edit the organisation name. The price
    // kind starts at 0 for every account taken over.
    const bool choosesPrice = customer.type == 3 || customer.type == 4;
    form_.saleTypeVisible = choosesPrice;
    form_.organisationEditable = choosesPrice;
    // Type 3 shows its ACCOUNT text as the code and type 4 shows none. Other types show KOD, and a
    // null KOD gives an empty box rather than "0".
    if (customer.type == 3)
        form_.code = customer.account;
    else if (customer.type == 4)
        form_.code.clear();
    else
        form_.code = t.fieldByName("KOD").isNull() ? QString() : QString::number(integerField(t, "KOD"));

    form_.organisation = textField(t, "NAME0");
    form_.address = textField(t, "Adres");
    form_.phone = textField(t, "Telefon");
    form_.contact = textField(t, "KontLico");
    const QString managerName = textField(t, "MngrName").trimmed();
    if (managerName.isEmpty()) {
        form_.manager.clear();
    } else {
        // When no list entry contains the stored name (entryContaining below 0), form_.manager
        // keeps its earlier value.
        const QStringList managers = managerEntries();
        if (const int entry = entryContaining(managers, managerName); entry >= 0)
            form_.manager = managers[entry];
    }

    klientId_ = accountId;
    const core::ClientSettings& ini = dm.settings();
    // The account is written to the client settings, where FormCreate takes its starting account
    // from.
    ini.setValue(QStringLiteral("KlientId"), QString::number(accountId));
    ini.setValue(QStringLiteral("KlientKod"), form_.code);
}

}  // namespace torvix::settings
