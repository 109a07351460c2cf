// The main window on the 100,000-product demo catalogue, offscreen: start to
// the general price list, a keystroke in a column filter, a page of the grid
// painted, and switching between the two price pages. Each is timed to the
// grid painted. A key typed into a filter cell is timed from the key to the
// list redrawn, whatever pause the cell takes; a filter cell's drop-down
// from the click on its arrow to the list drawn, the first time on a
// catalogue (its values gathered) and after, beside SQLite giving the same
// names of the same products in order. A key typed into the article search
// box likewise, from the key to the shown list narrowed and painted.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench_main.h"
#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "catalog/price_list/filter_header.h"
#include "demo_program.h"
#include "sqlite_db.h"
#include "storage/store_table.h"

namespace torvix::bench {
namespace {

using Program = DemoProgram;

void StartToGeneralPriceList(benchmark::State& state) {
    for (auto _ : state) {
        Program program(demoHome());
        program.showPage(main_window::TFormMain::GeneralPrice);
        benchmark::DoNotOptimize(program.window.currentCatalogue()->recordCount());
    }
}

void FilterKeystroke(benchmark::State& state) {
    Program program(demoHome());
    program.showPage(main_window::TFormMain::GeneralPrice);
    catalog::CatalogueGrid* grid = program.window.currentGrid();
    const int name = grid->catalogueModel()->columnOfField(QStringLiteral("NAMEPRODUCT"));
    const QString typed[] = {QStringLiteral("фильтр"), QStringLiteral("фильтр м")};
    int next = 0;
    for (auto _ : state) {
        grid->filterHeader()->setExpression(name, typed[next++ % 2]);
        program.window.applyColumnFilters(catalog::FilterCaller::Grid);
        program.paintGrid();
    }
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int painted = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted += event->type() == QEvent::Paint;
        return false;
    }
};

// Keys typed into a box on the window: `key(forth)` types one key, or
// takes it back, turn about; each is timed to the list filtered anew and
// the window's grid painted, whatever pause the box takes.
void timeKeysToRedrawn(benchmark::State& state, Program& program,
                       const std::function<void(bool forth)>& key) {
    catalog::CatalogueGrid* grid = program.window.currentGrid();
    bool filtered = false;
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&filtered] { filtered = true; });
    const PaintCounter paints(grid->viewport());
    int next = 0;
    for (auto _ : state) {
        filtered = false;
        QElapsedTimer clock;
        clock.start();
        key(next++ % 2 == 0);
        while (!filtered) QCoreApplication::processEvents(QEventLoop::AllEvents);
        const int before = paints.painted;
        while (paints.painted == before) QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = grid->model()->rowCount();
}

// A letter typed, then taken back, into the name filter.
void FilterTypingToRedrawn(benchmark::State& state) {
    Program program(demoHome());
    program.showPage(main_window::TFormMain::GeneralPrice);
    auto* cell = program.window.currentGrid()->findChild<QComboBox*>(QStringLiteral("filterNAMEPRODUCT"));
    timeKeysToRedrawn(state, program, [cell](bool forth) {
        if (forth)
            QTest::sendKeyEvent(QTest::Click, cell->lineEdit(), static_cast<Qt::Key>(QChar(u'Н').unicode()),
                                QStringLiteral("н"), Qt::NoModifier);
        else
            QTest::keyClick(cell->lineEdit(), Qt::Key_Backspace);
    });
}

// A digit typed, then taken back, into the article search box, after "1-2":
// both lists narrowed to the products holding "123" or "12".
void ArticleSearchTypingToRedrawn(benchmark::State& state) {
    Program program(demoHome());
    program.showPage(main_window::TFormMain::GeneralPrice);
    QLineEdit* search = program.window.findChild<QLineEdit*>(QStringLiteral("articleSearch"));
    QTest::keyClicks(search, QStringLiteral("1-2"));
    QCoreApplication::processEvents();
    timeKeysToRedrawn(state, program, [search](bool forth) {
        QTest::keyClick(search, forth ? Qt::Key_3 : Qt::Key_Backspace);
    });
}

// A click on the arrow of the name filter to its list drawn; the list is
// closed between iterations. With `gathered` false the catalogue is bound
// anew before each open, so its values are gathered again.
void FilterDropDown(benchmark::State& state, bool gathered) {
    Program program(demoHome());
    program.showPage(main_window::TFormMain::GeneralPrice);
    catalog::CatalogueGrid* grid = program.window.currentGrid();
    catalog::CatalogueModel* model = grid->catalogueModel();
    auto* cell = grid->findChild<QComboBox*>(QStringLiteral("filterNAMEPRODUCT"));
    const QPoint arrow(cell->width() - 4, cell->height() / 2);
    const auto open = [&] {
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, arrow);
        QWidget* list = cell->view()->viewport();
        QPixmap screen(list->size());
        list->render(&screen);
    };
    if (gathered) {
        open();
        cell->hidePopup();
    }
    for (auto _ : state) {
        if (!gathered) {
            state.PauseTiming();
            model->setDataset(model->dataset());
            state.ResumeTiming();
        }
        open();
        state.PauseTiming();
        if (!cell->view()->isVisible()) state.SkipWithError("the list did not open");
        cell->hidePopup();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["names"] = cell->count();
}

// The same names from SQLite: the demo catalogue's general products, their
// names each once in the order of the list, read out as texts.
void SqliteDistinctNames(benchmark::State& state) {
    const std::string file = QDir(demoHome()).filePath(QStringLiteral("names.sqlite")).toStdString();
    {
        storage::TStoreTable products;
        products.setTableName(QDir(demoHome()).filePath(QStringLiteral("DATA/product.d")).toStdString());
        products.open();
        std::vector<Row> rows;
        storage::Field& name = products.fieldByName("NAMEPRODUCT");
        storage::Field& outlet = products.fieldByName("OUTLET");
        for (products.first(); !products.eof(); products.next())
            rows.push_back(
                Row{static_cast<std::int64_t>(rows.size() + 1), name.asString(), outlet.asInteger()});
        std::filesystem::remove(file);
        sqlite::Database db(file, sqlite::Database::Mode::Create);
        const std::vector<Column> columns = {{"ID", DataType::Integer, 0},
                                             {"NAMEPRODUCT", DataType::String, 100},
                                             {"OUTLET", DataType::SmallInt, 0}};
        sqlite::createTable(db, "product", columns);
        sqlite::insertRows(db, "product", columns, rows);
    }
    sqlite::Database db(file, sqlite::Database::Mode::ReadOnly);
    db.useLargeCache();
    sqlite::addWin1251NoCase(db, "WIN1251_NOCASE");
    sqlite::Statement select(db,
                             "SELECT DISTINCT TRIM(NAMEPRODUCT) AS N FROM product WHERE OUTLET = 0 "
                             "ORDER BY N COLLATE WIN1251_NOCASE");
    std::size_t names = 0;
    for (auto _ : state) {
        names = 0;
        while (select.step()) {
            benchmark::DoNotOptimize(sqlite3_column_text(select.handle(), 0));
            ++names;
        }
        select.reset();
    }
    state.counters["names"] = static_cast<double>(names);
}

void ScrollOnePage(benchmark::State& state) {
    Program program(demoHome());
    program.showPage(main_window::TFormMain::GeneralPrice);
    QScrollBar* bar = program.window.currentGrid()->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep() < bar->maximum() ? bar->value() + bar->pageStep() : 0);
        program.paintGrid();
    }
}

void SwitchPricePages(benchmark::State& state) {
    Program program(demoHome());
    program.showPage(main_window::TFormMain::OutletPrice);
    program.showPage(main_window::TFormMain::GeneralPrice);
    int next = 0;
    for (auto _ : state)
        program.showPage(next++ % 2 ? main_window::TFormMain::GeneralPrice
                                    : main_window::TFormMain::OutletPrice);
}

}  // namespace

void registerBenchmarks() {
    startOffscreenApplication("main_window_bench");
    demoHome();
    benchmark::RegisterBenchmark("MainWindow/StartToGeneralPriceList", StartToGeneralPriceList)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("MainWindow/FilterKeystroke", FilterKeystroke)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MainWindow/FilterTypingToRedrawn", FilterTypingToRedrawn)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("MainWindow/ArticleSearchTypingToRedrawn", ArticleSearchTypingToRedrawn)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("MainWindow/FilterDropDownFirstOpen", FilterDropDown, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
    benchmark::RegisterBenchmark("MainWindow/FilterDropDownOpen", FilterDropDown, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Sqlite/FilterDropDownNames", SqliteDistinctNames)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MainWindow/ScrollOnePage", ScrollOnePage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MainWindow/SwitchPricePages", SwitchPricePages)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace torvix::bench
