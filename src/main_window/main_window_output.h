#pragma once

#include <functional>
#include <utility>

#include "main_window/form_main.h"
#include "output/print_preview.h"

class QTableView;

namespace torvix::main_window {

// What the export and print commands ask of the desktop: the name of a file
// to write (the overwrite question is the command's own) and the print
// preview of a grid. Tests put in their own.
struct OutputChoices {
    output::SaveFileChooser chooseSaveFile;
    std::function<void(const output::GridPrinter& printer)> preview;
};

// The save dialog and the print preview, over the window; the preview knows
// from the system's printer list whether it can print on paper.
OutputChoices desktopOutputChoices(QWidget* window, core::Dialogs& dialogs);

// The main window's export of the shown catalogue as a spreadsheet and its
// prints of the order and of the catalogue on screen.
class MainWindowOutput {
public:
    // The desktop's choices until others are set.
    MainWindowOutput(TFormMain& window, MainWindowServices services);

    void setChoices(OutputChoices choices) { choices_ = std::move(choices); }

    void ActionExportPriceToExcelExecute();
    void ActionPrintOrderExecute();
    void ActionPrintPriceExecute();

private:
    // False, with the message, when no price list was shown yet.
    bool catalogueShown();
    void preview(const QTableView& grid, output::PrintTexts texts);

    TFormMain& window_;
    MainWindowServices services_;
    OutputChoices choices_;
};

}  // namespace torvix::main_window
