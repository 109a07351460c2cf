#pragma once

#include <QPrintPreviewDialog>
#include <functional>

#include "output/grid_printer.h"

namespace torvix::core {
class Dialogs;
}

namespace torvix::output {

// Asks for the name of a file to write: the dialog's title, its file type
// filter and the proposed name; empty when the person cancels.
using SaveFileChooser =
    std::function<QString(const QString& title, const QString& filter, const QString& proposed)>;

// The print preview of a grid: its pages as they will print, the printer
// dialog reachable from its toolbar, and a button of its own that saves the
// pages as a PDF file. Without a printer in the system the pages are still
// shown and saved; only printing on paper says that there is none.
class GridPrintPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    GridPrintPreview(const GridPrinter& printer, SaveFileChooser chooseFile, core::Dialogs& dialogs,
                     bool printerInstalled, QWidget* parent = nullptr);

    QAction* savePdfAction() const { return savePdf_; }
    // The toolbar's button that prints on paper.
    QAction* printAction() const { return print_; }

private:
    void saveAsPdf();
    QAction* toolBarPrintAction() const;

    const GridPrinter& printer_;
    SaveFileChooser chooseFile_;
    core::Dialogs& dialogs_;
    QAction* savePdf_ = nullptr;
    QAction* print_ = nullptr;
};

}  // namespace torvix::output
