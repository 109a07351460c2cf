#pragma once

#include <QString>

// A settings table that arrived with a download as "SettingsZero.d", beside
// the one in use.
namespace torvix::settings {

// Whether one waits in the data directory.
bool settingsTableArrived(const QString& dataDirectory);

// Puts it in place: it becomes "Settings.d" when there is none, and is
// dropped beside one in use. Returns the message for the user when the file
// could not be renamed or removed, and an empty text when it was.
QString takeArrivedSettingsTable(const QString& dataDirectory);

}  // namespace torvix::settings
