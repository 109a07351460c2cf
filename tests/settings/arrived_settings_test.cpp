// A settings table that arrived as "SettingsZero.d": in place of a missing
// "Settings.d", dropped beside one in use, and a failure told, not passed over.
#include "settings/arrived_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_files.h"

namespace torvix::settings::test {
namespace {

using torvix::test::readBytes;
using torvix::test::writeBytes;

class ArrivedSettings : public ::testing::Test {
protected:
    QString file(const char* name) const { return data + QLatin1String(name); }

    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/");
};

TEST_F(ArrivedSettings, TakesThePlaceOfAMissingTable) {
    EXPECT_FALSE(settingsTableArrived(data));
    writeBytes(file("SettingsZero.d"), "arrived");
    ASSERT_TRUE(settingsTableArrived(data));

    EXPECT_EQ(takeArrivedSettingsTable(data), QString());
    EXPECT_EQ(readBytes(file("Settings.d")), "arrived");
    EXPECT_FALSE(settingsTableArrived(data));
}

TEST_F(ArrivedSettings, IsDroppedBesideTheTableInUse) {
    writeBytes(file("SettingsZero.d"), "arrived");
    writeBytes(file("Settings.d"), "in use");

    EXPECT_EQ(takeArrivedSettingsTable(data), QString());
    EXPECT_EQ(readBytes(file("Settings.d")), "in use");
    EXPECT_FALSE(settingsTableArrived(data));
}

TEST_F(ArrivedSettings, AFileThatCannotBeRemovedIsTold) {
    // A folder of that name is not removed as a file is.
    ASSERT_TRUE(QDir().mkpath(file("SettingsZero.d")));
    writeBytes(file("Settings.d"), "in use");

    EXPECT_EQ(takeArrivedSettingsTable(data),
              QStringLiteral("Не удалось удалить файл '") + file("SettingsZero.d") + QStringLiteral("'."));
    EXPECT_EQ(readBytes(file("Settings.d")), "in use");
}

TEST_F(ArrivedSettings, AFileThatCannotBeRenamedIsTold) {
    // A link to nowhere is no table in use, yet it holds the name.
    writeBytes(file("SettingsZero.d"), "arrived");
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere/Settings.d"), file("Settings.d")));

    EXPECT_EQ(takeArrivedSettingsTable(data), QStringLiteral("Не удалось переименовать файл '") +
                                                  file("SettingsZero.d") + QStringLiteral("' в '") +
                                                  file("Settings.d") + QStringLiteral("'."));
    EXPECT_EQ(readBytes(file("SettingsZero.d")), "arrived");
}

}  // namespace
}  // namespace torvix::settings::test
