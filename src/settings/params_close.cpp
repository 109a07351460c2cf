/*
 * Stores what the settings window shows when it closes. FormClose first writes the typed contacts
 * into the account's settings row. It then writes the customer details, the manager, the
 * representative with the port, and the preferences to the client settings. Finally it tells the
 * main window about a changed photo folder or price kind.
 */
#include "core/data_module.h"
#include "core/person_text.h"
#include "settings/opened_table.h"
#include "settings/params_logic.h"
#include "settings/representative.h"
#include "settings/settings_file.h"
#include "settings/settings_row.h"
#include "storage/store_error.h"

namespace torvix::settings {
namespace {

QString checkValue(bool ticked) {
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

void ParamsLogic::FormClose() {
    // Only the row write is guarded: a storage failure there is reported, and the settings keys
    // below are still written.
    guarded([&] { storeContacts(); });
    writeCustomerDetails();
    services_.dm.settings().setValue(QStringLiteral("Manager"), form_.manager);
    storeRepresentative();
    writePreferences();
}

void ParamsLogic::storeContacts() {
    // Without a chosen account there is no row to keep the contacts in.
    if (klientId_ == 0) return;
    const core::PersonText manager = core::splitManager(form_.manager);
    const ContactFields typed{
        form_.organisation.trimmed(), form_.phone.trimmed(), {},           form_.contact.trimmed(),
        form_.address.trimmed(),      manager.name,          manager.email};
    const core::CustomerContext& customer = services_.dm.customer();
    // The key is built from the customer context that takeOverAccountRow filled when the account
    // was chosen.
    const RowKey key{customer.idPok, customer.type, klientId_, customer.idPost, 0};

    // The file is created first, so the contacts can be written even when no settings table exists
    // yet.
    createSettingsFileIfMissing(services_.dm);
    OpenedTable settings(services_.dm.vtSettings);
    // An unchanged row is left alone: when every compared contact equals what was typed, nothing
    // is saved. A row that is not found (0) goes straight to writeContacts.
    if (const int row = findRow(*settings, key); row > 0) {
        settings->setRecNo(row);
        ContactFields stored = contactsOfCurrentRow(*settings);
        stored.email.clear();  // not compared: it is always written empty
        if (stored.name0 == typed.name0 && stored.telefon == typed.telefon &&
            stored.kontLico == typed.kontLico && stored.adres == typed.adres &&
            stored.mngrName == typed.mngrName && stored.mngrEmail == typed.mngrEmail)
            return;
    }
    writeContacts(*settings, key, typed);
    settings->Save();
}

void ParamsLogic::storeRepresentative() {
    core::TdmVelmar& dm = services_.dm;
    // If findRepresentative throws, representative keeps this value built from the box text.
    Representative representative = unlistedRepresentative(form_.representative);
    try {
        representative = findRepresentative(dm.vtManagers, form_.representative);
    } catch (const storage::StoreError&) {
        // Without Mngr.d the box text stands for the representative.
    }
    const core::ClientSettings& settings = dm.settings();
    settings.setValue(QStringLiteral("Port"), form_.port.trimmed());
    settings.setValue(QStringLiteral("TP"), representative.name);
    settings.setValue(QStringLiteral("TPId"), QString::number(representative.number));
    settings.setValue(QStringLiteral("TPName"), representative.tpName());
    // The label is refreshed at once, so the main window shows the representative just stored.
    callHook(services_.hooks.setRepresentativeLabel, representative.label());
}

void ParamsLogic::writePreferences() {
    core::TdmVelmar& dm = services_.dm;
    const core::ClientSettings& settings = dm.settings();
    // A price kind the current customer may not keep is stored as 0.
    if (!form_.keepsSaleType()) form_.saleType = 0;
    settings.setValue(QStringLiteral("SaleType"), QString::number(form_.saleType));
    settings.setValue(QStringLiteral("FontSize"), QString::number(form_.fontSize));
    settings.setValue(QStringLiteral("ImagesPath"), form_.photoFolder);
    // These keys hold the "skip" ticks as "1" or "0". readPreferences reads them back through
    // ticked().
    settings.setValue(QStringLiteral("CheckForUpdetes"), checkValue(form_.skipPriceCheck));
    settings.setValue(QStringLiteral("CheckForPrgrmmUpd"), checkValue(form_.skipProgramCheck));
    settings.setValue(QStringLiteral("ShowPrcSearch"), checkValue(form_.showPriceSearch));
    settings.setValue(QStringLiteral("VisibleFields"), visibleFieldsValue(form_.columns));
    // photoFolderInUse_ remembers the folder last handed to the main window, so the hook fires
    // only when the folder really changes.
    if (form_.photoFolder != photoFolderInUse_) {
        photoFolderInUse_ = form_.photoFolder;
        callHook(services_.hooks.usePhotoFolder, photoFolderInUse_);
    }
    dm.setSaleType(form_.saleType);
    // dm.setSaleType always runs. shownSaleType_ was taken in FormShow, so the catalogue is
    // refreshed only when the price kind differs from the one the window opened with.
    if (form_.saleType != shownSaleType_) callHook(services_.hooks.saleTypeChanged);
}

}  // namespace torvix::settings
