// The catalogue renewal's merge: a change file of 100,000 lines read and
// merged into the 100,000-product catalogue and its comments, both saved,
// beside SQLite doing the same upserts and deletions on the same rows in
// one transaction.
//
// Budget: the whole merge (reading the file, merging, saving both tables)
// <= 3 s.
//
// Each side runs in the heap the one before it left: the second to run
// finds the allocator's thresholds raised and its pages kept by the first,
// and reads the change file markedly faster. Compare the two with
//   --benchmark_repetitions=6 --benchmark_enable_random_interleaving=true
// so that neither always runs second.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_data.h"
#include "bench_main.h"
#include "core/win1251_codec.h"
#include "demo_random.h"
#include "exchange/renewal/catalogue_merge.h"
#include "exchange/renewal/change_file.h"
#include "sqlite_db.h"
#include "storage/store_table.h"

namespace torvix::bench {
namespace {

using benchmark::State;
using exchange::ChangeLine;
using storage::TStoreTable;

constexpr std::size_t kChangeLines = 100000;
constexpr std::uint64_t kChangeSeed = 0x6368616E676573ULL;
constexpr const char* kCommentsPassword = "mrlqzetvbnoakpsw";

std::string textOf(const Value& value) {
    return storage::toText(value);
}

QString fieldText(const Value& value) {
    return core::win1251::toQString(textOf(value));
}

// A product's change line as the server writes it (UTF-8, nineteen fields).
QByteArray lineOf(const Row& row, double price, bool withdrawn) {
    const std::string groupId = textOf(row[3]);
    const QString photoSize = QString::fromStdString(groupId.substr(0, 10));
    const QString flags = QString::fromStdString(groupId.size() > 10 ? groupId.substr(10) : std::string());
    const QStringList fields{QString::number(std::get<std::int64_t>(row[0])),
                             fieldText(row[4]),
                             fieldText(row[1]),
                             QString::number(price, 'f', 2),
                             fieldText(row[8]),
                             QString::number(storage::toFloat(row[9]), 'g', 17),
                             QString::number(storage::toInteger(row[10])),
                             QString::number(storage::toInteger(row[11])),
                             fieldText(row[12]),
                             fieldText(row[13]),
                             QString::number(storage::toInteger(row[14])),
                             fieldText(row[15]),
                             QString::number(storage::toFloat(row[6]), 'g', 17),
                             QString::number(storage::toFloat(row[7]), 'g', 17),
                             withdrawn ? QStringLiteral("1") : QStringLiteral("0"),
                             QStringLiteral("Описание товара ") + fieldText(row[4]),
                             QString::number(storage::toInteger(row[2])),
                             photoSize,
                             flags};
    return fields.join(QLatin1Char('\t')).toUtf8();
}

// The renewal's files, made once: the comments table beside the catalogue,
// the change file, and the comments in the SQLite database as well. The
// lines go in ascending product order, as the server sends them: 60 % price
// changes, 20 % products as they are, 10 % withdrawn, 10 % new products.
class RenewalData {
public:
    static const RenewalData& get() {
        static const RenewalData data;
        return data;
    }

    std::string commentsTable;
    std::string changeFile;
    std::string database;

private:
    RenewalData() {
        const BenchData& data = BenchData::get();
        std::vector<const Row*> products;
        for (const Row& row : data.products()) products.push_back(&row);
        std::sort(products.begin(), products.end(), [](const Row* a, const Row* b) {
            return std::get<std::int64_t>((*a)[0]) < std::get<std::int64_t>((*b)[0]);
        });

        TStoreTable comments;
        comments.fieldDefs = {{"PRODUCTID", storage::DataType::Integer, 0, true},
                              {"COMMENT", storage::DataType::String, 700, true}};
        comments.setPassword(kCommentsPassword);
        comments.open();
        database = data.copyOf(data.catalogueDb(), "renewal.sqlite");
        sqlite::Database db(database, sqlite::Database::Mode::ReadWrite);
        db.exec("CREATE TABLE comments (PRODUCTID INTEGER PRIMARY KEY, COMMENT TEXT)");
        db.exec("BEGIN");
        sqlite::Statement insert(db, "INSERT INTO comments VALUES (?, ?)");
        for (const Row* row : products) {
            const std::string text =
                core::win1251::fromQString(QStringLiteral("Описание ")) + textOf((*row)[4]);
            comments.append();
            comments.fieldByName("PRODUCTID").setValue((*row)[0]);
            comments.fieldByName("COMMENT").setString(text);
            comments.post();
            insert.reset();
            insert.bind(1, (*row)[0]);
            insert.bind(2, Value{text});
            insert.step();
        }
        db.exec("COMMIT");
        commentsTable = data.path("Comments.d");
        comments.SaveToFile(commentsTable);

        demo::DemoRandom random(kChangeSeed);
        QByteArray text = QByteArray::number(static_cast<qlonglong>(kChangeLines)) + "\r\n";
        const std::size_t existing = kChangeLines * 9 / 10;
        const std::size_t step = products.size() / existing;
        for (std::size_t i = 0; i < existing; ++i) {
            const Row& row = *products[i * step];
            const double price = storage::toFloat(row[5]);
            const int kind = random.below(9);  // 6 changed, 2 as they are, 1 withdrawn
            text += lineOf(row, kind < 6 ? price + 1 : price, kind == 8) + "\r\n";
        }
        std::int64_t next = std::get<std::int64_t>((*products.back())[0]);
        for (std::size_t i = existing; i < kChangeLines; ++i) {
            Row row = *products[i % products.size()];
            row[0] = Value{++next};
            text += lineOf(row, storage::toFloat(row[5]), false) + "\r\n";
        }
        text += "<?xml version=\"1.0\" encoding=\"utf-8\"?><document><datatime>1</datatime></document>\r\n";
        changeFile = data.path("tmpdwnld.xml");
        QFile file(QString::fromStdString(changeFile));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) std::abort();
    }
};

void engineMerge(State& state) {
    const BenchData& data = BenchData::get();
    const RenewalData& renewal = RenewalData::get();
    exchange::MergeCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string catalogueFile = data.copyOf(data.catalogueTable(), "renewal-product.d");
        const std::string commentsFile = data.copyOf(renewal.commentsTable, "renewal-Comments.d");
        state.ResumeTiming();

        const exchange::ChangeFile changes =
            exchange::readChangeFile(QString::fromStdString(renewal.changeFile));
        TStoreTable catalogue;
        catalogue.setTableName(catalogueFile);
        catalogue.open();
        TStoreTable comments;
        comments.setTableName(commentsFile);
        comments.setPassword(kCommentsPassword);
        comments.open();
        comments.saveOptions = storage::savSortOnIndex;
        counts = exchange::mergeChangeLines(catalogue, comments, changes.lines, {});
        catalogue.Save();
        comments.Save();
    }
    state.counters["changed"] = counts.changed;
    state.counters["inserted"] = counts.inserted;
    state.counters["withdrawn"] = counts.withdrawn;
}

const char kUpsertProduct[] =
    "INSERT INTO product (PRODUCTID, GOSTPRODUCT, COUNTRYID, GROUPID, NAMEPRODUCT, PRICEPRODUCT, "
    "MPRICEPRODUCT, "
    "LPRICEPRODUCT, HAVEPRODUCT, VEIGHT, BAMOUNTPRODUCT, CANSPLITPRODUCT, SNAMEGROUP, SNAMECOUNTRY, "
    "DELTAPRODUCT, PRIMENYAEMOST, OUTLET) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
    "?14, "
    "?15, ?16, ?17) ON CONFLICT(PRODUCTID) DO UPDATE SET GOSTPRODUCT = ?2, COUNTRYID = ?3, GROUPID = ?4, "
    "NAMEPRODUCT = ?5, PRICEPRODUCT = ?6, MPRICEPRODUCT = ?7, LPRICEPRODUCT = ?8, HAVEPRODUCT = ?9, "
    "VEIGHT = ?10, BAMOUNTPRODUCT = ?11, CANSPLITPRODUCT = ?12, SNAMEGROUP = ?13, SNAMECOUNTRY = ?14, "
    "DELTAPRODUCT = ?15, PRIMENYAEMOST = ?16, OUTLET = ?17 WHERE (GOSTPRODUCT, COUNTRYID, GROUPID, "
    "NAMEPRODUCT, PRICEPRODUCT, MPRICEPRODUCT, LPRICEPRODUCT, HAVEPRODUCT, VEIGHT, BAMOUNTPRODUCT, "
    "CANSPLITPRODUCT, SNAMEGROUP, SNAMECOUNTRY, DELTAPRODUCT, PRIMENYAEMOST, OUTLET) IS NOT (?2, ?3, ?4, ?5, "
    "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)";

void bindProduct(sqlite::Statement& upsert, const ChangeLine& l) {
    const Value values[] = {
        Value{l.productId},    Value{l.article}, Value{l.brandId},      Value{l.groupId},
        Value{l.name},         Value{l.price},   Value{l.specialPrice}, Value{l.largeWholesalePrice},
        Value{l.availability}, Value{l.weight},  Value{l.packQuantity}, Value{l.packingRule},
        Value{l.group},        Value{l.brand},   Value{l.marks},        Value{l.applicability},
        Value{l.outlet}};
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) upsert.bind(i + 1, values[i]);
}

void sqliteMerge(State& state) {
    const BenchData& data = BenchData::get();
    const RenewalData& renewal = RenewalData::get();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = data.copyOf(renewal.database, "renewal-work.sqlite");
        state.ResumeTiming();

        const exchange::ChangeFile changes =
            exchange::readChangeFile(QString::fromStdString(renewal.changeFile));
        sqlite::Database db(path, sqlite::Database::Mode::ReadWrite);
        db.useLargeCache();
        db.exec("BEGIN");
        sqlite::Statement upsert(db, kUpsertProduct);
        sqlite::Statement removeProduct(db, "DELETE FROM product WHERE PRODUCTID = ?");
        sqlite::Statement upsertComment(
            db,
            "INSERT INTO comments VALUES (?1, ?2) ON CONFLICT(PRODUCTID) DO UPDATE SET COMMENT = ?2 "
            "WHERE COMMENT IS NOT ?2");
        sqlite::Statement removeComment(db, "DELETE FROM comments WHERE PRODUCTID = ?");
        for (const ChangeLine& line : changes.lines) {
            if (line.withdrawn) {
                for (sqlite::Statement* remove : {&removeProduct, &removeComment}) {
                    remove->reset();
                    remove->bind(1, Value{line.productId});
                    remove->step();
                }
                continue;
            }
            upsert.reset();
            bindProduct(upsert, line);
            upsert.step();
            upsertComment.reset();
            upsertComment.bind(1, Value{line.productId});
            upsertComment.bind(2, Value{line.comment});
            upsertComment.step();
        }
        db.exec("COMMIT");
    }
}

}  // namespace

void registerBenchmarks() {
    benchmark::RegisterBenchmark("Renewal/MergeChangeFile/engine", engineMerge)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Renewal/MergeChangeFile/sqlite", sqliteMerge)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace torvix::bench
