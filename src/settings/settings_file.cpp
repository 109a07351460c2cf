/*
 * Locates Settings.d in the data directory and creates it empty when it is missing; an existing
 * file is left as it is.
 */
#include "settings/settings_file.h"

#include <QFile>

#include "core/data_module.h"
#include "core/table_schemas.h"

namespace torvix::settings {
namespace {

QString settingsFile(const core::TdmVelmar& dm) {
    // The file name is appended directly, so dataDirectory must already end with its separator.
    return dm.paths().dataDirectory + QStringLiteral("Settings.d");
}

}  // namespace

bool settingsFileExists(const core::TdmVelmar& dm) {
    return QFile::exists(settingsFile(dm));
}

void createSettingsFileIfMissing(const core::TdmVelmar& dm) {
    if (settingsFileExists(dm)) return;
    storage::TStoreTable table;
    table.setTableName(settingsFile(dm).toStdString());
    // The shared schema and the deployment's settings password give the new file the same layout
    // and protection as any Settings.d.
    table.fieldDefs = core::schemas::settings();
    table.setPassword(dm.deploy().settingsPassword.toStdString());
    table.CreateTable();
}

}  // namespace torvix::settings
