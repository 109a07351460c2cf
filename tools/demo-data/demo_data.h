#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace torvix::demo {

struct DemoOptions {
    QString home;      // the client's home; nothing written there when empty
    QString supplier;  // the supplier's side; nothing written there when empty
    std::uint64_t seed = 1;
    int products = 30000;
    QDateTime now;  // local time the dates are counted from
};

// Writes the demo data. The same options give the same bytes, except the
// protected tables, which get a fresh random data key at every save, and the
// demo's certificate authority, whose keys are new every time.
// Throws std::exception (the engine's StoreError among them) on a write error.
void generateDemo(const DemoOptions& options);

}  // namespace torvix::demo
