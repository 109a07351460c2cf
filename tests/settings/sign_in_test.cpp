#include <gtest/gtest.h>

#include "http_client.h"
#include "qt_printers.h"
#include "settings/sign_in_reply.h"
#include "settings_test_home.h"

namespace torvix::settings::test {
namespace {

using SignIn = SettingsFixture;

TEST_F(SignIn, AnAcceptedCustomerIsStoredWithHisSupplierAndMadeCurrent) {
    auto logic = createWindowLogic();

    signIn(*logic, QStringLiteral(" 1001 "), QStringLiteral("пароль1"));

    EXPECT_TRUE(dialogs.shown.empty());
    const StoredRow account = signedInCustomer();
    EXPECT_EQ(home.readSettings(), (std::vector<StoredRow>{account, supplierOf(account)}));
    const core::CustomerContext& customer = dm->customer();
    EXPECT_EQ(customer.idPost, 1);
    EXPECT_EQ(customer.idPok, 5001);
    EXPECT_EQ(customer.type, 2);
    EXPECT_EQ(customer.login, QStringLiteral("avtomir"));
    EXPECT_EQ(customer.account, QStringLiteral("АВТОМИР-01"));
    EXPECT_EQ(customer.name, QStringLiteral("ООО «Автомир»"));
    EXPECT_EQ(logic->supplierName(), QStringLiteral("ООО «Тест-Авто»"));
    EXPECT_EQ(value(QStringLiteral("KlientId")), QStringLiteral("7001"));
    EXPECT_EQ(value(QStringLiteral("KlientKod")), QStringLiteral("1001"));
    EXPECT_EQ(dm->vtSettlements.filter(), "ID_POST = 1 AND ID_POK = 5001");

    const ParamsForm& form = logic->form();
    ASSERT_EQ(form.accounts.size(), 1u);
    EXPECT_EQ(form.accounts[0].text, QStringLiteral("ООО «Автомир»"));
    EXPECT_EQ(form.accountIndex, 0);
    EXPECT_TRUE(form.locked);
    EXPECT_EQ(form.code, QStringLiteral("1001"));
    EXPECT_EQ(form.organisation, QStringLiteral("ООО «Автомир»"));
    EXPECT_FALSE(form.saleTypeVisible);
    EXPECT_TRUE(seen.caption.startsWith(QStringLiteral("Заказ для ГК КВТ - ООО «Автомир» - ")));
    EXPECT_GT(seen.customersHidden, 0);
    ASSERT_FALSE(form.manager.isEmpty());
    EXPECT_EQ(seen.managerLabel, QStringLiteral("Менеджер:\r\n") + form.manager);
}

TEST_F(SignIn, SigningInAgainUpdatesTheSameTwoRows) {
    auto logic = createWindowLogic();
    signIn(*logic, QStringLiteral("1001"), QStringLiteral("пароль1"));
    signIn(*logic, QStringLiteral("1001"), QStringLiteral("пароль1"));

    const StoredRow account = signedInCustomer();
    EXPECT_EQ(home.readSettings(), (std::vector<StoredRow>{account, supplierOf(account)}));
}

TEST_F(SignIn, ARefusedSignInKeepsTheAccountInForce) {
    auto logic = createWindowLogic();
    signIn(*logic, QStringLiteral("1001"), QStringLiteral("пароль1"));
    const std::vector<StoredRow> stored = home.readSettings();

    signIn(*logic, QStringLiteral("1001"), QStringLiteral("не тот"));

    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Неверный код или пароль пользователя !")});
    EXPECT_EQ(home.readSettings(), stored);
    EXPECT_EQ(dm->customer().idPok, 5001);
    EXPECT_EQ(value(QStringLiteral("KlientId")), QStringLiteral("7001"));
}

TEST_F(SignIn, ADisconnectedOrBlockedAccountIsToldAndUsedAllTheSame) {
    const struct {
        QString code, password, message;
        std::int64_t idPok, status;
    } cases[] = {
        {QStringLiteral("1002"), QStringLiteral("off"), QStringLiteral("Клиент ООО «Отключен» отключен !"),
         5002, 1},
        {QStringLiteral("1003"), QStringLiteral("shut"),
         QStringLiteral("Клиент ООО «Заблокирован» заблокирован !"), 5003, 2},
    };
    auto logic = createWindowLogic();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        dialogs.shown.clear();

        signIn(*logic, c.code, c.password);

        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(dm->customer().idPok, c.idPok);
        EXPECT_EQ(dm->customer().status, c.status);
        EXPECT_TRUE(logic->form().locked);
    }
}

TEST_F(SignIn, ARepresentativeBringsHisCustomersWithTheSupplierCarriedOver) {
    auto logic = createWindowLogic();

    signIn(*logic, QStringLiteral("2001"), QStringLiteral("rep"));

    const std::vector<StoredRow> rows = home.readSettings();
    ASSERT_EQ(rows.size(), 4u);
    const StoredRow& first = rows[2];
    const StoredRow& second = rows[3];
    EXPECT_EQ((std::vector<std::int64_t>{first.id, first.tip, first.idAccount, first.idPostavshik, first.idTp,
                                         first.kod}),
              (std::vector<std::int64_t>{6101, 2, 8101, 1, 6001, 2101}));
    EXPECT_EQ(first.name, QStringLiteral("ИП Смирнов"));
    EXPECT_EQ(first.mngrName, QStringLiteral("Иванов Олег <oleg@example.test>"));
    EXPECT_EQ((std::vector<std::int64_t>{second.id, second.idPostavshik, second.idTp, second.kod}),
              (std::vector<std::int64_t>{6102, 1, 6001, 2102}));
    EXPECT_EQ(second.mngrName, QString());

    ASSERT_TRUE(seen.customers);
    ASSERT_EQ(seen.customers->size(), 2u);
    EXPECT_EQ((*seen.customers)[0].text, QStringLiteral("ИП Смирнов"));
    EXPECT_EQ((*seen.customers)[0].value, 2101);
    EXPECT_EQ((*seen.customers)[1].text, QStringLiteral("ООО «Ромашка»"));
    const ParamsForm& form = logic->form();
    ASSERT_EQ(form.accounts.size(), 1u);  // the customers are not accounts of this program
    EXPECT_EQ(form.accounts[0].text, QStringLiteral("Петров Игорь"));
    EXPECT_EQ(form.code, QStringLiteral("ТП-ПЕТРОВ"));
    EXPECT_TRUE(form.saleTypeVisible);
    EXPECT_TRUE(form.organisationEditable);
}

TEST_F(SignIn, AnAnswerThatIsNotXmlIsReportedAndWritesNothing) {
    auto logic = createWindowLogic();
    const torvix::test::HttpReply switched =
        torvix::test::post(server->url("/control/fault?mode=malformed&count=1"));
    ASSERT_EQ(switched.status, 200);

    signIn(*logic, QStringLiteral("1001"), QStringLiteral("пароль1"));

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Ответ сервера на вход не прочитан: ")));
    EXPECT_FALSE(QFile::exists(home.dataFile(QStringLiteral("Settings.d"))));
    EXPECT_EQ(dm->customer().idPok, 0);
}

TEST(SignInReply, AnElementLeavingAValueOutOrMarkingItAbsentKeepsTheOneBefore) {
    const QString answer = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><root><document><ID_POST>3</ID_POST><ID_POK>60</ID_POK>"
        "<ID_ACCOUNT>80</ID_ACCOUNT><TIP>3</TIP><LOGIN> tp </LOGIN><POK_ACCOUNT>ТП</POK_ACCOUNT>"
        "<POK_MANAGER>Соколова</POK_MANAGER><KOD>x1</KOD></document><SpTP>"
        "<StrSpTP><ID_POK>61</ID_POK><TIP>2</TIP><KOD>7</KOD><POK_MANAGER>~~~@@@~~~</POK_MANAGER></StrSpTP>"
        "<StrSpTP><ID_POK>62</ID_POK><POK_MANAGER></POK_MANAGER></StrSpTP><Other/></SpTP></root>");

    const ReplyReading reading = readSignInReply(answer);

    ASSERT_TRUE(reading.reply);
    const SignInReply& reply = *reading.reply;
    EXPECT_EQ(reply.account.login, QStringLiteral("tp"));
    EXPECT_EQ(reply.account.kod, 0);
    EXPECT_TRUE(accepted(reply));
    ASSERT_EQ(reply.customers.size(), 2u);
    EXPECT_EQ(reply.customers[0].idPost, 3);
    EXPECT_EQ(reply.customers[0].pokManager, QStringLiteral("Соколова"));
    EXPECT_EQ(reply.customers[1].idPok, 62);
    EXPECT_EQ(reply.customers[1].tip, 2);
    EXPECT_EQ(reply.customers[1].kod, 7);
    EXPECT_EQ(reply.customers[1].pokManager, QString());
}

TEST(SignInReply, IsAcceptedOnlyWithEverythingASignInNeeds) {
    const QString complete = QStringLiteral(
        "<ID_POST>1</ID_POST><ID_POK>5</ID_POK><ID_ACCOUNT>7</ID_ACCOUNT><LOGIN>l</LOGIN><POK_ACCOUNT>a</"
        "POK_ACCOUNT>");
    const struct {
        QString document;
        bool accepted;
    } cases[] = {
        {complete + QStringLiteral("<TIP>2</TIP>"), true},
        {complete + QStringLiteral("<TIP>4</TIP>"), false},
        {QString(complete).replace(QStringLiteral("<LOGIN>l</LOGIN>"), QString()) +
             QStringLiteral("<TIP>2</TIP>"),
         false},
        {QString(complete).replace(QStringLiteral(">5<"), QStringLiteral(">0<")) +
             QStringLiteral("<TIP>3</TIP>"),
         false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        const ReplyReading reading =
            readSignInReply(QStringLiteral("<root><document>%1</document></root>").arg(c.document));
        ASSERT_TRUE(reading.reply);
        EXPECT_EQ(accepted(*reading.reply), c.accepted);
    }
    EXPECT_FALSE(readSignInReply(QStringLiteral("<root><document>")).error.isEmpty());
}

}  // namespace
}  // namespace torvix::settings::test
