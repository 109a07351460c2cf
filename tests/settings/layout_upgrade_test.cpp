/*
 * Tests the move from the older, twelve-field settings layout to the current one when a
 * SettingsZero.d is present. Its rows come first, and the older Settings.d rows are appended with
 * NAME0 filled from NAME and LOGIN trimmed, after which SettingsZero.d is gone. Creating the
 * window logic runs the move, and upgradeSettingsLayout can also be called alone. It returns true
 * when SettingsZero.d was there to take and false, changing nothing, when it was not.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "qt_files.h"
#include "qt_printers.h"
#include "settings/settings_layout_upgrade.h"
#include "settings_test_home.h"

namespace torvix::settings::test {
namespace {

using LayoutUpgrade = SettingsFixture;

// ID_ACCOUNT follows the ID: row 5 gets 105, row 0 gets 100.
StoredRow olderRow(std::int64_t id, std::int64_t tip, const QString& name, const QString& login = {}) {
    return {.id = id, .name = name, .tip = tip, .login = login, .idAccount = 100 + id, .idPostavshik = 1};
}

TEST_F(LayoutUpgrade, TheWindowCopiesTheOlderRowsIntoSettingsZeroExceptTheEmptyEditableOne) {
    const StoredRow arrived{.id = 9,
                            .name = QStringLiteral("Поставщик"),
                            .tip = 1,
                            .idAccount = 7,
                            .idPostavshik = 9,
                            .name0 = QStringLiteral("Поставщик")};
    home.writeSettings({arrived}, QStringLiteral("SettingsZero.d"));
    // The true argument writes the older layout, without NAME0 or the contact fields.
    home.writeSettings({olderRow(5, 2, QStringLiteral("ООО «Автомир»"), QStringLiteral("  avtomir  ")),
                        olderRow(0, 4, QStringLiteral("Пустой")),
                        olderRow(0, 2, QStringLiteral("Без номера")), olderRow(6, 4, QStringLiteral("Свой"))},
                       QStringLiteral("Settings.d"), true);

    createWindowLogic();

    // Of the four older rows only ID 0 with TIP 4 is left out; ID 0 with TIP 2 and ID 6 with TIP 4
    // are both kept.
    StoredRow account = olderRow(5, 2, QStringLiteral("ООО «Автомир»"), QStringLiteral("avtomir"));
    account.name0 = account.name;
    StoredRow withoutNumber = olderRow(0, 2, QStringLiteral("Без номера"));
    withoutNumber.name0 = withoutNumber.name;
    StoredRow own = olderRow(6, 4, QStringLiteral("Свой"));
    own.name0 = own.name;
    EXPECT_EQ(home.readSettings(), (std::vector<StoredRow>{arrived, account, withoutNumber, own}));
    EXPECT_FALSE(QFile::exists(home.dataFile(QStringLiteral("SettingsZero.d"))));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LayoutUpgrade, ASettingsZeroAloneTakesTheName) {
    const StoredRow arrived = olderRow(5, 2, QStringLiteral("ООО «Автомир»"));
    home.writeSettings({arrived}, QStringLiteral("SettingsZero.d"));

    // With no Settings.d at all, the arrived table becomes it unchanged.
    EXPECT_TRUE(upgradeSettingsLayout(home.paths.dataDirectory, home.password()));

    EXPECT_EQ(home.readSettings(), std::vector<StoredRow>{arrived});
    EXPECT_FALSE(QFile::exists(home.dataFile(QStringLiteral("SettingsZero.d"))));
}

TEST_F(LayoutUpgrade, WithoutSettingsZeroNothingChanges) {
    home.writeSettings({olderRow(5, 2, QStringLiteral("ООО «Автомир»"))}, QStringLiteral("Settings.d"), true);
    const QString file = home.dataFile(QStringLiteral("Settings.d"));
    const QByteArray before = torvix::test::readBytes(file);

    EXPECT_FALSE(upgradeSettingsLayout(home.paths.dataDirectory, home.password()));

    EXPECT_EQ(torvix::test::readBytes(file), before);
}

}  // namespace
}  // namespace torvix::settings::test
