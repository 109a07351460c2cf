/*
 * Builds order-server and web-server addresses from the deployment settings, leaving out a port
 * that is the scheme's default, and rewrites an address's port to the user's own port setting.
 */
#include "exchange/transfer/server_address.h"

#include <QRegularExpression>

#include "core/deploy_settings.h"

namespace torvix::exchange {
namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

int defaultPortOf(const QString& scheme) {
    // Any scheme other than https, in any letter case, counts as http with port 80.
    return scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? kHttpsPort : kHttpPort;
}

}  // namespace

QString serverBase(const core::DeploySettings& deploy) {
    QString base = deploy.orderServerHost;
    // Host "h", port 8080 and scheme http give "h:8080/Torvix"; port 443 with https, or port 0,
    // gives "h/Torvix".
    if (deploy.orderServerPort > 0 && deploy.orderServerPort != defaultPortOf(deploy.scheme))
        base += QLatin1Char(':') + QString::number(deploy.orderServerPort);
    return base + QStringLiteral("/Torvix");
}

QString scriptUrl(const core::DeploySettings& deploy, const QString& path) {
    return deploy.scheme + QStringLiteral("://") + serverBase(deploy) + path;
}

QString webUrl(const core::DeploySettings& deploy, const QString& path) {
    QString host = deploy.webServerHost;
    if (deploy.webServerPort > 0 && deploy.webServerPort != defaultPortOf(deploy.scheme))
        host += QLatin1Char(':') + QString::number(deploy.webServerPort);
    return deploy.scheme + QStringLiteral("://") + host + path;
}

QString withPortSetting(const QString& url, int port) {
    static const QString kPath = QStringLiteral("/Torvix/");
    const qsizetype at = url.indexOf(kPath);
    // Port 80 leaves the address unchanged whatever its scheme, and so does an address without
    // "/Torvix/".
    if (port <= 0 || port == kHttpPort || at < 0) return url;
    QString host = url.left(at);
    // A port already there: digits after the host's last colon, not the scheme's.
    static const QRegularExpression kPortAtEnd(QStringLiteral("[^/:]:\\d+$"));
    const QRegularExpressionMatch carried = kPortAtEnd.match(host);
    if (carried.hasMatch()) host.truncate(carried.capturedStart() + 1);
    return host + QLatin1Char(':') + QString::number(port) + url.mid(at);
}

}  // namespace torvix::exchange
