#include "renewal_fixture.h"

#include "core/table_schemas.h"
#include "core/win1251_codec.h"
#include "qt_files.h"
#include "storage/store_table.h"

namespace torvix::exchange::test {

using storage::Value;

RenewalFixture::RenewalFixture() {
    writeCatalogue(dataFile("product.d"), {productOf(product(101, "10")), productOf(product(104, "40"))});
    writeComments(dataFile("Comments.d"),
                  {{101, QStringLiteral("старое")}, {104, QStringLiteral("снимается")}});
    writeSettingsRows({{.id = kCustomer, .kod = 1001, .tip = 2, .idAccount = kAccount}});
    storage::TStoreTable managers;
    managers.fieldDefs = core::schemas::managers();
    managers.setPassword(core::DeploySettings::defaults().managersPassword.toStdString());
    managers.open();
    managers.append();
    managers.SetFields("ID;NAME;TIP;MAIL;TELEFON",
                       {Value{std::int64_t{1}}, Value{std::string("Old")}, Value{std::int64_t{1}},
                        Value{std::string("old@x")}, Value{std::string("1")}});
    managers.post();
    managers.SaveToFile(dataFile("Mngr.d").toStdString());
    writeChanges({product(101, "11.5"), product(105, "50"), withdrawnFields(104)});
}

QStringList RenewalFixture::product(std::int64_t id, const char* price) {
    return productFields(id, QStringLiteral("Товар %1").arg(id), QLatin1String(price));
}

void RenewalFixture::writeChanges(const QList<QStringList>& lines) const {
    QByteArray text;
    for (const QStringList& fields : lines) text += lineText(fields) + "\n";
    torvix::test::writeBytes(supplierDirectory.filePath(QStringLiteral("changes.txt")), text);
}

void RenewalFixture::useOrderServer(int port) {
    torvix::test::writeBytes(paths.deployFile,
                             QStringLiteral("[Deploy]\nOrderServerHost=127.0.0.1\nOrderServerPort=%1\n"
                                            "WebServerHost=127.0.0.1\nWebServerPort=%1\n")
                                 .arg(port)
                                 .toUtf8());
    renewal.reset();
    const core::CustomerContext customer = dm->customer();
    dm = std::make_unique<core::TdmVelmar>(paths, clock);
    dm->customer() = customer;
    dm->customer().name = QStringLiteral("ООО «Автомир» ");
    renewal = std::make_unique<PriceRenewal>(
        *dm, dialogs, StepLog(dm->settings(), core::LogWriter(paths.logFile, clock, &dialogs)));
}

void RenewalFixture::startStandIn(supplier::ServerOptions options) {
    startServer(std::move(options));
    useOrderServer(serverPort());
}

QString RenewalFixture::logText() const {
    return core::win1251::toQString(torvix::test::readBytes(paths.logFile).toStdString());
}

}  // namespace torvix::exchange::test
