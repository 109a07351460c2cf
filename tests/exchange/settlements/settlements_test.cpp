#include <QFile>

#include "core/time_stamp.h"
#include "core/win1251_codec.h"
#include "exchange/settlements/picked_customer.h"
#include "exchange/settlements/settlements_retrieval.h"
#include "exchange_home.h"

namespace torvix::exchange::test {
namespace {

std::int64_t stampAt(int day, int hour, int minute = 0, int second = 0) {
    return core::timeStampOf(QDateTime(QDate(2026, 3, day), QTime(hour, minute, second))).value();
}

class SettlementsTest : public ExchangeFixture {
protected:
    SettlementsRetrieval& retrieval() {
        if (!retrieval_) {
            retrieval_ = std::make_unique<SettlementsRetrieval>(
                *dm, client(), dialogs,
                StepLog(dm->settings(), core::LogWriter(paths.logFile, clock, &dialogs)));
            retrieval_->statementsStored = [this] { ++storedCalls; };
        }
        return *retrieval_;
    }

    // As the main window shows the page.
    void showSettlementsPage(std::int64_t customer = kCustomer) const {
        dm->vtSettlements.setFilter("ID_POST = " + std::to_string(kSupplier) +
                                    " AND ID_POK = " + std::to_string(customer));
        dm->vtSettlements.setFiltered(true);
        dm->vtSettlements.open();
    }

    // Ticks while the timer runs, keeping each new caption of the wait.
    QStringList tickUntilDone() {
        QStringList captions;
        for (int ticks = 0; retrieval().timerRunning() && ticks < 1000; ++ticks) {
            retrieval().tick();
            const bool changed = captions.isEmpty() || captions.last() != retrieval().caption();
            if (retrieval().timerRunning() && changed) captions << retrieval().caption();
        }
        return captions;
    }

    QString logText() const {
        QFile log(paths.logFile);
        if (!log.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = log.readAll();
        return core::win1251::toQString(std::string_view(bytes.constData(), bytes.size()));
    }

    int storedCalls = 0;

private:
    std::unique_ptr<SettlementsRetrieval> retrieval_;
};

// The demo customer's statements, as the server dates them from 10 March 15:30.
std::vector<SettlementRow> demoStatements() {
    return {{1, stampAt(2, 10), -150.5, kSupplier, kCustomer, QString()},
            {2, stampAt(10, 9), 0, kSupplier, kCustomer, QStringLiteral("Сверка")}};
}

TEST_F(SettlementsTest, ReadyAnswerReplacesTheCustomersRowsOfTheDaysItCovers) {
    startServer();
    const std::vector<SettlementRow> kept = {
        {11, stampAt(11, 0), 1},  // the midnight that ends the last day
        {12, stampAt(1, 23, 59, 59), 2},
        {13, stampAt(5, 12), 3, kSupplier, 5002},
        {14, stampAt(5, 12), 4, 1, kCustomer},
    };
    std::vector<SettlementRow> before = kept;
    before.push_back({10, stampAt(2, 0), 5});  // the midnight that begins the first day
    before.push_back({15, stampAt(5, 12), 6});
    writeSettlements(before);
    showSettlementsPage();

    retrieval().start();

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(retrieval().caption(), QStringLiteral("Взаиморасчеты с 02.03.2026 10:00:00"));
    EXPECT_TRUE(retrieval().buttonEnabled());
    EXPECT_FALSE(retrieval().timerRunning());
    EXPECT_EQ(storedCalls, 1);
    std::vector<SettlementRow> after = kept;
    for (const SettlementRow& row : demoStatements()) after.push_back(row);
    EXPECT_EQ(readSettlements(), after);
    EXPECT_TRUE(dm->vtSettlements.filtered());
    EXPECT_EQ(dm->vtSettlements.recordCount(), 4);
    EXPECT_EQ(dm->vtSettlements.fieldByName("ID").asInteger(), 2) << "the grid stands on the last row";
    EXPECT_EQ(requestedPaths(1), QStringList{QStringLiteral("/Torvix/getVzaimorasch.php")});
}

TEST_F(SettlementsTest, NotReadyTwiceCountsDownTwoMinutesThenStores) {
    supplier::ServerOptions options;
    options.settlementsNotReady = 2;
    startServer(options);
    showSettlementsPage();

    retrieval().start();
    EXPECT_FALSE(retrieval().buttonEnabled());
    EXPECT_TRUE(retrieval().timerRunning());
    const QStringList captions = tickUntilDone();

    ASSERT_EQ(captions.size(), 120);
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(
            captions[i],
            QStringLiteral("Получение взаиморасчетов с 10.03.2026 15:30:00. Осталось %1 сек.").arg(120 - i));
    EXPECT_EQ(requestedPaths(3).size(), 3);
    EXPECT_EQ(retrieval().caption(), QStringLiteral("Взаиморасчеты с 02.03.2026 10:00:00"));
    EXPECT_TRUE(retrieval().buttonEnabled());
    EXPECT_EQ(readSettlements(), demoStatements());
    EXPECT_TRUE(logText().contains(QStringLiteral("00:GetVR 2. 0")));
    EXPECT_TRUE(logText().contains(QStringLiteral("00:GetVR 1. 60")));
}

TEST_F(SettlementsTest, NotReadyAfterTheLastRetryGivesUp) {
    supplier::ServerOptions options;
    options.settlementsNotReady = 3;
    startServer(options);
    writeSettlements(demoStatements());

    retrieval().start();
    tickUntilDone();

    EXPECT_EQ(requestedPaths(3).size(), 3);
    EXPECT_EQ(retrieval().caption(), QStringLiteral("Не удалось получить взаиморасчеты !"));
    EXPECT_TRUE(retrieval().buttonEnabled());
    EXPECT_FALSE(retrieval().timerRunning());
    EXPECT_EQ(storedCalls, 0);
    EXPECT_TRUE(logText().contains(QStringLiteral("00:GetVR 0. 60")));
}

TEST_F(SettlementsTest, TestModeAsksTheTestScript) {
    startServer();
    retrieval().setTestMode(true);
    retrieval().start();
    EXPECT_EQ(requestedPaths(1), QStringList{QStringLiteral("/Torvix/TST/getVzaimorasch.php")});
    EXPECT_EQ(readSettlements(), demoStatements());
}

TEST_F(SettlementsTest, RepresentativeAsksForThePickedCustomer) {
    startServer();
    dm->customer().type = 3;
    dm->customer().idPok = 6001;
    setClientValue(QStringLiteral("KlientId"), QStringLiteral("8001"));
    writeSettingsRows({
        {.id = 6102, .kod = 2101, .idTp = 6999, .idAccount = 8102, .account = QStringLiteral("К-2")},
        {.id = 6101,
         .kod = 2101,
         .idTp = 6001,
         .idAccount = 8101,
         .account = QStringLiteral(" К-1 "),
         .login = QStringLiteral("smirnov ")},
    });
    retrieval().start();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Не выбран клиент !")});
    EXPECT_TRUE(retrieval().buttonEnabled());

    EXPECT_EQ(pickCustomer(*dm, 2102), std::nullopt);
    const std::optional<PickedCustomer> picked = pickCustomer(*dm, 2101);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->number, 6101);
    EXPECT_EQ(picked->form, (Form{{QStringLiteral("ID_POST"), QStringLiteral("7")},
                                  {QStringLiteral("ID_POK"), QStringLiteral("6101")},
                                  {QStringLiteral("ID_ACCOUNT"), QStringLiteral("8101")},
                                  {QStringLiteral("ACCOUNT"), QStringLiteral("К-1")},
                                  {QStringLiteral("LOGIN"), QStringLiteral("smirnov")},
                                  {QStringLiteral("ID_TP"), QStringLiteral("6001")}}));
    EXPECT_EQ(dm->vtSettlements.filter(), "ID_POST = 7 AND ID_POK = 6101");
    EXPECT_FALSE(dm->vtSettings.active());

    retrieval().setPickedCustomer(picked);
    retrieval().start();
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(readSettlements(),
              (std::vector<SettlementRow>{{5, stampAt(9, 12), 15, kSupplier, 6101, QString()}}));
    EXPECT_EQ(retrieval().caption(), QStringLiteral("Взаиморасчеты с 09.03.2026 12:00:00"));
    EXPECT_EQ(dm->vtSettlements.recordCount(), 1);
}

TEST_F(SettlementsTest, WithoutAnAccountNothingIsAsked) {
    startServer();
    setClientValue(QStringLiteral("KlientId"), QStringLiteral("0"));
    retrieval().start();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("В настройках не задан код и пароль клиента !")});
    EXPECT_TRUE(requestedPaths().isEmpty());
}

TEST_F(SettlementsTest, FailedAttemptEnablesTheButtonAgainAndKeepsTheRows) {
    startServer();
    const std::vector<SettlementRow> rows = {{7, stampAt(10, 9), 1}};
    writeSettlements(rows);
    const struct {
        std::string fault;
        QString shown;  // what the one message begins with
    } cases[] = {
        {"malformed", QStringLiteral("Ответ сервера не прочитан: ")},
        {"drop", QStringLiteral("Подключение к серверу не доступно !200. ")},
        {"error", QStringLiteral("ERROR:Сервер поставщика временно недоступен.")},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        switchFault(c.fault);
        retrieval().start();
        ASSERT_EQ(dialogs.texts().size(), 1) << c.fault;
        EXPECT_TRUE(dialogs.texts()[0].startsWith(c.shown))
            << c.fault << ": " << dialogs.texts()[0].toStdString();
        EXPECT_TRUE(retrieval().buttonEnabled()) << c.fault;
        EXPECT_FALSE(retrieval().timerRunning()) << c.fault;
        EXPECT_EQ(readSettlements(), rows) << c.fault;
    }
}

}  // namespace
}  // namespace torvix::exchange::test
