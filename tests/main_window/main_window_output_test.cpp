// The main window's export of the shown catalogue and its prints of the
// order and the catalogue, on a small demo home, offscreen, with the test
// dialogs and shell and a PDF file in place of the preview.
#include "main_window/main_window_output.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTemporaryDir>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "catalog/price_list/filter_header.h"
#include "core/data_module.h"
#include "demo_window_fixture.h"
#include "main_window/order_grid.h"
#include "output/grid_printer.h"
#include "output_test_support.h"
#include "pdf_pages.h"
#include "qt_files.h"
#include "qt_printers.h"
#include "test_ports.h"
#include "window_controls.h"

namespace torvix::main_window {
namespace {

using storage::Value;

// Modification time given to the current catalogue file. The export's proposed file name and the
// catalogue print's title are both built from it.
const QDateTime kCatalogueTime(QDate(2009, 3, 5), QTime(9, 7, 2));

class MainWindowOutputTest : public DemoWindowFixture {
protected:
    void SetUp() override {
        DemoWindowFixture::SetUp();
        QFile catalogue(dm.currentCataloguePath());
        // The file is opened for writing because setFileTime works on an open QFile.
        ASSERT_TRUE(catalogue.open(QIODevice::ReadWrite));
        ASSERT_TRUE(catalogue.setFileTime(kCatalogueTime, QFileDevice::FileModificationTime));
        catalogue.close();

        // The window is made after the file time is set, so it reads the changed time.
        window = std::make_unique<TFormMain>(MainWindowServices{dm, dialogs, shell, clock}, QStringList{});
        OutputChoices choices;
        // The save dialog records its title, filter and proposed name in `asked` and returns
        // chosenFile. chosenFile stays empty unless a test sets it, and an empty result counts as
        // cancel.
        choices.chooseSaveFile = [this](const QString& title, const QString& filter,
                                        const QString& proposed) {
            asked << title << filter << proposed;
            return chosenFile;
        };
        // The preview keeps the print job and prints it to print.pdf in `out`, keeping the pages
        // it produced for the page and row checks.
        choices.preview = [this](const output::GridPrinter& printer) {
            printed = printer.job();
            pages = output::printToPdf(printer, out.filePath("print.pdf"), output::gridPageLayout());
        };
        window->output().setChoices(std::move(choices));
        window->show();
    }

    catalog::CatalogueGrid* showPrice(TFormMain::CataloguePage page) {
        cataloguePages(*window)->setCurrentIndex(page);
        return window->currentGrid();
    }
    // Display text of a field in a row, with the column found by field name.
    static QString text(const catalog::CatalogueModel& model, int row, const char* field) {
        return model.data(model.index(row, model.columnOfField(field)), Qt::DisplayRole).toString();
    }
    static void filterBy(catalog::CatalogueGrid* grid, const char* field, const QString& expression) {
        // filtersChanged is emitted by hand after setting the expression, just as the filter row
        // does when the user edits it.
        grid->filterHeader()->setExpression(grid->catalogueModel()->columnOfField(field), expression);
        emit grid->filterHeader()->filtersChanged();
    }
    // The product codes in the sheet's rows after its seven heading rows.
    static std::vector<std::int64_t> exportedCodes(const QString& file) {
        const auto cells =
            output::test::cellsOf(output::test::readRecords(torvix::test::readBytes(file).toStdString()));
        std::vector<std::int64_t> codes;
        // Reads column 0 from the eighth row on, until a row has no cell in column 0. The cell
        // numbers are truncated to integer codes.
        for (int row = 7; cells.count({row, 0}); ++row)
            codes.push_back(static_cast<std::int64_t>(cells.at({row, 0}).number));
        return codes;
    }
    // True when no override cursor is left set, meaning the export put the normal cursor back even
    // on failure.
    bool cursorRestored() const { return QGuiApplication::overrideCursor() == nullptr; }

    QTemporaryDir out;
    QString chosenFile;
    QStringList asked;
    output::GridPrintJob printed;
    std::vector<output::PrintedPage> pages;
    std::unique_ptr<TFormMain> window;
};

TEST_F(MainWindowOutputTest, TheCommandsAreAvailable) {
    for (QAction* action :
         {windowAction(*window, "ActionExportPriceToExcel"), windowAction(*window, "ActionPrintOrder"),
          windowAction(*window, "ActionPrintPrice")})
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
}

TEST_F(MainWindowOutputTest, TheExportWritesTheShownFilteredOutletListAndOpensIt) {
    catalog::CatalogueGrid* grid = showPrice(TFormMain::OutletPrice);
    const catalog::CatalogueModel& model = *grid->catalogueModel();
    const int outletRows = model.rowCount();
    // The first word of the first row's name is the filter, so it keeps at least that row. The
    // asserts check that it also drops some.
    filterBy(grid, "NAMEPRODUCT", text(model, 0, "NAMEPRODUCT").section(QLatin1Char(' '), 0, 0));
    ASSERT_GT(model.rowCount(), 0);
    ASSERT_LT(model.rowCount(), outletRows);
    std::vector<std::int64_t> shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.push_back(text(model, row, "PRODUCTID").toLongLong());

    // The chosen name ends in .txt, but the file checked is каталог.xls: the export writes under
    // the .xls suffix.
    chosenFile = out.filePath("каталог.txt");
    windowAction(*window, "ActionExportPriceToExcel")->trigger();

    EXPECT_EQ(asked, (QStringList{" Экспорт прайс-листа в MS Excel", "Файлы MS Excel (*.xls)",
                                  dm.paths().dataDirectory + "price20090305907.xls"}));
    const QString file = out.filePath("каталог.xls");
    EXPECT_EQ(exportedCodes(file), shown);
    // The shell records each opened file with a "document:" prefix. It is the .xls file that gets
    // opened.
    EXPECT_EQ(shell.opened, QStringList{"document:" + file});
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(cursorRestored());
}

TEST_F(MainWindowOutputTest, AnExistingFileIsReplacedOnlyWhenTheAnswerIsYes) {
    showPrice(TFormMain::GeneralPrice);
    chosenFile = out.filePath("price.xls");
    torvix::test::writeBytes(chosenFile, "old");
    const QString question =
        QStringLiteral("Файл с именем '%1' уже существует. Хотите заменить его ?").arg(chosenFile);

    // No answer is queued, so the replace question is declined: the old content stays and nothing
    // is opened.
    windowAction(*window, "ActionExportPriceToExcel")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{question});
    EXPECT_EQ(torvix::test::readBytes(chosenFile), "old");
    EXPECT_TRUE(shell.opened.isEmpty());

    dialogs.answers = {true};
    windowAction(*window, "ActionExportPriceToExcel")->trigger();
    // After a yes the file is rewritten with one row for each record of the current catalogue.
    EXPECT_EQ(exportedCodes(chosenFile).size(), std::size_t(window->currentCatalogue()->recordCount()));
    EXPECT_EQ(shell.opened, QStringList{"document:" + chosenFile});
}

TEST_F(MainWindowOutputTest, CancellingTheSaveDialogWritesNothing) {
    showPrice(TFormMain::GeneralPrice);
    // chosenFile is empty here, so the export stops after the save dialog returns.
    windowAction(*window, "ActionExportPriceToExcel")->trigger();
    EXPECT_EQ(asked.size(), 3);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST_F(MainWindowOutputTest, AFileThatCannotBeOpenedOrWrittenIsReported) {
    showPrice(TFormMain::GeneralPrice);
    // The file is written but the shell fails to open it, and that failure is the one reported.
    shell.succeeds = false;
    chosenFile = out.filePath("price.xls");
    windowAction(*window, "ActionExportPriceToExcel")->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Не удается открыть файл '%1'.").arg(chosenFile)});
    EXPECT_TRUE(cursorRestored());

    // Recorded dialogs and opened files are cleared, so the second case is checked on its own.
    dialogs.shown.clear();
    shell.opened.clear();
    // A file in a folder that does not exist cannot be written. That gives an error whose text
    // starts with the export message, and nothing is opened.
    chosenFile = out.filePath("missing/price.xls");
    windowAction(*window, "ActionExportPriceToExcel")->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "error");
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(
        QStringLiteral("Не удается экспортировать каталог в файл '%1'.").arg(chosenFile)));
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(cursorRestored());
}

TEST_F(MainWindowOutputTest, BeforeAnyPriceListIsShownTheCatalogueCommandsSaySo) {
    // With no price page shown yet, both commands stop at the same message, and neither the save
    // dialog nor the preview is reached.
    windowAction(*window, "ActionExportPriceToExcel")->trigger();
    windowAction(*window, "ActionPrintPrice")->trigger();
    EXPECT_EQ(dialogs.texts(), (QStringList{"Не выбран прайс !", "Не выбран прайс !"}));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(pages.empty());
}

TEST_F(MainWindowOutputTest, TheOrderPrintCarriesTheContactsTheTitleAndTheLines) {
    dm.settings().setValue(QStringLiteral("NameFirm"), QStringLiteral("ООО \"Ромашка\""));
    // An empty address still gives its line, with nothing after the colon.
    dm.settings().setValue(QStringLiteral("Address"), QString());
    dm.settings().setValue(QStringLiteral("Phone"), QStringLiteral("200-00-00"));
    dm.settings().setValue(QStringLiteral("Contacter"), QStringLiteral("Иванов"));
    dm.customer().idPost = 1;
    dm.customer().idPok = 21;
    addOrderLine(101, 0, 100.5);
    addOrderLine(102, 0, 20);
    addOrderLine(103, 0, 7);
    // Page 1 of the order panel is the general order page, the one the print takes its model from.
    orderPages(*window)->setCurrentIndex(1);

    windowAction(*window, "ActionPrintOrder")->trigger();

    EXPECT_EQ(printed.texts.title, "Заказ 'Моя Заявка'");
    EXPECT_EQ(printed.texts.textAbove, (QStringList{"- Название организации: ООО \"Ромашка\"", "- Адрес: ",
                                                    "- Телефон: 200-00-00", "- Контактное лицо: Иванов"}));
    EXPECT_EQ(printed.texts.footerRight, dm.deploy().printFooter);
    // The print uses the order grid's own model, with one printed column for each model column.
    // Three lines fit on one page.
    EXPECT_EQ(printed.model, control<OrderGrid>(*window, "DBGridEhOrder1")->view()->model());
    EXPECT_EQ(printed.model->rowCount(), 3);
    EXPECT_EQ(printed.columns.size(), std::size_t(printed.model->columnCount()));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].rowCount, 3);
    EXPECT_TRUE(output::test::isPdfWithPages(torvix::test::readBytes(out.filePath("print.pdf")), 1));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowOutputTest, ThePricePrintListsTheColumnFiltersInColumnOrder) {
    catalog::CatalogueGrid* grid = showPrice(TFormMain::GeneralPrice);
    const catalog::CatalogueModel& model = *grid->catalogueModel();
    const QString name = text(model, 0, "NAMEPRODUCT").section(QLatin1Char(' '), 0, 0);
    const QString article = text(model, 0, "GOSTPRODUCT").left(3);
    filterBy(grid, "NAMEPRODUCT", name);
    filterBy(grid, "GOSTPRODUCT", article);
    ASSERT_GT(model.rowCount(), 0);

    windowAction(*window, "ActionPrintPrice")->trigger();

    // The date and time in the title come from the catalogue file time set in SetUp.
    EXPECT_EQ(printed.texts.title, "Каталог ГК \"КВТ\" от 05.03.2009 09:07:02");
    EXPECT_EQ(printed.texts.textAbove,
              (QStringList{"- Артикул: " + article, "- Наименование товара: " + name}));
    EXPECT_EQ(printed.model, &model);
    int printedRows = 0;
    // Rows are summed over all pages and must equal the filtered rows, so nothing is lost or
    // repeated across page breaks.
    for (const output::PrintedPage& page : pages) printedRows += page.rowCount;
    EXPECT_EQ(printedRows, model.rowCount());
    EXPECT_TRUE(output::test::isPdfWithPages(torvix::test::readBytes(out.filePath("print.pdf")),
                                             static_cast<int>(pages.size())));
}

}  // namespace
}  // namespace torvix::main_window
