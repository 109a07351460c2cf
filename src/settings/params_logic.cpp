/*
 * Holds the settings window's state apart from its widgets. form_ is what the dialog shows and
 * edits, while the data module's customer context, the settings table and the client settings are
 * read and written here. FormCreate reads the account list, the people, the labels and the
 * preferences. Choosing an account runs cbKlntChange and GetKlnt, which reset the customer and
 * take over the account's row. FormShow records the price kind the window opens with. Storage
 * errors inside guarded steps reach the user through the dialogs service instead of propagating.
 */
#include "settings/params_logic.h"

#include <QFileInfo>
#include <QLocale>

#include "core/data_module.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "settings/field_text.h"
#include "settings/opened_table.h"
#include "settings/people_lists.h"
#include "settings/settings_file.h"
#include "settings/settings_layout_upgrade.h"
#include "settings/settings_row.h"
#include "storage/store_error.h"

namespace torvix::settings {
namespace {

const QString kNoSupplier = QStringLiteral("Не определен");

// The client settings keep line breaks as the text "#13" and "#10", which become CR and LF for the
// labels. For example, "A#13#10B" becomes "A\r\nB".
QString withLineBreaks(QString text) {
    text.replace(QStringLiteral("#13"), QStringLiteral("\r"));
    text.replace(QStringLiteral("#10"), QStringLiteral("\n"));
    return text;
}

// A key counts as ticked only when its trimmed value is exactly "1"; an absent key or "0" reads as
// unticked.
bool ticked(const core::ClientSettings& settings, const char* key) {
    return settings.value(QLatin1String(key)).trimmed() == QLatin1String("1");
}

}  // namespace

ParamsLogic::ParamsLogic(ParamsServices services) : services_(std::move(services)) {}

// Only StoreError is caught. Its reason is shown and the call returns, so the caller carries on
// with its next step.
void ParamsLogic::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const storage::StoreError& e) {
        services_.dialogs.error(core::errorReason(e));
    }
}

void ParamsLogic::FormCreate() {
    const core::ClientSettings& settings = services_.dm.settings();
    const std::int64_t accountId = settings.klientId();
    guarded([&] { upgradeLayout(); });
    // ReadKlnts may already call cbKlntChange for a listed account. GetKlnt below runs again for
    // the same identifier, so the account's row is taken over even when the list does not show it.
    ReadKlnts(accountId);
    form_.port = settings.value(QStringLiteral("Port"));
    form_.manager = settings.value(QStringLiteral("Manager"));
    form_.representative = settings.value(QStringLiteral("TP"));
    SetMMenuVisiblr();
    GetKlnt(accountId);
    // Without an account the details typed last time live only in velmar.ini.
    if (klientId_ == 0) readCustomerDetails();
    setMainWindowLabels();
    readPreferences();
}

void ParamsLogic::upgradeLayout() {
    core::TdmVelmar& dm = services_.dm;
    // The table is closed before the upgrade, which works on the settings file in the data
    // directory.
    dm.vtSettings.close();
    upgradeSettingsLayout(dm.paths().dataDirectory, dm.deploy().settingsPassword);
}

void ParamsLogic::setMainWindowLabels() {
    const core::ClientSettings& settings = services_.dm.settings();
    const QString manager = settings.value(QStringLiteral("ManagerName"));
    const QString representative = settings.value(QStringLiteral("TPName"));
    // The stored ManagerName wins; the box text stands in only when it is empty.
    callHook(services_.hooks.setManagerLabel,
             QStringLiteral("Менеджер:\r\n") + withLineBreaks(manager.isEmpty() ? form_.manager : manager));
    callHook(services_.hooks.setRepresentativeLabel,
             QStringLiteral("Торговый представитель:\r\n") +
                 withLineBreaks(representative.isEmpty() ? form_.representative : representative));
}

void ParamsLogic::readPreferences() {
    core::TdmVelmar& dm = services_.dm;
    const core::ClientSettings& settings = dm.settings();
    // A type 2 customer always starts with price kind 0, whatever is stored.
    form_.saleType = dm.customer().type == 2 ? 0 : settings.saleType();
    form_.fontSize = settings.fontSize();
    form_.photoFolder = settings.value(QStringLiteral("ImagesPath"));
    // A blank folder becomes FOTO/ in the program directory and is stored at once.
    if (form_.photoFolder.trimmed().isEmpty()) {
        form_.photoFolder = dm.paths().programDirectory + QStringLiteral("FOTO/");
        settings.setValue(QStringLiteral("ImagesPath"), form_.photoFolder);
    }
    photoFolderInUse_ = form_.photoFolder;
    const QStringList fields = catalogueFields(dm);
    // priceColumns is called twice. The first call only counts the columns, so visibleFields is
    // asked for exactly that many flags.
    const int columnCount = static_cast<int>(priceColumns(fields, {}).size());
    form_.columns = priceColumns(fields, settings.visibleFields(columnCount));
    // Each column's visibility is applied to the data module at once, not only on close.
    for (const PriceColumn& column : form_.columns) setColumnVisible(dm, column.fieldName, column.visible);
    form_.skipPriceCheck = ticked(settings, "CheckForUpdetes");
    form_.skipProgramCheck = ticked(settings, "CheckForPrgrmmUpd");
    form_.showPriceSearch = ticked(settings, "ShowPrcSearch");
}

void ParamsLogic::FormShow() {
    shownSaleType_ = form_.saleType;
}

void ParamsLogic::ReadKlnts(std::int64_t accountId) {
    guarded([&] {
        form_.accounts = settingsFileExists(services_.dm) ? readAccountList(services_.dm.vtSettings)
                                                          : std::vector<ListEntry>{};
        // -1 means no account is chosen. It stays so when accountId is 0 or negative, or matches
        // no entry.
        form_.accountIndex = -1;
        if (accountId <= 0) return;
        for (int i = 0; i < static_cast<int>(form_.accounts.size()); ++i)
            if (form_.accounts[i].value == accountId) {
                form_.accountIndex = i;
                // Only the first entry with the identifier is chosen.
                cbKlntChange();
                return;
            }
    });
}

void ParamsLogic::cbKlntChange() {
    SetMMenuVisiblr();
    // SetMMenuVisiblr runs before the range check, so even an index outside the list updates the
    // menu item.
    if (form_.accountIndex < 0 || form_.accountIndex >= static_cast<int>(form_.accounts.size())) return;
    const ListEntry entry = form_.accounts[form_.accountIndex];
    core::TdmVelmar& dm = services_.dm;
    // The caption joins the application title, the account's text and the catalogue file's
    // modification time in the system's short format.
    const QDateTime changed = QFileInfo(dm.currentCataloguePath()).lastModified();
    callHook(services_.hooks.setCaption, QStringLiteral("%1 - %2 - %3")
                                             .arg(services_.applicationTitle, entry.text,
                                                  QLocale::system().toString(changed, QLocale::ShortFormat)));
    GetKlnt(entry.value);
    const core::ClientSettings& settings = dm.settings();
    // PriceKlientId names the account whose prices the catalogue holds. 0 means none is recorded;
    // a different nonzero account triggers the warning.
    const int pricesOf = settings.integer(QStringLiteral("PriceKlientId"), 0);
    if (pricesOf != 0 && pricesOf != entry.value)
        services_.dialogs.message(QStringLiteral("В прайс загружены цены для клиента ") +
                                  settings.value(QStringLiteral("PriceKlientName")) + QStringLiteral(" !"));
}

void ParamsLogic::resetAccount() {
    supplierName_ = kNoSupplier;
    // Only these form fields are reset. Address, phone, contact and manager keep their values
    // unless takeOverAccountRow overwrites them.
    services_.dm.customer() = core::CustomerContext{};
    form_.password.clear();
    form_.code.clear();
    form_.organisation.clear();
    form_.locked = false;
}

void ParamsLogic::GetKlnt(std::int64_t accountId) {
    guarded([&] {
        resetAccount();
        // An identifier no row has leaves no account chosen, so that the
        // boxes are open for a sign-in.
        klientId_ = 0;
        takeOverAccountRow(accountId);
        core::TdmVelmar& dm = services_.dm;
        const core::CustomerContext& customer = dm.customer();
        // Only a type 3 customer gets the settlements page's customer box; every other outcome
        // hides it.
        if (customer.type == 3)
            SpKlntTP();
        else
            callHook(services_.hooks.hideRepresentativeCustomers);
        // The supplier's name is looked up only when the account gave a supplier; otherwise it
        // stays kNoSupplier from resetAccount.
        if (customer.idPost > 0 && settingsFileExists(dm)) {
            OpenedTable settings(dm.vtSettings);
            const int row = findSupplierRow(*settings, customer.idPost);
            if (row > 0) {
                settings->setRecNo(row);
                supplierName_ = textField(*settings, "NAME");
            }
        }
        // Called with false, so the settlements table is filtered but left closed.
        filterSettlements(false);
        // accountIndex is rebuilt from klientId_, and the last matching entry wins. An account
        // found in the table but missing from the list leaves no entry selected.
        form_.accountIndex = -1;
        for (int i = 0; i < static_cast<int>(form_.accounts.size()); ++i)
            if (klientId_ != 0 && form_.accounts[i].value == klientId_) form_.accountIndex = i;
        // A taken-over account locks the code and password boxes until Button2Click.
        form_.locked = klientId_ != 0;
    });
}

void ParamsLogic::filterSettlements(bool open) {
    core::TdmVelmar& dm = services_.dm;
    storage::TStoreTable& settlements = dm.vtSettlements;
    // The table is always closed and its filter cleared, so with no supplier it stays closed and
    // unfiltered.
    settlements.close();
    settlements.setFiltered(false);
    settlements.setFilter({});
    const core::CustomerContext& customer = dm.customer();
    if (customer.idPost > 0) {
        // For example, supplier 5 and customer 12 give "ID_POST = 5 AND ID_POK = 12".
        settlements.setFilter(QStringLiteral("ID_POST = %1 AND ID_POK = %2")
                                  .arg(customer.idPost)
                                  .arg(customer.idPok)
                                  .toStdString());
        settlements.setFiltered(true);
        if (open) {
            try {
                settlements.open();
                settlements.last();
            } catch (const storage::StoreError&) {
                // The settlements page reports a table it cannot open when it is shown.
            }
        }
    }
    // The hook fires on every call, including when the table was left closed.
    callHook(services_.hooks.settlementsChanged);
}

void ParamsLogic::Button2Click() {
    // Unlocking only opens the boxes; the chosen account and the customer context stay until the
    // next GetKlnt.
    form_.locked = false;
}

void ParamsLogic::SpKlntTP() {
    guarded([&] {
        core::TdmVelmar& dm = services_.dm;
        const std::vector<ListEntry> customers =
            settingsFileExists(dm)
                ? representativeCustomers(dm.vtSettings, dm.customer().idPost, dm.customer().idPok)
                : std::vector<ListEntry>{};
        callHook(services_.hooks.showRepresentativeCustomers, customers);
    });
}

void ParamsLogic::SetMMenuVisiblr() {
    // The update item shows only when the chosen account is not the first in the list; index 0 and
    // no choice (-1) both hide it.
    callHook(services_.hooks.showUpdateMenuItem, form_.accountIndex > 0);
}

void ParamsLogic::LBPriceFieldsClickCheck(int column, bool visible) {
    // A row number outside the columns is ignored.
    if (column < 0 || column >= static_cast<int>(form_.columns.size())) return;
    PriceColumn& changed = form_.columns[column];
    changed.visible = visible;
    setColumnVisible(services_.dm, changed.fieldName, visible);
    callHook(services_.hooks.columnsChanged);
}

void ParamsLogic::RadioGroup1Click(int item) {
    form_.fontSize = item;
    // The item index (0 to 2) is both stored and turned into pixels by cellPixelsFor.
    callHook(services_.hooks.applyFontSize, cellPixelsFor(item));
}

}  // namespace torvix::settings
