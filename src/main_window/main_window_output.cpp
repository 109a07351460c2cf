/*
 * Exports the shown catalogue to a spreadsheet file and previews prints of the active order and of
 * the shown catalogue. The file choice and the preview go through OutputChoices; these default to
 * the desktop's save dialog and print preview and can be replaced with setChoices. The export and
 * the price print first check that a catalogue is open. Each print turns a table view and its page
 * texts into a GridPrinter and hands it to the preview.
 */
#include "main_window/main_window_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinterInfo>
#include <optional>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"
#include "catalog/price_list/filter_header.h"
#include "core/data_module.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "main_window/order_grid.h"
#include "orders/order_file_save.h"
#include "output/grid_view_print.h"
#include "output/output_error.h"
#include "output/price_export_inputs.h"
#include "output/print_texts.h"
#include "widgets/busy_cursor.h"

namespace torvix::main_window {
namespace {

// The captions and expressions of the grid's filter row, in column order.
std::vector<output::ColumnFilter> columnFiltersOf(const catalog::CatalogueGrid& grid) {
    const catalog::CatalogueModel* model = grid.catalogueModel();
    const catalog::FilterHeader* header = grid.filterHeader();
    std::vector<output::ColumnFilter> filters;
    // Stops at the shorter of header sections and model columns; for example, 5 header sections
    // over 4 columns give 4 filters.
    for (int column = 0; column < header->count() && column < model->columnCount(); ++column)
        filters.push_back({model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                           header->expression(column)});
    return filters;
}

}  // namespace

OutputChoices desktopOutputChoices(QWidget* window, core::Dialogs& dialogs) {
    OutputChoices choices;
    choices.chooseSaveFile = [window](const QString& title, const QString& filter, const QString& proposed) {
        // The overwrite confirmation is switched off because the export asks its own question,
        // once the extension has been added.
        return QFileDialog::getSaveFileName(window, title, proposed, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    // dialogs is captured by reference, so it must outlive the choices. The save chooser is copied
    // in for the preview's own saving, and paper printing is offered only if the system lists a
    // printer when the preview opens.
    choices.preview = [window, &dialogs,
                       choose = choices.chooseSaveFile](const output::GridPrinter& printer) {
        output::GridPrintPreview preview(printer, choose, dialogs,
                                         !QPrinterInfo::availablePrinters().isEmpty(), window);
        preview.exec();
    };
    return choices;
}

MainWindowOutput::MainWindowOutput(TFormMain& window, MainWindowServices services)
    : window_(window), services_(services), choices_(desktopOutputChoices(&window, services.dialogs)) {}

bool MainWindowOutput::catalogueShown() {
    const storage::TStoreTable* catalogue = window_.currentCatalogue();
    // An active catalogue passes; otherwise the user is told no price list is chosen.
    if (catalogue && catalogue->active()) return true;
    services_.dialogs.information(QStringLiteral("Не выбран прайс !"));
    return false;
}

void MainWindowOutput::ActionExportPriceToExcelExecute() {
    if (!catalogueShown()) return;
    // The file time is read once and used for both the proposed name and the export.
    const output::FileTime catalogueTime = output::modificationTimeOf(window_.cataloguePath());
    const QString proposed =
        QDir(services_.dm.paths().dataDirectory)
            .filePath(QString::fromStdString(output::proposedPriceFileName(catalogueTime)));
    const QString chosen =
        choices_.chooseSaveFile(window_.exportHint(), QStringLiteral("Файлы MS Excel (*.xls)"), proposed);
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty()) return;
    // The name after withFilterExtension is the one checked for overwriting and the one written.
    const QString file = orders::withFilterExtension(chosen, orders::SaveAsFilter::Spreadsheet);
    if (QFileInfo::exists(file) && !services_.dialogs.confirmYesNo(orders::overwriteQuestion(file))) return;

    // Pending events are handled before the busy cursor and the export block the event loop.
    QCoreApplication::processEvents();
    std::optional<QString> failure;
    bool opened = false;
    {
        // The busy cursor's scope closes before any message, so the messages show with the normal
        // cursor.
        const widgets::BusyCursor busy;
        try {
            output::ExportPriceToExcel(QFile::encodeName(file).toStdString(), *window_.currentCatalogue(),
                                       output::supplierLinesOf(services_.dm.deploy()), catalogueTime);
            // The file is opened only after the export succeeds.
            opened = services_.shell.openDocument(file);
        } catch (const std::runtime_error& e) {
            // Any runtime_error from the export or from opening becomes the failure reason.
            failure = core::errorReason(e);
        }
    }
    // A failure shows an error; an export that succeeded but could not be opened shows only an
    // information.
    if (failure)
        services_.dialogs.error(
            QStringLiteral("Не удается экспортировать каталог в файл '%1'.\n%2").arg(file, *failure));
    else if (!opened)
        services_.dialogs.information(QStringLiteral("Не удается открыть файл '%1'.").arg(file));
}

void MainWindowOutput::ActionPrintOrderExecute() {
    // The order print's texts are the shown tab's caption, the settings and the deployment's print
    // footer.
    preview(*window_.activeOrderGrid()->view(),
            output::orderPrintTexts(window_.orderPageCaption(), services_.dm.settings(),
                                    services_.dm.deploy().printFooter));
}

void MainWindowOutput::ActionPrintPriceExecute() {
    if (!catalogueShown()) return;
    const catalog::CatalogueGrid& grid = *window_.currentGrid();
    // Each catalogue column's caption goes into the texts with its filter expression, together
    // with the catalogue file's modification time.
    preview(grid, output::cataloguePrintTexts(columnFiltersOf(grid),
                                              QFileInfo(window_.cataloguePath()).lastModified(),
                                              services_.dm.deploy().printFooter));
}

void MainWindowOutput::preview(const QTableView& grid, output::PrintTexts texts) {
    // The printer is built on the stack and lives only for the preview call.
    const output::GridPrinter printer(output::gridPrintJob(grid, std::move(texts)));
    choices_.preview(printer);
}

}  // namespace torvix::main_window
