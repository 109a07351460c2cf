#pragma once

#include <QDialog>
#include <QPrinter>
#include <QTimer>
#include <functional>
#include <memory>

#include "output/grid_pages.h"
#include "output/grid_printer.h"

class QLabel;
class QProgressBar;
class QSpinBox;

namespace torvix::core {
class Dialogs;
}

namespace torvix::output {

class PrintPageView;

// Asks for the name of a file to write: the dialog's title, its file type
// filter and the proposed name; empty when the person cancels.
using SaveFileChooser =
    std::function<QString(const QString& title, const QString& filter, const QString& proposed)>;

// The print preview of a grid: its pages as they will print, one at a time,
// with the printer dialog behind its print button and a button that saves
// the pages as a PDF file. It opens on its first page at once and lays out
// the others behind it, however long the grid, showing how far it is (the
// person may stop it there); printing and saving show how far they are and
// can be stopped. Without a printer in the system the
// pages are still shown and saved; only printing on paper says that there
// is none.
class GridPrintPreview : public QDialog {
    Q_OBJECT
public:
    GridPrintPreview(const GridPrinter& printer, SaveFileChooser chooseFile, core::Dialogs& dialogs,
                     bool printerInstalled, QWidget* parent = nullptr);
    ~GridPrintPreview() override;

    QAction* savePdfAction() const { return savePdf_; }
    // The tool bar's button that prints on paper.
    QAction* printAction() const { return print_; }
    // The pages as laid out so far.
    const GridPages& pages() const { return *pages_; }

signals:
    // Every page is laid out.
    void laidOut();

private:
    void addToolBar();
    void startLayout();
    void layOutMore();
    void stopLayout();
    void showLaidOutPages();
    // The pages that can be shown: every page once all are laid out, else
    // those that take no more rows.
    int showablePages() const;
    void setOrientation(QPageLayout::Orientation orientation);
    void printOnPaper();
    void saveAsPdf();

    const GridPrinter& gridPrinter_;
    SaveFileChooser chooseFile_;
    core::Dialogs& dialogs_;
    const bool printerInstalled_;
    // The pages are laid out for it, as they will print.
    QPrinter printer_{QPrinter::HighResolution};
    std::unique_ptr<GridPages> pages_;
    QTimer layoutSlice_;
    PrintPageView* view_ = nullptr;
    QSpinBox* pageNumber_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QProgressBar* layoutProgress_ = nullptr;
    QAction* stopLayout_ = nullptr;
    bool layoutStopped_ = false;
    QAction* firstPage_ = nullptr;
    QAction* previousPage_ = nullptr;
    QAction* nextPage_ = nullptr;
    QAction* lastPage_ = nullptr;
    QAction* print_ = nullptr;
    QAction* savePdf_ = nullptr;
};

}  // namespace torvix::output
