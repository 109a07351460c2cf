/*
 * Forwards the Shell port to Qt's desktop services and QProcess; each call reports whether the
 * hand-off succeeded.
 */
#include "platform/desktop_shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace torvix::platform {

bool DesktopShell::openUrl(const QString& url) {
    // Strict parsing leaves a malformed address invalid, so it returns false without reaching the
    // desktop.
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && QDesktopServices::openUrl(parsed);
}

bool DesktopShell::openDocument(const QString& path) {
    return QFileInfo::exists(path) &&
           QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool DesktopShell::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace torvix::platform
