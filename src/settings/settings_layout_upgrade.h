#pragma once

#include <QString>

// A settings table of the newer layout may arrive as "SettingsZero.d".
namespace torvix::settings {

// When dataDirectory holds SettingsZero.d: the rows of an existing
// Settings.d (its twelve older fields, LOGIN trimmed, NAME0 from NAME, the
// contact fields empty) are copied into it, except rows with ID 0 and TIP 4;
// Settings.d is deleted and SettingsZero.d takes its name. True when it did.
// Throws storage::StoreError.
bool upgradeSettingsLayout(const QString& dataDirectory, const QString& password);

}  // namespace torvix::settings
