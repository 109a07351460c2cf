// Starting programs and opening documents without a command interpreter.
#include "platform/desktop_shell.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace torvix::platform {
namespace {

TEST(DesktopShell, StartsAProgramWithItsArgumentsAsTheyAre) {
    QTemporaryDir dir;
    // Characters a command interpreter would act on reach the program untouched.
    const QString marker = dir.filePath(QStringLiteral("made; rm -rf x $HOME"));
    DesktopShell shell;
    ASSERT_TRUE(shell.startDetached(QStringLiteral("/usr/bin/touch"), {marker}));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(marker) && waited.elapsed() < 10000) QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(shell.startDetached(dir.filePath(QStringLiteral("no-such-program")), {}));
}

TEST(DesktopShell, MissingDocumentsAndBrokenAddressesAreNotOpened) {
    DesktopShell shell;
    EXPECT_FALSE(shell.openDocument(QStringLiteral("/nonexistent/price.xls")));
    EXPECT_FALSE(shell.openUrl(QStringLiteral("http://exa mple.com/%zz")));
}

}  // namespace
}  // namespace torvix::platform
