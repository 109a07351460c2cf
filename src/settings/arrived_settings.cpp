/*
 * Handles a settings table that arrived as SettingsZero.d. One function checks whether it exists.
 * The other deletes it when Settings.d already exists, or renames it to Settings.d when none does.
 * Paths are joined by plain concatenation, so the data directory must end with its separator.
 */
#include "settings/arrived_settings.h"

#include <QFile>
#include <QFileInfo>

namespace torvix::settings {
namespace {

QString arrivedFile(const QString& dataDirectory) {
    return dataDirectory + QStringLiteral("SettingsZero.d");
}

}  // namespace

bool settingsTableArrived(const QString& dataDirectory) {
    return QFileInfo::exists(arrivedFile(dataDirectory));
}

QString takeArrivedSettingsTable(const QString& dataDirectory) {
    const QString arrived = arrivedFile(dataDirectory);
    const QString current = dataDirectory + QStringLiteral("Settings.d");
    if (QFileInfo::exists(current)) {
        // A table already in use wins: the arrived copy is deleted, not merged.
        if (QFile::remove(arrived)) return {};
        return QStringLiteral("Не удалось удалить файл '%1'.").arg(arrived);
    }
    if (QFile::rename(arrived, current)) return {};
    return QStringLiteral("Не удалось переименовать файл '%1' в '%2'.").arg(arrived, current);
}

}  // namespace torvix::settings
