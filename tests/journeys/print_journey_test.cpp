// Printing the price list: the preview of a long list opens, shows the page
// asked for as it will print, and saves its pages as a PDF, a save that can
// be stopped.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "journey_program.h"
#include "main_window/form_main.h"
#include "output/print_page_view.h"
#include "output/print_preview.h"
#include "pdf_pages.h"
#include "printed_pdf.h"
#include "qt_files.h"

namespace torvix::journeys {
namespace {

// Enough products for a general list of a few hundred pages, whose PDF takes
// long enough to be stopped on its way.
constexpr int kProducts = 12000;
constexpr int kPageAsked = 7;

// The names of the products a page of the preview holds, first and last.
QStringList namesOnPage(const output::GridPrintPreview& preview, const catalog::CatalogueGrid& grid,
                        int page) {
    const output::PrintedPage& laid = preview.pages().pages().at(page);
    const int name = grid.catalogueModel()->columnOfField(QStringLiteral("NAMEPRODUCT"));
    const QAbstractItemModel* model = grid.model();
    return {model->index(laid.firstRow, name).data().toString(),
            model->index(laid.firstRow + laid.rowCount - 1, name).data().toString()};
}

TEST(PrintJourney, TheGeneralListsPreviewShowsPageNAndSavesItsPagesAsAPdfThatCanBeStopped) {
    JourneyProgram program(Connection::Http, kProducts);
    program.start();
    clickTab(named<QTabWidget>(&program.window(), QStringLiteral("PanelFilter")),
             QStringLiteral("Общий прайс"));
    settle();
    auto* grid = named<catalog::CatalogueGrid>(&program.window(), QStringLiteral("DBGridEhPriceList1"));
    const QString pdf = program.home() + QStringLiteral("/прайс.pdf");

    int pages = 0;
    QStringList shownNames;
    Modals& modals = program.modals();
    modals.then([&](QWidget* modal) {
        auto* preview = qobject_cast<output::GridPrintPreview*>(modal);
        ASSERT_TRUE(preview) << "expected the print preview, got " << modal->metaObject()->className();
        auto* view = named<output::PrintPageView>(preview, QStringLiteral("printPageView"));
        auto* pageNumber = named<QSpinBox>(preview, QStringLiteral("pageNumber"));
        EXPECT_EQ(view->page(), 0) << "the first page shows at once";
        preview->resize(1280, 900);
        ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->pages().laidOut(); }, 30000));
        pages = static_cast<int>(preview->pages().pages().size());
        ASSERT_GT(pages, 200);
        EXPECT_EQ(named<QLabel>(preview, QStringLiteral("pageCount"))->text().trimmed(),
                  QStringLiteral("из %1").arg(pages));

        const QImage firstPage = view->grab().toImage();
        retype(pageNumber, QString::number(kPageAsked));
        press(pageNumber, Qt::Key_Return);
        EXPECT_EQ(view->page(), kPageAsked - 1);
        EXPECT_NE(view->grab().toImage(), firstPage) << "another page is drawn";
        shownNames = namesOnPage(*preview, *grid, kPageAsked - 1);

        // The save stopped on its way writes nothing; the next one writes every page.
        modals.thenFile(pdf);
        modals.then([](QWidget* progress) {
            EXPECT_EQ(progress->objectName(), QStringLiteral("printProgress"));
            clickButton(progress, QStringLiteral("Остановить"));
        });
        clickToolBarButton(preview, preview->savePdfAction());
        EXPECT_FALSE(QFile::exists(pdf)) << "a stopped save leaves no file";

        modals.thenFile(pdf);
        modals.letCloseItself(QStringLiteral("printProgress"));
        clickToolBarButton(preview, preview->savePdfAction());
        modals.stopLettingCloseItself(QStringLiteral("printProgress"));
        press(preview, Qt::Key_Escape);
    });
    QAction* printPrice =
        menuItem(&program.window(), QStringLiteral("&Печать"), QStringLiteral("Печать каталога..."));
    ASSERT_TRUE(printPrice);
    printPrice->trigger();
    modals.expectAllAnswered("saving the price list's preview as a PDF");

    EXPECT_TRUE(output::test::isPdfWithPages(torvix::test::readBytes(pdf), pages));
    const QString printed = pdfTextWithoutBlanks(pdf, kPageAsked);
    EXPECT_TRUE(printed.contains(QStringLiteral("Страница%1").arg(kPageAsked)))
        << printed.left(200).toStdString();
    for (const QString& name : shownNames)
        EXPECT_TRUE(printedInOrder(printed, name)) << name.toStdString() << " is on the page shown";
}

}  // namespace
}  // namespace torvix::journeys
