/*
 * Builds the deployment settings. defaults fills the fields with compiled-in values, and load
 * starts from those and replaces each one that the Deploy section of the given ini file sets. The
 * string overload keeps the default when the key is missing or empty, and the integer overload
 * keeps it unless the text parses as an int, so a blank or malformed entry never clears a value.
 * setupSigningKey and caFile get no compiled-in value and stay empty unless configured, and a
 * configured caFile is resolved against the deploy file's own directory.
 */
#include "core/deploy_settings.h"

#include <QDir>
#include <QFileInfo>

#include "core/ini_file.h"

namespace torvix::core {
namespace {

// A value set in the section replaces the default.
void override(const ini::Section& section, const QString& key, QString& value) {
    const QString configured = ini::valueOf(section, key);
    // An empty value, whether the key is missing or written as "Key=", cannot clear a default.
    if (!configured.isEmpty()) value = configured;
}

void override(const ini::Section& section, const QString& key, int& value) {
    bool ok = false;
    const int configured = ini::valueOf(section, key).toInt(&ok);
    // A value that toInt cannot parse, such as blank text or "abc", leaves the default;
    // "OrderServerPort=abc" keeps 8765.
    if (ok) value = configured;
}

}  // namespace

DeploySettings DeploySettings::defaults() {
    DeploySettings d;
    d.scheme = QStringLiteral("http");
    d.orderServerHost = QStringLiteral("localhost");
    // This replaces the struct's own initializer of 80; both servers default to the same host and
    // port.
    d.orderServerPort = 8765;
    d.webServerHost = QStringLiteral("localhost");
    d.webServerPort = 8765;
    d.orderMailbox = QStringLiteral("order@kvt-avto.ru");
    d.webSite = QStringLiteral("http://www.kvt-avto.ru");
    d.supplierMail = QStringLiteral("info@kvt-avto.ru");
    d.supplierLines[0] = QStringLiteral("Компания «КВТ»");
    d.supplierLines[1] = QStringLiteral("Реализация автокомпонентов оптом");
    d.supplierLines[2] = QStringLiteral("Москва, ул. Складская, 12");
    d.supplierLines[3] = QStringLiteral("тел. (495) 555-01-23");
    d.supplierLines[4] = QStringLiteral("www.kvt-avto.ru");
    d.printFooter = QStringLiteral("ГК \"КВТ\", тел. (495) 555-01-23");
    d.ordersPassword = QStringLiteral("wpkezmqtyrnxlb");
    d.settingsPassword = QStringLiteral("hcyvqmbzxorlutek");
    d.commentsPassword = QStringLiteral("mrlqzetvbnoakpsw");
    d.managersPassword = QStringLiteral("bxKqrnwzelot");
    d.setupFileName = QStringLiteral("TorvixSetup.exe");
    return d;
}

DeploySettings DeploySettings::load(const QString& deployFile) {
    DeploySettings d = defaults();
    const ini::Section deploy = ini::readSection(deployFile, QStringLiteral("Deploy"));
    override(deploy, QStringLiteral("Scheme"), d.scheme);
    override(deploy, QStringLiteral("OrderServerHost"), d.orderServerHost);
    override(deploy, QStringLiteral("OrderServerPort"), d.orderServerPort);
    override(deploy, QStringLiteral("WebServerHost"), d.webServerHost);
    override(deploy, QStringLiteral("WebServerPort"), d.webServerPort);
    override(deploy, QStringLiteral("OrderMailbox"), d.orderMailbox);
    override(deploy, QStringLiteral("WebSite"), d.webSite);
    override(deploy, QStringLiteral("SupplierMail"), d.supplierMail);
    // Keys SupplierLine1 to SupplierLine5 fill supplierLines[0] to supplierLines[4].
    for (int i = 0; i < 5; ++i)
        override(deploy, QStringLiteral("SupplierLine%1").arg(i + 1), d.supplierLines[i]);
    override(deploy, QStringLiteral("PrintFooter"), d.printFooter);
    override(deploy, QStringLiteral("OrdersPassword"), d.ordersPassword);
    override(deploy, QStringLiteral("SettingsPassword"), d.settingsPassword);
    override(deploy, QStringLiteral("CommentsPassword"), d.commentsPassword);
    override(deploy, QStringLiteral("ManagersPassword"), d.managersPassword);
    override(deploy, QStringLiteral("SetupFileName"), d.setupFileName);
    override(deploy, QStringLiteral("SetupSigningKey"), d.setupSigningKey);
    override(deploy, QStringLiteral("CaFile"), d.caFile);
    // absoluteFilePath leaves an absolute path unchanged, so only a relative name moves, e.g.
    // "ca.pem" beside /opt/app/deploy.ini gives /opt/app/ca.pem.
    if (!d.caFile.isEmpty()) d.caFile = QFileInfo(deployFile).dir().absoluteFilePath(d.caFile);
    return d;
}

QString DeploySettings::serverBase() const {
    // No scheme or port is added here; host "localhost" gives "localhost/Torvix".
    return orderServerHost + QStringLiteral("/Torvix");
}

}  // namespace torvix::core
