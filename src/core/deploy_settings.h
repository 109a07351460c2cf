#pragma once

#include <QString>

namespace torvix::core {

// Values that belong to a deployment rather than to a user: where the
// supplier's servers are, the supplier's address lines, the passwords of the
// protected tables and the setup file with its signing key. The compiled-in
// defaults live in one place (deploy_settings.cpp); deploy.ini beside
// velmar.ini, section "Deploy", overrides any of them.
struct DeploySettings {
    QString scheme;
    QString orderServerHost;
    int orderServerPort = 80;
    QString webServerHost;
    int webServerPort = 80;
    QString orderMailbox;
    QString webSite;       // the supplier's web site, as the browser opens it
    QString supplierMail;  // the supplier's mail address
    QString supplierLines[5];
    QString printFooter;  // the supplier's name and telephone line under printed pages
    QString ordersPassword;
    QString settingsPassword;
    QString commentsPassword;
    QString managersPassword;
    QString setupFileName;
    QString setupSigningKey;  // Ed25519 public key, hexadecimal
    // Certificate authorities (a PEM file) that HTTPS trusts besides the
    // system's; a relative name is read beside deploy.ini. Empty: none.
    QString caFile;

    static DeploySettings defaults();
    static DeploySettings load(const QString& deployFile);

    // The order server's host followed by "/Torvix"; the port is added where a
    // request is made.
    QString serverBase() const;
};

}  // namespace torvix::core
