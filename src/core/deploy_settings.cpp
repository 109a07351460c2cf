#include "core/deploy_settings.h"

#include "core/ini_file.h"

namespace torvix::core {
namespace {

const QString kSection = QStringLiteral("Deploy");

void override(const QString& file, const QString& key, QString& value) {
    const QString configured = ini::readValue(file, kSection, key);
    if (!configured.isEmpty()) value = configured;
}

void override(const QString& file, const QString& key, int& value) {
    bool ok = false;
    const int configured = ini::readValue(file, kSection, key).toInt(&ok);
    if (ok) value = configured;
}

}  // namespace

DeploySettings DeploySettings::defaults() {
    DeploySettings d;
    d.scheme = QStringLiteral("http");
    d.orderServerHost = QStringLiteral("localhost");
    d.orderServerPort = 8765;
    d.webServerHost = QStringLiteral("localhost");
    d.webServerPort = 8765;
    d.orderMailbox = QStringLiteral("order@kvt-avto.ru");
    d.supplierLines[0] = QStringLiteral("Компания «КВТ»");
    d.supplierLines[1] = QStringLiteral("Реализация автокомпонентов оптом");
    d.supplierLines[2] = QStringLiteral("Москва, ул. Складская, 12");
    d.supplierLines[3] = QStringLiteral("тел. (495) 555-01-23");
    d.supplierLines[4] = QStringLiteral("www.kvt-avto.ru");
    d.ordersPassword = QStringLiteral("wpkezmqtyrnxlb");
    d.settingsPassword = QStringLiteral("hcyvqmbzxorlutek");
    d.commentsPassword = QStringLiteral("mrlqzetvbnoakpsw");
    d.managersPassword = QStringLiteral("bxKqrnwzelot");
    d.setupFileName = QStringLiteral("TorvixSetup.exe");
    return d;
}

DeploySettings DeploySettings::load(const QString& deployFile) {
    DeploySettings d = defaults();
    override(deployFile, QStringLiteral("Scheme"), d.scheme);
    override(deployFile, QStringLiteral("OrderServerHost"), d.orderServerHost);
    override(deployFile, QStringLiteral("OrderServerPort"), d.orderServerPort);
    override(deployFile, QStringLiteral("WebServerHost"), d.webServerHost);
    override(deployFile, QStringLiteral("WebServerPort"), d.webServerPort);
    override(deployFile, QStringLiteral("OrderMailbox"), d.orderMailbox);
    for (int i = 0; i < 5; ++i)
        override(deployFile, QStringLiteral("SupplierLine%1").arg(i + 1), d.supplierLines[i]);
    override(deployFile, QStringLiteral("OrdersPassword"), d.ordersPassword);
    override(deployFile, QStringLiteral("SettingsPassword"), d.settingsPassword);
    override(deployFile, QStringLiteral("CommentsPassword"), d.commentsPassword);
    override(deployFile, QStringLiteral("ManagersPassword"), d.managersPassword);
    override(deployFile, QStringLiteral("SetupFileName"), d.setupFileName);
    override(deployFile, QStringLiteral("SetupSigningKey"), d.setupSigningKey);
    return d;
}

QString DeploySettings::serverBase() const {
    return orderServerHost + QStringLiteral("/Torvix");
}

}  // namespace torvix::core
