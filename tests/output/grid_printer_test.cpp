// Printing a grid: the pages of a PDF file, the columns a grid on screen
// gives, and the preview's own PDF button.
#include "output/grid_printer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <algorithm>

#include "output/grid_pages.h"
#include "output/grid_view_print.h"
#include "output/print_page_view.h"
#include "output/print_preview.h"
#include "pdf_pages.h"
#include "qt_files.h"
#include "qt_printers.h"
#include "test_ports.h"

namespace torvix::output {
namespace {

// Rows of three columns; the middle one holds the text given.
void fill(QStandardItemModel& model, int rows, const QString& middle) {
    // Clearing drops the rows and header of any earlier fill, so a test can refill the same model
    // with new text.
    model.clear();
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Код"), QStringLiteral("Наименование"), QStringLiteral("Цена")});
    // The model takes ownership of the new items and deletes them itself.
    for (int row = 0; row < rows; ++row)
        model.appendRow({new QStandardItem(QString::number(row)), new QStandardItem(middle),
                         new QStandardItem(QStringLiteral("12.50"))});
}

// Each column pair is a model column and its on-screen width, so the middle column is five times
// as wide as the others. The title, with its single quotes dropped, becomes the proposed file name
// in the PreviewPdf tests.
GridPrintJob jobFor(const QStandardItemModel& model) {
    GridPrintJob job;
    job.model = &model;
    job.columns = {{0, 60}, {1, 300}, {2, 60}};
    job.texts.title = QStringLiteral("Заказ 'Моя Заявка'");
    job.texts.textAbove = {QStringLiteral("- Адрес: Самара")};
    job.texts.footerRight = QStringLiteral("ГК \"КВТ\"");
    return job;
}

// The PDF is complete and has the pages laid out; every row is on one page.
void expectPrinted(const QString& file, const std::vector<PrintedPage>& pages, int rows) {
    // The pages must be contiguous: each starts where the last ended, only the first carries the
    // title, and the row counts add up to the model's rows. For an empty grid that is one titled
    // page with 0 rows.
    EXPECT_TRUE(test::isPdfWithPages(torvix::test::readBytes(file), static_cast<int>(pages.size())));
    int next = 0;
    for (const PrintedPage& page : pages) {
        EXPECT_EQ(page.firstRow, next);
        EXPECT_EQ(page.withTitle, next == 0);
        next += page.rowCount;
    }
    EXPECT_EQ(next, rows);
}

class GridPrinting : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QStandardItemModel model;
};

TEST_F(GridPrinting, PrintsEveryRowOnceOnThePagesLaidOut) {
    fill(model, 300, QStringLiteral("Фильтр масляный"));
    // Cell colours are set on two rows; the check is still that all 300 rows land on contiguous
    // pages.
    model.item(5, 1)->setBackground(QColor(255, 200, 200));
    model.item(6, 1)->setForeground(QColor(Qt::red));
    // printToPdf returns the pages it wrote.
    const std::vector<PrintedPage> pages =
        printToPdf(GridPrinter(jobFor(model)), path("grid.pdf"), gridPageLayout());
    ASSERT_GT(pages.size(), 2u);
    expectPrinted(path("grid.pdf"), pages, 300);
}

TEST_F(GridPrinting, AnEmptyGridStillPrintsItsTitlePage) {
    fill(model, 0, {});
    const std::vector<PrintedPage> pages =
        printToPdf(GridPrinter(jobFor(model)), path("empty.pdf"), gridPageLayout());
    // Even with no rows one page is printed, for the title.
    ASSERT_EQ(pages.size(), 1u);
    expectPrinted(path("empty.pdf"), pages, 0);
}

TEST_F(GridPrinting, RowsStretchToTheirWrappedTexts) {
    fill(model, 200, QStringLiteral("Фильтр"));
    const auto shortPages = printToPdf(GridPrinter(jobFor(model)), path("short.pdf"), gridPageLayout());
    // Several lines in the name's column.
    fill(model, 200,
         QStringLiteral("Фильтр масляный для двигателей ВАЗ 2101-2107 и их модификаций ").repeated(4));
    const auto longPages = printToPdf(GridPrinter(jobFor(model)), path("long.pdf"), gridPageLayout());
    // Text repeated four times wraps to several lines in the 300-wide column, so the same 200 rows
    // need at least twice as many pages.
    EXPECT_GE(longPages.size(), 2 * shortPages.size());
    expectPrinted(path("long.pdf"), longPages, 200);
}

// An article without blanks in the narrow code column: broken inside, its
// rows as high as its lines, not cut off at the column's edge.
TEST_F(GridPrinting, ATextWithoutBlanksWrapsInItsNarrowColumn) {
    fill(model, 200, QStringLiteral("Фильтр"));
    const auto shortPages = printToPdf(GridPrinter(jobFor(model)), path("short.pdf"), gridPageLayout());
    // The article is wider than the 60-wide code column and has no blank to break at, so it must
    // be broken inside the word for the rows to grow.
    for (int row = 0; row < 200; ++row)
        model.item(row, 0)->setText(QStringLiteral("ABCD1234567890XYZ0987654321КВТ"));
    const auto longPages = printToPdf(GridPrinter(jobFor(model)), path("article.pdf"), gridPageLayout());
    EXPECT_GE(longPages.size(), 2 * shortPages.size());
    expectPrinted(path("article.pdf"), longPages, 200);
}

TEST_F(GridPrinting, LandscapePagesHoldFewerRows) {
    fill(model, 300, QStringLiteral("Фильтр"));
    QPageLayout landscape = gridPageLayout();
    landscape.setOrientation(QPageLayout::Landscape);
    // Landscape pages are shorter, so the same 300 rows spread over more pages.
    EXPECT_GT(printToPdf(GridPrinter(jobFor(model)), path("landscape.pdf"), landscape).size(),
              printToPdf(GridPrinter(jobFor(model)), path("portrait.pdf"), gridPageLayout()).size());
}

TEST_F(GridPrinting, AFileThatCannotBeWrittenGivesNoPages) {
    fill(model, 3, {});
    // The missing folder is not created: no pages are returned and no file appears.
    EXPECT_TRUE(printToPdf(GridPrinter(jobFor(model)), path("missing/grid.pdf"), gridPageLayout()).empty());
    EXPECT_FALSE(QFile::exists(path("missing/grid.pdf")));
}

// Stopped on its way, a PDF leaves the file as it was and says it printed nothing.
TEST_F(GridPrinting, AStoppedPdfLeavesTheFileAsItWas) {
    fill(model, 3000, QStringLiteral("Фильтр масляный"));
    torvix::test::writeBytes(path("old.pdf"), "old");
    std::vector<int> asked;
    // The callback gets the rows done and the row total, and returning false stops the print. It
    // returns true on the first two calls and false on the third, when asked.size() reaches 3.
    const auto stopAtTheThirdQuestion = [&](int rowsDone, int rowCount) {
        EXPECT_EQ(rowCount, 3000);
        asked.push_back(rowsDone);
        return asked.size() < 3;
    };
    EXPECT_TRUE(
        printToPdf(GridPrinter(jobFor(model)), path("old.pdf"), gridPageLayout(), stopAtTheThirdQuestion)
            .empty());
    // The old file keeps its content, and the directory listing below shows no other file was left
    // behind.
    EXPECT_EQ(torvix::test::readBytes(path("old.pdf")), "old");
    ASSERT_EQ(asked.size(), 3u);
    // The questions come with growing row counts, all past the first row and short of the last.
    EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()) && asked.front() > 0 && asked.back() < 3000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.pdf"}) << "no temporary file is left";

    const auto goOn = [](int, int) { return true; };
    // The same print allowed to go on replaces the old file with all 3000 rows.
    const auto pages = printToPdf(GridPrinter(jobFor(model)), path("old.pdf"), gridPageLayout(), goOn);
    expectPrinted(path("old.pdf"), pages, 3000);
}

// Laid out a few rows at a time, as the preview does, the pages are those of
// the print; the page still taking rows is not counted complete.
TEST_F(GridPrinting, PagesLaidOutInSlicesAreThePagesPrinted) {
    fill(model, 500, QStringLiteral("Фильтр масляный"));
    model.item(7, 1)->setText(QStringLiteral("Фильтр масляный для двигателей ВАЗ 2101-2107 ").repeated(5));
    const GridPrinter printer(jobFor(model));
    const std::vector<PrintedPage> printed = printToPdf(printer, path("grid.pdf"), gridPageLayout());

    // A second PDF device only gives GridPages a page to measure against; the pages are compared
    // with those of the real print.
    QPdfWriter device(path("measure.pdf"));
    device.setPageLayout(gridPageLayout());
    GridPages pages(printer.job(), device);
    EXPECT_EQ(pages.completePages(), 0);
    // layOut(7) is called until it returns false. Meanwhile the last page may still take rows, so
    // complete pages are one fewer than all pages, and the complete ones must already equal the
    // printed ones.
    while (pages.layOut(7)) {
        ASSERT_EQ(pages.completePages(), static_cast<int>(pages.pages().size()) - 1);
        for (int page = 0; page < pages.completePages(); ++page)
            EXPECT_EQ(pages.pages()[page], printed[page]);
    }
    // Once done, every row is laid out and every page counts as complete.
    EXPECT_EQ(pages.laidOutRows(), 500);
    EXPECT_EQ(pages.pages(), printed);
    EXPECT_EQ(pages.completePages(), static_cast<int>(printed.size()));
}

TEST(GridViewPrint, TakesTheShownColumnsInTheirOrderWithTheirWidths) {
    QStandardItemModel model;
    fill(model, 2, {});
    QTableView view;
    view.setModel(&model);
    QFont font = view.font();
    font.setPixelSize(16);
    view.setFont(font);
    view.setColumnWidth(0, 80);
    view.setColumnWidth(2, 120);
    // Column 1 is hidden and column 2 moved to the front, so the job takes model columns 2 then 0
    // with their widths 120 and 80.
    view.setColumnHidden(1, true);
    view.horizontalHeader()->moveSection(2, 0);

    const GridPrintJob job = gridPrintJob(view, PrintTexts{});
    EXPECT_EQ(job.model, &model);
    ASSERT_EQ(job.columns.size(), 2u);
    EXPECT_EQ(job.columns[0].modelColumn, 2);
    EXPECT_EQ(job.columns[0].screenWidth, 120);
    EXPECT_EQ(job.columns[1].modelColumn, 0);
    EXPECT_EQ(job.columns[1].screenWidth, 80);
    // The view's 16-pixel font comes out as 12 points in the job.
    EXPECT_EQ(job.fontPoints, 12);
}

class PreviewPdf : public GridPrinting {
protected:
    // 40 short rows, which these tests expect to fit on a single page.
    PreviewPdf() { fill(model, 40, QStringLiteral("Фильтр")); }

    // The chooser records its title, filter and proposed name, then returns the given path; an
    // empty path stands for cancelling.
    SaveFileChooser answering(const QString& file) {
        return [this, file](const QString& title, const QString& filter, const QString& proposed) {
            asked << title << filter << proposed;
            return file;
        };
    }

    GridPrinter printer{jobFor(model)};
    torvix::test::RecordingDialogs dialogs;
    QStringList asked;
};

TEST_F(PreviewPdf, TheToolbarButtonSavesThePagesAsAPdfFile) {
    // The chosen name has no extension, and the file is expected at заказ.pdf, so .pdf is added.
    GridPrintPreview preview(printer, answering(path("заказ")), dialogs, false);
    QToolBar* toolBar = preview.findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_TRUE(toolBar->actions().contains(preview.savePdfAction()));
    EXPECT_EQ(preview.savePdfAction()->text(), "Сохранить в PDF...");

    preview.savePdfAction()->trigger();
    // The proposed name is the job title with its single quotes removed, plus .pdf.
    EXPECT_EQ(asked, (QStringList{"Сохранить в PDF", "Файлы PDF (*.pdf)", "Заказ Моя Заявка.pdf"}));
    EXPECT_TRUE(test::isPdfWithPages(torvix::test::readBytes(path("заказ.pdf")), 1));
    // A successful save shows no message.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PreviewPdf, WithoutAPrinterPrintingOnPaperSaysSoAndWritesNothing) {
    GridPrintPreview preview(printer, answering(path("paper.pdf")), dialogs, false);
    ASSERT_NE(preview.printAction(), nullptr);
    // Printing on paper here finds no printer: it shows only the information message, never calls
    // the file chooser and writes no PDF.
    preview.printAction()->trigger();
    ASSERT_EQ(dialogs.texts(), QStringList{"В системе не установлено ни одного принтера."});
    EXPECT_EQ(dialogs.shown[0].kind, "information");
    EXPECT_TRUE(asked.isEmpty()) << "no file is asked for";
    EXPECT_FALSE(QFile::exists(path("paper.pdf")));
}

TEST_F(PreviewPdf, AnExistingFileIsReplacedOnlyWhenTheAnswerIsYes) {
    torvix::test::writeBytes(path("old.pdf"), "old");
    GridPrintPreview preview(printer, answering(path("old.pdf")), dialogs, false);
    // Before any answer is queued, the replace question leaves the old file untouched; with a yes
    // queued, the second save overwrites it with a PDF.
    preview.savePdfAction()->trigger();
    EXPECT_EQ(
        dialogs.texts(),
        QStringList{
            QStringLiteral("Файл с именем '%1' уже существует. Хотите заменить его ?").arg(path("old.pdf"))});
    EXPECT_EQ(torvix::test::readBytes(path("old.pdf")), "old");

    dialogs.answers = {true};
    preview.savePdfAction()->trigger();
    EXPECT_TRUE(torvix::test::readBytes(path("old.pdf")).startsWith("%PDF-"));
}

TEST_F(PreviewPdf, CancellingOrAnUnwritableFileWritesNothing) {
    GridPrintPreview cancelled(printer, answering(QString()), dialogs, false);
    // An empty name from the chooser ends the save quietly, with no message.
    cancelled.savePdfAction()->trigger();
    EXPECT_TRUE(dialogs.shown.empty());

    // A folder that does not exist makes the save fail with a message naming the path.
    GridPrintPreview unwritable(printer, answering(path("missing/x.pdf")), dialogs, false);
    unwritable.savePdfAction()->trigger();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Не удается записать файл '%1'.").arg(path("missing/x.pdf"))});
}

// A long grid: the preview opens on its first page before the others are
// laid out, counts them as they come, and shows the page asked for.
TEST_F(GridPrinting, ThePreviewOpensOnItsFirstPageAndLaysOutTheRestBehindIt) {
    fill(model, 4000, QStringLiteral("Фильтр масляный"));
    const GridPrinter printer(jobFor(model));
    torvix::test::RecordingDialogs dialogs;
    // An empty chooser is enough here, since no file is saved.
    GridPrintPreview preview(printer, {}, dialogs, false);
    auto* pageNumber = preview.findChild<QSpinBox*>(QStringLiteral("pageNumber"));
    auto* pageCount = preview.findChild<QLabel*>(QStringLiteral("pageCount"));
    auto* view = preview.findChild<PrintPageView*>(QStringLiteral("printPageView"));
    ASSERT_TRUE(pageNumber && pageCount && view);
    EXPECT_EQ(view->page(), 0);
    // With 4000 rows the preview is built before layout reaches the last row.
    EXPECT_FALSE(preview.pages().laidOut()) << "the window opens before the last rows are laid out";
    EXPECT_EQ(pageNumber->value(), 1);

    QSignalSpy laidOut(&preview, &GridPrintPreview::laidOut);
    preview.show();
    // The laidOut signal marks the end of the layout behind the preview; the page count must then
    // match a full print and the label.
    ASSERT_TRUE(laidOut.wait(30000));
    const int pages = static_cast<int>(preview.pages().pages().size());
    EXPECT_EQ(pages, static_cast<int>(printToPdf(printer, path("all.pdf"), gridPageLayout()).size()));
    EXPECT_EQ(pageCount->text().trimmed(), QStringLiteral("из %1").arg(pages));

    pageNumber->selectAll();
    // The spin box counts from 1 and the view from 0, so typing pages - 1 shows page index pages -
    // 2.
    QTest::keyClicks(pageNumber, QString::number(pages - 1));
    QTest::keyClick(pageNumber, Qt::Key_Return);
    EXPECT_EQ(view->page(), pages - 2);
    preview.findChild<QAction*>(QStringLiteral("nextPage"))->trigger();
    EXPECT_EQ(view->page(), pages - 1);
    EXPECT_EQ(pageNumber->value(), pages);
    // On the last page the next-page action is disabled.
    EXPECT_FALSE(preview.findChild<QAction*>(QStringLiteral("nextPage"))->isEnabled());

    // Landscape pages hold fewer rows: more of them, laid out anew.
    preview.findChild<QAction*>(QStringLiteral("landscape"))->trigger();
    // Switching orientation lays the pages out anew, so laidOut is waited for again.
    ASSERT_TRUE(laidOut.wait(30000));
    EXPECT_GT(static_cast<int>(preview.pages().pages().size()), pages);
}

// Stopped, the layout goes no further, and only pages that are whole can be shown.
TEST_F(GridPrinting, TheLayoutBehindThePreviewCanBeStopped) {
    fill(model, 4000, QStringLiteral("Фильтр масляный"));
    const GridPrinter printer(jobFor(model));
    torvix::test::RecordingDialogs dialogs;
    GridPrintPreview preview(printer, {}, dialogs, false);
    QAction* stop = preview.findChild<QAction*>(QStringLiteral("stopLayout"));
    ASSERT_TRUE(stop);
    EXPECT_TRUE(stop->isVisible());
    // Stopping right after opening freezes the row count: after 100 ms of event processing it has
    // not moved.
    stop->trigger();
    const int laidOutRows = preview.pages().laidOutRows();
    QTest::qWait(100);
    EXPECT_EQ(preview.pages().laidOutRows(), laidOutRows);
    EXPECT_FALSE(stop->isVisible());
    // Once stopped, only complete pages count. The label shows them with a note that layout
    // stopped, and lastPage goes to the last complete page, not the page still open.
    const int pages = preview.pages().completePages();
    EXPECT_EQ(preview.findChild<QLabel*>(QStringLiteral("pageCount"))->text().trimmed(),
              QStringLiteral("из %1 (разметка остановлена)").arg(pages));
    preview.findChild<QAction*>(QStringLiteral("lastPage"))->trigger();
    EXPECT_EQ(preview.findChild<PrintPageView*>()->page(), pages - 1);
}

}  // namespace
}  // namespace torvix::output
