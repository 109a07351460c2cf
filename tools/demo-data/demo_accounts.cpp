/*
 * Builds the supplier.json document from a fixed table of accounts, together with the managers and
 * the supplier. Each account becomes a JSON object whose login, account code, extra ids and
 * password are derived from its code. One DemoRandom stream, seeded with the seed and a fixed item
 * number, is drawn through the accounts in table order for birthdays and settlement statements. So
 * inserting, removing or reordering an account changes the amounts of every account after it.
 * Managers live in one static vector, and accounts point into it.
 */
#include "demo_accounts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "core/deploy_settings.h"
#include "demo_random.h"
#include "product.h"

namespace torvix::demo {
namespace {

enum Tip { kCustomer = 2, kRepresentative = 3, kEditableCustomer = 4 };
enum Status { kActive = 0, kDisconnected = 1, kBlocked = 2 };

constexpr int kSupplierId = 1;

// One row of the fixed account table; the table in supplierDocument is written by aggregate
// initialisation, so its entries must follow this field order.
struct Account {
    int kod;
    int tip;
    int status;
    int representative;  // the representative's kod, 0 for none
    QString name;
    const Manager* manager;  // nullptr: no manager
    QString tp;              // the representative's name, empty for none
    QString overdue;
    QString bonus;
};

// Gives "name <email>" for the account's manager, or an empty string when there is none.
QString managerText(const Manager* manager) {
    return manager == nullptr ? QString()
                              : manager->name + QStringLiteral(" <") + manager->email + QLatin1Char('>');
}

// Statements from about 90 days back to yesterday; each opens with the
// previous closing balance. A negative balance is the customer's debt.
QJsonArray settlements(DemoRandom& random) {
    // The two empty entries mean that, since pick is uniform, about a third of the rows carry no
    // comment.
    static const QStringList comments = {QStringLiteral("Отгрузка по накладной № %1"),
                                         QStringLiteral("Оплата п/п № %1"),
                                         QStringLiteral("Возврат брака, акт № %1"),
                                         QStringLiteral("Сверка за период"),
                                         QString(),
                                         QString()};
    QJsonArray rows;
    // The opening balance is a multiple of 100 between -4,000,000 and 1,000,000, so most customers
    // start in debt.
    std::int64_t balance = 100 * static_cast<std::int64_t>(random.between(-40000, 10000));
    // The first statement lies 86 to 92 days back.
    int daysAgo = random.between(86, 92);
    // The loop stops only after writing the row dated one day ago. Each step goes back 2 to 7 days
    // and is clamped at 1, so that row always comes, after roughly 13 to 46 earlier rows.
    for (int id = 1;; ++id) {
        // Customers mostly pay off part or all of their debt, now and then a little more.
        const std::int64_t payments =
            balance < 0 && random.chance(600) ? -balance * random.between(50, 110) / 100
            : random.chance(100)              ? 100 * static_cast<std::int64_t>(random.between(1000, 20000))
                                              : 0;
        // A shipment of 50000 to 6000000 falls on about four rows in five.
        const std::int64_t shipments =
            random.chance(800) ? static_cast<std::int64_t>(random.between(50000, 6000000)) : 0;
        // Payments reduce the debt and shipments add to it. For example, opening -10000 with a
        // payment drawn at 80% (8000) and a shipment of 50000 closes at -52000. chance(600) is
        // drawn only when the balance is negative, so the number of values each row takes varies
        // with earlier balances.
        const std::int64_t closing = balance + payments - shipments;
        QString comment = random.pick(comments);
        // Only the numbered templates get a document number from 100 to 9999; the fixed and empty
        // comments stay as they are.
        if (comment.contains(QLatin1String("%1"))) comment = comment.arg(random.between(100, 9999));
        rows.append(QJsonObject{{"id", id},
                                {"daysAgo", daysAgo},
                                {"hour", random.between(9, 18)},
                                {"opening", decimalText(balance)},
                                {"payments", decimalText(payments)},
                                {"shipments", decimalText(shipments)},
                                {"closing", decimalText(closing)},
                                {"comment", comment}});
        // The next row opens with this closing balance, which keeps the statements continuous.
        balance = closing;
        if (daysAgo == 1) break;
        // The clamp at 1 makes the last step land exactly on yesterday instead of overshooting
        // into today or the future.
        daysAgo = std::max(1, daysAgo - random.between(2, 7));
    }
    return rows;
}

// Derives the account's JSON fields from its code. Representative 2001 gets login "tp2001" and
// account "TP2001"; customer 1001 gets "client1001" and "1001". idPok and idAccount are the code
// plus 4000 and plus 6000.
QJsonObject accountObject(DemoRandom& random, const Account& a, const QDateTime& now) {
    const QString code = QString::number(a.kod);
    QJsonObject object{
        {"kod", a.kod},
        {"tip", a.tip},
        {"status", a.status},
        {"idPok", a.kod + 4000},
        {"idAccount", a.kod + 6000},
        {"login", (a.tip == kRepresentative ? QStringLiteral("tp") : QStringLiteral("client")) + code},
        {"account", a.tip == kRepresentative ? QStringLiteral("TP") + code : code},
        {"name", a.name},
        {"manager", managerText(a.manager)},
        {"tp", a.tp},
        {"representative", a.representative},
        {"overdue", a.overdue},
        {"bonus", a.bonus}};
    // Customers of a representative sign in through him and have no password of their own.
    if (a.representative == 0) object.insert("password", QStringLiteral("demo") + code);
    // Account 1001 always has today's month and day as its birthday and draws no value here. The
    // others get a day of the non-leap year 1975, where offsets 0 to 364 cover the whole year;
    // only "MM-dd" is written.
    const QDate birthday = a.kod == 1001 ? now.date() : QDate(1975, 1, 1).addDays(random.between(0, 364));
    object.insert("birthday", birthday.toString(QStringLiteral("MM-dd")));
    // Representatives get an empty statement list and draw nothing from the stream.
    object.insert("settlements", a.tip == kRepresentative ? QJsonArray() : settlements(random));
    return object;
}

}  // namespace

// A function-local static, so the Manager pointers held by accounts stay valid for the rest of the
// program.
const std::vector<Manager>& demoManagers() {
    static const std::vector<Manager> managers = {
        {1, 1, QStringLiteral("Соколова Ирина"), QStringLiteral("sokolova@kvt-avto.example"),
         QStringLiteral("+7 (495) 555-01-31")},
        {2, 1, QStringLiteral("Петров Дмитрий"), QStringLiteral("petrov@kvt-avto.example"),
         QStringLiteral("+7 (495) 555-01-32")},
        {3, 2, QStringLiteral("Орлова Марина"), QStringLiteral("buh@kvt-avto.example"),
         QStringLiteral("+7 (495) 555-01-40")},
        {4, 3, QStringLiteral("Кузнецов Андрей"), QStringLiteral("kuznetsov@kvt-avto.example"),
         QStringLiteral("+7 (916) 555-20-01")},
    };
    return managers;
}

QJsonDocument supplierDocument(std::uint64_t seed, const QDateTime& now) {
    const std::vector<Manager>& managers = demoManagers();
    // These indices follow the order in demoManagers; the manager at index 2 is given to no
    // account.
    const Manager* sokolova = &managers[0];
    const Manager* petrov = &managers[1];
    // The representative's name is both account 2001's name and the tp value of his three
    // customers.
    const Manager& representative = managers[3];
    // Overdue and bonus hold "0" where an account has neither.
    const QString none = QStringLiteral("0");
    const std::vector<Account> accounts = {
        {1001,
         kCustomer,
         kActive,
         0,
         QStringLiteral("ООО «Автодеталь-Север»"),
         sokolova,
         {},
         QStringLiteral("18450.75"),
         QStringLiteral("340")},
        {2001, kRepresentative, kActive, 0, representative.name, petrov, {}, none, none},
        {2101, kCustomer, kActive, 2001, QStringLiteral("ИП Лаптев С. В. (автосервис «Гараж 24»)"), petrov,
         representative.name, none, QStringLiteral("120")},
        {2102, kCustomer, kActive, 2001, QStringLiteral("ООО «Шиномонтаж Плюс»"), petrov, representative.name,
         QStringLiteral("5200.00"), none},
        {2103, kCustomer, kActive, 2001, QStringLiteral("ООО «Магазин Запчасти на Лесной»"), nullptr,
         representative.name, none, none},
        {3001,
         kCustomer,
         kDisconnected,
         0,
         QStringLiteral("ООО «Трансавто» (отключён)"),
         sokolova,
         {},
         none,
         none},
        {3002,
         kCustomer,
         kBlocked,
         0,
         QStringLiteral("ИП Мельник А. А. (заблокирован)"),
         sokolova,
         {},
         none,
         none},
        {4001, kEditableCustomer, kActive, 0, QStringLiteral("Розничный покупатель"), petrov, {}, none, none},
    };
    // A single stream for all accounts, drawn in the order of the loop below.
    DemoRandom random(seed, 0xACC0);
    QJsonArray accountArray;
    for (const Account& account : accounts) {
        accountArray.append(accountObject(random, account, now));
    }
    QJsonArray managerArray;
    for (const Manager& m : managers) {
        managerArray.append(QJsonObject{
            {"kod", m.kod}, {"tip", m.tip}, {"name", m.name}, {"email", m.email}, {"phone", m.phone}});
    }
    const QJsonObject supplier{{"id", kSupplierId},
                               {"name", core::DeploySettings::defaults().supplierLines[0]}};
    return QJsonDocument(
        QJsonObject{{"supplier", supplier}, {"accounts", accountArray}, {"managers", managerArray}});
}

}  // namespace torvix::demo
