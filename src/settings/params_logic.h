#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "exchange/transfer/form.h"
#include "settings/account_list.h"
#include "settings/main_window_hooks.h"
#include "settings/price_columns.h"

namespace torvix::core {
class Dialogs;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::settings {

struct SignInReply;
struct AccountRecord;

// The order server's form post: the trimmed answer, "*" after an error the
// poster has shown, "" when the connection failed (shown as well).
using PostForm = std::function<QString(const QString& url, const exchange::Form& form)>;

struct ParamsServices {
    core::TdmVelmar& dm;
    core::Dialogs& dialogs;
    PostForm post;
    QString serverBase;        // the order server with its path, "http://host:port/Torvix"
    QString applicationTitle;  // the first part of the main window's caption
    MainWindowHooks hooks;
};

// What the settings window's controls show; the window keeps it in step
// with the controls both ways.
struct ParamsForm {
    std::vector<ListEntry> accounts;  // "Клиент:"
    int accountIndex = -1;
    QString code;
    QString password;
    bool locked = false;  // code, password and "Применить" disabled, "Поменять код и пароль " enabled
    QString organisation;
    bool organisationEditable = false;
    QString address;
    QString phone;
    QString contact;
    int saleType = 0;
    bool saleTypeVisible = false;
    QString photoFolder;
    QString manager;
    QString representative;
    QString port;
    std::vector<PriceColumn> columns;
    int fontSize = 1;
    bool skipPriceCheck = false;    // "Не проверять обновление прайса"
    bool skipProgramCheck = false;  // "Не проверять обновление программы"
    bool showPriceSearch = false;

    // Closing keeps a chosen price kind only while the first account of the
    // list (or none) is chosen.
    bool keepsSaleType() const { return accountIndex <= 0; }
};

// The settings window without its widgets: the account the program works
// for, signing it in, the contacts and the user's preferences, stored in
// Settings.d and velmar.ini. Engine errors are shown through the dialogs.
class ParamsLogic {
public:
    explicit ParamsLogic(ParamsServices services);

    ParamsForm& form() { return form_; }
    const ParamsForm& form() const { return form_; }
    std::int64_t klientId() const { return klientId_; }
    const QString& supplierName() const { return supplierName_; }

    // Once, when the window is created: the settings layout upgrade, the
    // account list, the account made current, the main window's labels and
    // the preferences.
    void FormCreate();
    // Remembers the price kind shown, to notice a change on closing.
    void FormShow();
    // Stores the contacts, the chosen people and the preferences.
    void FormClose();

    // Fills the account list and chooses the given account when it is listed.
    void ReadKlnts(std::int64_t accountId);
    // Makes an account current: the customer context, the boxes, the
    // settlements filter.
    void GetKlnt(std::int64_t accountId);
    // The account of form().accountIndex was chosen.
    void cbKlntChange();
    // Signs in with the code and password boxes.
    void Button1Click();
    // Unlocks code and password for a new sign-in.
    void Button2Click();
    // Fills the settlements page's customer box with the representative's customers.
    void SpKlntTP();
    void SetMMenuVisiblr();
    // A column of the list was ticked or unticked.
    void LBPriceFieldsClickCheck(int column, bool visible);
    // A font size item was chosen.
    void RadioGroup1Click(int item);

private:
    void upgradeLayout();
    void resetAccount();
    void takeOverAccountRow(std::int64_t accountId);
    void filterSettlements(bool open);
    void signIn();
    void useSignedInAccount(const AccountRecord& account, const QString& typedCode);
    void storeSignedInRows(const SignInReply& reply, const QString& typedPassword);
    void storeContacts();
    void writeCustomerDetails();
    void readCustomerDetails();
    void storeRepresentative();
    void setMainWindowLabels();
    void readPreferences();
    void writePreferences();
    void guarded(const std::function<void()>& action);

    ParamsServices services_;
    ParamsForm form_;
    std::int64_t klientId_ = 0;
    QString supplierName_;
    QString photoFolderInUse_;
    int shownSaleType_ = 0;
};

}  // namespace torvix::settings
