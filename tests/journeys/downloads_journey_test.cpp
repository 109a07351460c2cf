// Whole files from the supplier's web servers: the catalogue through the
// download window and the photos in the background, with the stand-in
// serving everything and with it failing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/client_settings.h"
#include "core/data_module.h"
#include "exchange/downloads/photo_work_list.h"
#include "exchange/downloads/zlib_inflate.h"
#include "journey_program.h"
#include "main_window/form_main.h"
#include "qt_files.h"

namespace torvix::journeys {
namespace {

using torvix::test::readBytes;

// What the download window showed once its catalogue download was over.
struct WindowSeen {
    QString label1;
    QString label2;
    bool barBusy = false;   // Qt's busy animation on a bar with nothing to show
    bool labelsFit = true;  // every line of both labels above the bar
};

QString labelText(const QWidget* window, const QString& name) {
    return named<QLabel>(window, name)->text();
}

bool barBusy(const QWidget* window) {
    const auto* bar = named<QProgressBar>(window, QStringLiteral("ProgressBar1"));
    return bar->maximum() == bar->minimum();
}

bool labelsFit(const QWidget* window) {
    const QWidget* bar = named<QProgressBar>(window, QStringLiteral("ProgressBar1"));
    for (const QString& name : {QStringLiteral("Label1"), QStringLiteral("Label2")}) {
        const QLabel* label = named<QLabel>(window, name);
        if (label->height() < label->heightForWidth(label->width())) return false;
        if (label->geometry().bottom() >= bar->geometry().top()) return false;
    }
    return true;
}

// "Загрузка обновлений с сайта" and its catalogue button; the box that tells
// the outcome is answered with OK, and a window that stays is looked at and
// closed with "Закрыть".
WindowSeen downloadCatalogue(JourneyProgram& program, const QString& told, bool windowStays) {
    WindowSeen seen;
    QPointer<QWidget> downloads;
    program.modals().then([&](QWidget* window) {
        downloads = window;
        seen.barBusy = barBusy(window);
        // Pressed from the event loop, so the window is seen again once the box has gone.
        QTimer::singleShot(0, window,
                           [window] { click(named<QAbstractButton>(window, QStringLiteral("Button2"))); });
    });
    const QString windowName = QStringLiteral("TFormDownload");
    program.modals().then([&](QWidget* box) {
        EXPECT_TRUE(textOf(box).contains(told)) << textOf(box).toStdString();
        seen.label1 = labelText(downloads, QStringLiteral("Label1"));
        seen.label2 = labelText(downloads, QStringLiteral("Label2"));
        // After the box, a window that closes itself may still show a moment.
        if (!windowStays) program.modals().letCloseItself(windowName);
        clickButton(box, QStringLiteral("OK"));
    });
    if (windowStays)
        program.modals().then([&](QWidget* window) {
            seen.barBusy = seen.barBusy || barBusy(window);
            seen.labelsFit = labelsFit(window);
            click(named<QAbstractButton>(window, QStringLiteral("OKBtn")));
        });
    namedAction(&program.window(), QStringLiteral("ActionDownload"))->trigger();
    program.modals().expectAllAnswered(told.toStdString().c_str());
    program.modals().stopLettingCloseItself(windowName);
    EXPECT_TRUE(!downloads || !downloads->isVisible()) << "the download window is closed";
    return seen;
}

// The table a zlib stream of the web server unpacks to.
QByteArray unpacked(const QString& packed) {
    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("table.d"));
    EXPECT_TRUE(exchange::inflateFile(packed, table)) << packed.toStdString();
    return readBytes(table);
}

// A supplier's whole catalogue: its files are above the sizes below which
// the window takes them for no catalogue (1000000 and 500000 bytes packed).
constexpr int kWholeCatalogue = 20000;

TEST(DownloadsJourney, TheCatalogueIsRenewedWholeOrToldNotRenewed) {
    JourneyProgram program(Connection::Http, kWholeCatalogue);
    program.start();
    clickTab(named<QTabWidget>(&program.window(), QStringLiteral("PanelFilter")),
             QStringLiteral("Общий прайс"));
    settle();
    auto* grid = named<QTableView>(&program.window(), QStringLiteral("DBGridEhPriceList1"));
    ASSERT_GT(grid->model()->rowCount(), 0);

    const WindowSeen renewed =
        downloadCatalogue(program, QStringLiteral("Загрузка обновления прайса завершена !"), false);
    EXPECT_FALSE(renewed.barBusy);
    EXPECT_EQ(renewed.label1, QStringLiteral("Загрузка обновления прайса завершена !"));
    EXPECT_TRUE(renewed.label2.contains(QStringLiteral(". Обновлено 3 файлов, всего ")))
        << renewed.label2.toStdString();
    EXPECT_EQ(readBytes(program.dataFile(QStringLiteral("product.d"))),
              unpacked(program.supplierFile(QStringLiteral("img/product.zip"))));
    EXPECT_EQ(readBytes(program.dataFile(QStringLiteral("Comments.d"))),
              unpacked(program.supplierFile(QStringLiteral("img/Comments.zip"))));
    EXPECT_EQ(readBytes(program.dataFile(QStringLiteral("Actions.d"))),
              readBytes(program.supplierFile(QStringLiteral("img/Actions.d"))));
    // The price list shows the new catalogue's general products.
    const int rows = grid->model()->rowCount();
    EXPECT_EQ(rows, static_cast<int>(program.products(QStringLiteral("OUTLET=0")).size()));

    const QString notRenewed = QStringLiteral("0: Не удалось обновить прайс !");
    const QString packed = program.supplierFile(QStringLiteral("img/product.zip"));
    const struct {
        const char* what;
        std::function<void()> breakServer;
        std::function<void()> mendServer;
    } failures[] = {
        {"product.zip missing", [&] { ASSERT_TRUE(QFile::rename(packed, packed + ".away")); },
         [&] { ASSERT_TRUE(QFile::rename(packed + ".away", packed)); }},
        {"product.zip an error page",
         [&] { program.switchServerFault("mode=html&count=1&paths=/img/product.zip"); }, [] {}},
    };
    for (const auto& failure : failures) {
        const QByteArray catalogue = readBytes(program.dataFile(QStringLiteral("product.d")));
        const QByteArray comments = readBytes(program.dataFile(QStringLiteral("Comments.d")));
        failure.breakServer();

        const WindowSeen seen = downloadCatalogue(program, notRenewed, true);
        failure.mendServer();
        EXPECT_EQ(seen.label1, notRenewed) << failure.what;
        EXPECT_FALSE(seen.label2.contains(QStringLiteral("Обновлено")))
            << failure.what << ": " << seen.label2.toStdString();
        EXPECT_FALSE(seen.barBusy) << failure.what;
        EXPECT_TRUE(seen.labelsFit) << failure.what;
        EXPECT_EQ(readBytes(program.dataFile(QStringLiteral("product.d"))), catalogue) << failure.what;
        EXPECT_EQ(readBytes(program.dataFile(QStringLiteral("Comments.d"))), comments) << failure.what;
        EXPECT_EQ(grid->model()->rowCount(), rows) << failure.what;
    }
}

// Runs "Фоновая загрузка всех фотографий" to its end.
void downloadPhotosInTheBackground(JourneyProgram& program, const char* step) {
    program.modals().clearBoxTexts();
    program.modals().thenBox(QStringLiteral("Обновление фотографий запчастей закончено !"),
                             QStringLiteral("OK"));
    namedAction(&program.window(), QStringLiteral("ActionBackgroundPhotos"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&program] { return !program.modals().boxTexts().isEmpty(); }, 60000))
        << step << ": the end is told";
    program.modals().expectAllAnswered(step);
}

TEST(DownloadsJourney, BackgroundPhotosInstallNoErrorPageAndArriveFromASoundServer) {
    JourneyProgram program;
    // A home whose photos were never downloaded.
    const QString photos = program.dm().settings().value(QStringLiteral("ImagesPath"));
    ASSERT_FALSE(photos.trimmed().isEmpty());
    QDir(photos).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(photos));
    program.start();
    clickTab(named<QTabWidget>(&program.window(), QStringLiteral("PanelFilter")),
             QStringLiteral("Общий прайс"));
    settle();

    program.switchServerFault("mode=html&paths=/Torvix/FOTO/");
    downloadPhotosInTheBackground(program, "photos answered by error pages");
    EXPECT_TRUE(QDir(photos).entryList(QDir::Files).isEmpty())
        << QDir(photos).entryList(QDir::Files).join(' ').toStdString();

    program.switchServerFault("mode=none");
    downloadPhotosInTheBackground(program, "photos from a sound server");
    int arrived = 0;
    for (const exchange::PhotoEntry& entry : exchange::photoWorkList(*program.window().currentCatalogue())) {
        const QString served = program.supplierFile(QStringLiteral("FOTO/f%1.jpg").arg(entry.product));
        if (entry.expectedSize == 0 || !QFile::exists(served)) continue;
        EXPECT_EQ(readBytes(photos + QStringLiteral("/F%1.jpg").arg(entry.product)), readBytes(served))
            << entry.product;
        ++arrived;
    }
    EXPECT_GT(arrived, 0);
    EXPECT_TRUE(QDir(photos).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
}

}  // namespace
}  // namespace torvix::journeys
