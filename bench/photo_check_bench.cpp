// The background photo download's check of photos that are already current:
// 30,000 products whose local photos have the sizes the catalogue gives are
// gone through without a single request. Beside it, the same sizes looked up
// in SQLite, as a program that kept the sizes of its photos in a database
// would do instead of asking the file system.
//
// Budget: 30,000 current photos checked <= 1 s.

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_data.h"
#include "bench_main.h"
#include "core/ports.h"
#include "exchange/downloads/download_client.h"
#include "exchange/downloads/photo_refresh.h"
#include "sqlite_db.h"

namespace torvix::bench {
namespace {

using benchmark::State;

constexpr int kPhotoCount = 30000;

// Sizes from 1 to 700 bytes keep the folder small; only the size is looked at.
std::int64_t photoSize(int index) {
    return 1 + index % 700;
}

// The photo folder and the work list, made once per process.
struct CurrentPhotos {
    CurrentPhotos() {
        const BenchData& data = BenchData::get();
        directory = data.path("FOTO");
        std::filesystem::create_directories(directory);
        const std::string filler(700, 'j');
        for (int i = 0; i < kPhotoCount; ++i) {
            const std::int64_t code = 100000 + i;
            std::ofstream(directory + "/F" + std::to_string(code) + ".jpg", std::ios::binary)
                .write(filler.data(), photoSize(i));
            list.push_back({code, photoSize(i)});
        }
        database = data.path("photo_sizes.sqlite");
        sqlite::Database db(database, sqlite::Database::Mode::Create);
        db.exec("CREATE TABLE photo (code INTEGER PRIMARY KEY, size INTEGER)");
        db.exec("BEGIN");
        sqlite::Statement insert(db, "INSERT INTO photo VALUES (?, ?)");
        for (const exchange::PhotoEntry& entry : list) {
            insert.bind(1, Value{entry.product});
            insert.bind(2, Value{entry.expectedSize});
            insert.step();
            insert.reset();
        }
        db.exec("COMMIT");
    }

    static const CurrentPhotos& get() {
        static const CurrentPhotos photos;
        return photos;
    }

    std::string directory;
    std::string database;
    exchange::PhotoWorkList list;
};

class QuietClock : public core::Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 1), QTime(12, 0)); }
};

void engineCheckCurrentPhotos(State& state) {
    const CurrentPhotos& photos = CurrentPhotos::get();
    const QuietClock clock;
    // Nothing listens there: a request sent would fail the benchmark.
    const exchange::PhotoRefresh refresh(
        QString::fromStdString(photos.directory),
        [](std::int64_t code) { return QStringLiteral("http://127.0.0.1:9/Torvix/FOTO/f%1.jpg").arg(code); },
        exchange::downloadClientOptions(), clock);
    for (auto _ : state) {
        int current = 0;
        for (const exchange::PhotoEntry& entry : photos.list)
            current += refresh.refresh(entry) == exchange::PhotoOutcome::MatchesCatalogue ? 1 : 0;
        if (current != kPhotoCount) state.SkipWithError("a photo was asked for");
    }
    state.SetItemsProcessed(state.iterations() * kPhotoCount);
}

void sqliteCheckCurrentPhotos(State& state) {
    const CurrentPhotos& photos = CurrentPhotos::get();
    const sqlite::Database db(photos.database, sqlite::Database::Mode::ReadOnly);
    sqlite::Statement select(db, "SELECT size FROM photo WHERE code = ?");
    for (auto _ : state) {
        int current = 0;
        for (const exchange::PhotoEntry& entry : photos.list) {
            select.bind(1, Value{entry.product});
            if (select.step() && sqlite3_column_int64(select.handle(), 0) == entry.expectedSize) ++current;
            select.reset();
        }
        if (current != kPhotoCount) state.SkipWithError("a size differs");
    }
    state.SetItemsProcessed(state.iterations() * kPhotoCount);
}

}  // namespace

void registerBenchmarks() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("photo_check_30000_current/file_sizes_no_request", engineCheckCurrentPhotos)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RegisterBenchmark("photo_check_30000_current/sqlite_size_lookup", sqliteCheckCurrentPhotos)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace torvix::bench
