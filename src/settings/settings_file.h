#pragma once

namespace torvix::core {
class TdmVelmar;
}

// Settings.d itself: a new program home has none until its first account signs in.
namespace torvix::settings {

bool settingsFileExists(const core::TdmVelmar& dm);
// An empty table of the full layout, protected by the settings password.
void createSettingsFileIfMissing(const core::TdmVelmar& dm);

}  // namespace torvix::settings
