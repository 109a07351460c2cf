#pragma once

#include <QString>

namespace torvix::core {
struct DeploySettings;
}

// Where the order server's scripts and the web server's files are.
namespace torvix::exchange {

// The order server's host, its port when it is not the scheme's own, and
// "/Torvix": the base of every script address, without a scheme.
QString serverBase(const core::DeploySettings& deploy);
// The scheme, "://", the base and the script's path ("/sendOrder.php").
QString scriptUrl(const core::DeploySettings& deploy, const QString& path);
// A path of the public web server ("/img/Actions.d", "/catalog"), with the
// scheme, the host and its port when it is not the scheme's own.
QString webUrl(const core::DeploySettings& deploy, const QString& path);

// The user's port setting in an address: a port above 0 other than 80 goes
// right after the host, before the first "/Torvix/". A port the address
// already carries (the deployment's) gives way to it, as the user set it to
// reach the server some other way; other settings leave the address as it is.
QString withPortSetting(const QString& url, int port);

}  // namespace torvix::exchange
