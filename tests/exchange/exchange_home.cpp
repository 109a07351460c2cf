#include "exchange_home.h"

#include <QDir>
#include <chrono>
#include <thread>

#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "http_client.h"
#include "storage/store_session.h"
#include "storage/store_table.h"

namespace torvix::exchange::test {
namespace {

using storage::Value;

Value text(const QString& value) {
    return Value{core::win1251::fromQString(value)};
}

QString textOf(const storage::TStoreTable& table, const char* field) {
    return core::win1251::toQString(table.fieldByName(field).asString());
}

// A table file of the schema with one record per row of values.
void writeTable(const QString& file, std::vector<storage::FieldDef> schema, const QString& password,
                std::string_view fields, const std::vector<std::vector<Value>>& rows) {
    storage::TStoreTable table;
    table.fieldDefs = std::move(schema);
    if (!password.isEmpty()) table.setPassword(password.toStdString());
    table.open();
    for (const std::vector<Value>& row : rows) {
        table.append();
        table.SetFields(fields, row);
        table.post();
    }
    table.SaveToFile(file.toStdString());
}

template <typename Row, typename Read>
std::vector<Row> readTable(const QString& file, const QString& password, Read read) {
    storage::TStoreTable table;
    table.setTableName(file.toStdString());
    if (!password.isEmpty()) table.setPassword(password.toStdString());
    table.open();
    std::vector<Row> rows;
    for (int row = 0; row < table.recordCount(); ++row)
        table.readRow(row, [&] { rows.push_back(read(table)); });
    return rows;
}

std::int64_t integer(const storage::TStoreTable& table, const char* field) {
    return table.fieldByName(field).asInteger();
}

}  // namespace

ExchangeFixture::ExchangeFixture() : paths(core::programPathsIn(home.path())) {
    storage::TStoreSession::instance().clearPasswords();
    QDir().mkpath(paths.dataDirectory);
    writeTable(paths.dataDirectory + QStringLiteral("product.d"), core::schemas::catalogue(), {}, "PRODUCTID",
               {{Value{std::int64_t{101}}}});
    writeOrderLines({});
    writeSettlements({});
    writeTable(paths.dataDirectory + QStringLiteral("ordrprpts.d"), core::schemas::orderProperties(), {},
               "ID_ORD", {});
    dm = std::make_unique<core::TdmVelmar>(paths, clock);
    core::CustomerContext& customer = dm->customer();
    customer.idPost = kSupplier;
    customer.idPok = kCustomer;
    customer.type = 2;
    customer.login = QStringLiteral("avtomir ");
    customer.account = QStringLiteral(" АВТОМИР-01");
    setClientValue(QStringLiteral("KlientId"), QString::number(kAccount));
    setClientValue(QStringLiteral("LogEnabled"), QStringLiteral("1"));
    torvix::test::writeSupplierDirectory(supplierDirectory.path().toStdString());
}

ExchangeFixture::~ExchangeFixture() {
    client_.reset();
    dm.reset();
    running_.reset();
    storage::TStoreSession::instance().clearPasswords();
}

void ExchangeFixture::startServer(supplier::ServerOptions options) {
    options.supplierDirectory = supplierDirectory.path();
    options.now = [at = now] { return at; };
    options.log = [this](const std::string& line) {
        const std::lock_guard lock(logMutex_);
        serverLog_ << QString::fromStdString(line);
    };
    running_ = std::make_unique<torvix::test::RunningServer>(std::move(options));
    port_ = QString::fromStdString(running_->url("")).section(QLatin1Char(':'), -1).toInt();
}

QStringList ExchangeFixture::requestedPaths(int expected) const {
    QStringList requested;
    for (int wait = 0; wait < 500; ++wait) {
        requested.clear();
        {
            const std::lock_guard lock(logMutex_);
            for (const QString& line : serverLog_) {
                const QStringList words = line.split(QLatin1Char(' '));
                if (words.size() > 3 && words[3] == QLatin1String("->")) requested << words[2];
            }
        }
        if (requested.size() >= expected) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return requested;
}

void ExchangeFixture::switchFault(const std::string& mode) const {
    const torvix::test::HttpReply reply =
        torvix::test::post(running_->url("/control/fault?mode=" + mode + "&count=1"));
    ASSERT_EQ(reply.status, 200) << reply.body;
}

std::unique_ptr<ServerClient> ExchangeFixture::clientFor(int port) {
    core::DeploySettings deploy = core::DeploySettings::defaults();
    deploy.orderServerHost = QStringLiteral("127.0.0.1");
    deploy.orderServerPort = port;
    return std::make_unique<ServerClient>(
        deploy, dm->settings(), dialogs,
        StepLog(dm->settings(), core::LogWriter(paths.logFile, clock, &dialogs)));
}

ServerClient& ExchangeFixture::client() {
    if (!client_) client_ = clientFor(port_);
    return *client_;
}

void ExchangeFixture::setClientValue(const QString& key, const QString& value) const {
    core::ClientSettings(paths.configFile).setValue(key, value);
}

void ExchangeFixture::writeOrderLines(const std::vector<OrderLine>& lines) const {
    std::vector<std::vector<Value>> rows;
    for (const OrderLine& l : lines)
        rows.push_back({Value{l.idd}, Value{l.productId}, Value{l.quantity}, Value{std::int64_t{0}},
                        Value{l.price}, text(l.comment), Value{l.vid}, Value{l.idPost}, Value{l.idPok},
                        Value{l.idOrd}, Value{l.sost}, Value{l.sentAt}});
    writeTable(paths.dataDirectory + QStringLiteral("Orders.d"), core::schemas::orders(),
               core::DeploySettings::defaults().ordersPassword,
               "IDD;PRODUCTID;AMOUNTORDER;TIP;CENA;KOMENT;VID;ID_POST;ID_POK;ID_ORD;SOST;DATAOTPR", rows);
}

std::vector<OrderLine> ExchangeFixture::readOrderLines() const {
    return readTable<OrderLine>(paths.dataDirectory + QStringLiteral("Orders.d"),
                                core::DeploySettings::defaults().ordersPassword,
                                [](const storage::TStoreTable& t) {
                                    return OrderLine{integer(t, "IDD"),
                                                     integer(t, "PRODUCTID"),
                                                     t.fieldByName("AMOUNTORDER").asFloat(),
                                                     t.fieldByName("CENA").asFloat(),
                                                     textOf(t, "KOMENT"),
                                                     integer(t, "VID"),
                                                     integer(t, "ID_POST"),
                                                     integer(t, "ID_POK"),
                                                     integer(t, "ID_ORD"),
                                                     integer(t, "SOST"),
                                                     integer(t, "DATAOTPR")};
                                });
}

void ExchangeFixture::writeSettlements(const std::vector<SettlementRow>& rows) const {
    std::vector<std::vector<Value>> values;
    for (const SettlementRow& r : rows)
        values.push_back(
            {Value{r.id}, Value{r.dt}, Value{r.closing}, Value{r.idPost}, Value{r.idPok}, text(r.comment)});
    writeTable(paths.dataDirectory + QStringLiteral("VR.d"), core::schemas::settlements(), {},
               "ID;DT;KONOST;ID_POST;ID_POK;KOMENT", values);
}

std::vector<SettlementRow> ExchangeFixture::readSettlements() const {
    return readTable<SettlementRow>(
        paths.dataDirectory + QStringLiteral("VR.d"), {}, [](const storage::TStoreTable& t) {
            return SettlementRow{
                integer(t, "ID"),      integer(t, "DT"),     t.fieldByName("KONOST").asFloat(),
                integer(t, "ID_POST"), integer(t, "ID_POK"), textOf(t, "KOMENT")};
        });
}

std::vector<OrderComment> ExchangeFixture::readOrderComments() const {
    return readTable<OrderComment>(
        paths.dataDirectory + QStringLiteral("ordrprpts.d"), {}, [](const storage::TStoreTable& t) {
            return OrderComment{integer(t, "ID_ORD"), integer(t, "DT"), textOf(t, "KMNT")};
        });
}

void ExchangeFixture::writeSettingsRows(const std::vector<SettingsRow>& rows) const {
    std::vector<std::vector<Value>> values;
    for (const SettingsRow& r : rows)
        values.push_back({Value{r.id}, Value{r.kod}, Value{r.tip}, Value{r.idPost}, Value{r.idTp},
                          Value{r.idAccount}, text(r.account), text(r.login)});
    writeTable(paths.dataDirectory + QStringLiteral("Settings.d"), core::schemas::settings(),
               core::DeploySettings::defaults().settingsPassword,
               "ID;KOD;TIP;ID_POSTAVSHIK;ID_TP;ID_ACCOUNT;ACCOUNT;LOGIN", values);
}

}  // namespace torvix::exchange::test
