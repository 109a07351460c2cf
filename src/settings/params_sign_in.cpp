/*
 * Signs an account in from the settings window's code and password boxes: they are posted to the
 * server's sign-in script, and an accepted reply makes the account current in the data module's
 * customer context, records KlientId and KlientKod in the settings and stores rows in Settings.d
 * for the account, its supplier and, for a representative, each of his customers. Button1Click
 * runs the whole through guarded. signIn calls useSignedInAccount before storeSignedInRows, so the
 * customer context is filled before its status and type choose the messages, the locked state and
 * the settlements handling. At the end the account list is read again and the main window's labels
 * are renewed.
 */
#include <cstdint>

#include "core/data_module.h"
#include "core/ports.h"
#include "settings/opened_table.h"
#include "settings/params_logic.h"
#include "settings/settings_file.h"
#include "settings/settings_row.h"
#include "settings/sign_in_reply.h"
#include "storage/store_error.h"

namespace torvix::settings {
namespace {

// The server's sign-in script; its test copy under TESTMODE.
QString signInUrl(const QString& serverBase, int testMode) {
    // A TESTMODE of 1 or above picks the test copy; for example, test mode 1 gives serverBase
    // followed by "/TST/getUser.php".
    return serverBase + (testMode >= 1 ? QStringLiteral("/TST/getUser.php") : QStringLiteral("/getUser.php"));
}

// Type and state are kept in a byte.
int byteOf(std::int64_t value) {
    // Only the low eight bits are kept: 259 becomes 3 and -1 becomes 255.
    return static_cast<std::uint8_t>(value);
}

// The key is (idPok, tip, idAccount, idPost, representative), where representative is 0 for the
// signed-in account and the representative's idPok for his customers' rows. NAME0 starts as the
// account's name and MngrName as its manager.
SettingsRow accountRow(const AccountRecord& a, const QString& password, std::int64_t representative) {
    SettingsRow row;
    row.key = {a.idPok, a.tip, a.idAccount, a.idPost, representative};
    row.name = a.pokName;
    row.login = a.login;
    row.account = a.pokAccount;
    row.status = byteOf(a.sostPok);
    row.password = password;
    row.kod = a.kod;
    row.contacts.name0 = a.pokName;
    row.contacts.mngrName = a.pokManager;
    return row;
}

// Reuses the account's login, account, status and password, but is keyed by idPost with TIP 1 and
// ID_TP 0, named after the supplier and given KOD 0, which is the shape findSupplierRow looks for.
SettingsRow supplierRow(const AccountRecord& a, const QString& password) {
    SettingsRow row = accountRow(a, password, 0);
    row.key = {a.idPost, 1, a.idAccount, a.idPost, 0};
    row.name = a.postName;
    row.contacts.name0 = a.postName;
    row.kod = 0;
    return row;
}

}  // namespace

void ParamsLogic::Button1Click() {
    guarded([&] { signIn(); });
}

void ParamsLogic::signIn() {
    core::TdmVelmar& dm = services_.dm;
    // The trimmed code and password are used both for the post and for what is stored afterwards.
    const QString typedCode = form_.code.trimmed();
    const QString typedPassword = form_.password.trimmed();
    const QString answer = services_
                               .post(signInUrl(services_.serverBase, dm.settings().testMode()),
                                     {{QStringLiteral("ID_POST"), QStringLiteral("1")},
                                      {QStringLiteral("KOD"), typedCode},
                                      {QStringLiteral("PSWRD"), typedPassword}})
                               .trimmed();
    // The poster has already shown the failure for an empty answer or "*", so nothing more is
    // shown here.
    if (answer.isEmpty() || answer == QLatin1String("*")) return;

    const ReplyReading reading = readSignInReply(answer);
    if (!reading.reply) {
        services_.dialogs.error(QStringLiteral("Ответ сервера на вход не прочитан: ") + reading.error);
        return;
    }
    const SignInReply& reply = *reading.reply;
    // A reply that is read but not accepted leaves the customer context, the settings and the form
    // untouched.
    if (!accepted(reply)) {
        services_.dialogs.message(QStringLiteral("Неверный код или пароль пользователя !"));
        return;
    }
    const AccountRecord& account = reply.account;
    // The order matters: the status and type checks below read dm.customer(), which
    // useSignedInAccount has just filled.
    useSignedInAccount(account, typedCode);
    storeSignedInRows(reply, typedPassword);

    const core::CustomerContext& customer = dm.customer();
    // Status 1 and 2 only warn. For example, sostPok 2 shows the blocked message, and the sign-in
    // still completes and locks the form.
    if (customer.status == 1)
        services_.dialogs.message(QStringLiteral("Клиент ") + customer.name + QStringLiteral(" отключен !"));
    else if (customer.status == 2)
        services_.dialogs.message(QStringLiteral("Клиент ") + customer.name +
                                  QStringLiteral(" заблокирован !"));

    form_.locked = true;
    const bool representative = customer.type == 3;
    // Only types 3 and 4 may edit the organisation and choose the price kind; every other type
    // sees neither.
    form_.saleTypeVisible = form_.organisationEditable = representative || customer.type == 4;
    // A representative's settlements table is closed and unfiltered, and the customer box is
    // refilled with his customers before the main window hears of the change. Any other account
    // hides that box and has the settlements filter applied.
    if (representative) {
        dm.vtSettlements.close();
        dm.vtSettlements.setFiltered(false);
        SpKlntTP();
        callHook(services_.hooks.settlementsChanged);
    } else {
        callHook(services_.hooks.hideRepresentativeCustomers);
        filterSettlements(true);
    }
    // The list is read again so the rows just stored appear, and the signed-in account, now
    // klientId_, is chosen.
    ReadKlnts(klientId_);
    // The manager and the representative the server named are shown at once,
    // not only after the next renewal or opening of this window.
    setMainWindowLabels();
}

// Type and status are cut to a byte, the same as in the stored rows. The address, phone and
// contact boxes are cleared rather than kept from the previous account.
void ParamsLogic::useSignedInAccount(const AccountRecord& account, const QString& typedCode) {
    core::TdmVelmar& dm = services_.dm;
    core::CustomerContext& customer = dm.customer();
    customer.idPost = account.idPost;
    customer.idPok = account.idPok;
    customer.login = account.login;
    customer.account = account.pokAccount;
    customer.type = byteOf(account.tip);
    customer.status = byteOf(account.sostPok);
    // The messages about the account's state name the account signed in.
    customer.name = account.pokName;
    klientId_ = account.idAccount;
    supplierName_ = account.postName;
    dm.settings().setValue(QStringLiteral("KlientId"), QString::number(klientId_));
    dm.settings().setValue(QStringLiteral("KlientKod"), typedCode);

    form_.organisation = account.pokName;
    form_.manager = account.pokManager;
    form_.representative = account.pokTp;
    form_.address.clear();
    form_.phone.clear();
    form_.contact.clear();
}

void ParamsLogic::storeSignedInRows(const SignInReply& reply, const QString& typedPassword) {
    const AccountRecord& account = reply.account;
    // The server's password is stored when it sends one; otherwise the typed password is stored.
    const QString password = account.pswrd.isEmpty() ? typedPassword : account.pswrd;
    // A new program home has no Settings.d yet, so it is created before it is opened.
    createSettingsFileIfMissing(services_.dm);
    OpenedTable settings(services_.dm.vtSettings);
    storeRow(*settings, accountRow(account, password, 0));
    storeRow(*settings, supplierRow(account, password));
    // Only a representative (tip 3) gets rows for his customers, each with the customer's own
    // password from the reply and ID_TP set to his idPok. storeRow updates a row with the same
    // key, so signing in again does not duplicate rows.
    if (account.tip == 3)
        for (const AccountRecord& customer : reply.customers)
            storeRow(*settings, accountRow(customer, customer.pswrd, account.idPok));
    // The table is saved once, after all rows are posted.
    settings->Save();
}

}  // namespace torvix::settings
