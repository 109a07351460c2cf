#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>

#include "core/data_module.h"
#include "test_ports.h"

// A demo home of 400 products, made once for a test suite, with the data
// module and the test ports a main window is made with.
namespace torvix::main_window {

class DemoWindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    DemoWindowFixture();
    void SetUp() override;

    void chooseCustomer(std::int64_t idPost, std::int64_t idPok);
    // A line of the chosen customer's current order of that kind (VID).
    void addOrderLine(std::int64_t product, std::int64_t vid, double summa);

    static QTemporaryDir* home;
    torvix::test::FixedClock clock{QDateTime(QDate(2026, 12, 1), QTime(12, 0))};
    core::TdmVelmar dm;
    torvix::test::RecordingDialogs dialogs;
    torvix::test::RecordingShell shell;
};

}  // namespace torvix::main_window
