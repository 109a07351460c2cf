/*
 * Runs the print preview dialog. It lays out a grid's pages for its own high-resolution QPrinter
 * in slices driven by a zero-interval timer, shows them through PrintPageView, and prints or
 * writes a PDF from the same grid printer. startLayout builds a fresh GridPages and has to run
 * again whenever the printer's page layout changes or the printer has been painted on. layOutMore
 * and showLaidOutPages then advance the layout and keep the page count, progress bar and
 * navigation buttons in step. The view's pageShown signal sets the page spin box and enables the
 * four navigation actions.
 */
#include "output/print_preview.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ports.h"
#include "output/print_page_view.h"

namespace torvix::output {
namespace {

// Rows laid out between two turns of the event loop: a few milliseconds.
constexpr int kRowsPerSlice = 400;
constexpr double kZoomStep = 1.25;

// The title without the characters that file names on Windows may not hold.
QString proposedPdfName(const QString& title) {
    // Static, so the pattern is compiled once for every call. For example, the title "Заказ 'A/B'"
    // gives "Заказ AB.pdf".
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|']"));
    const QString name = QString(title).remove(forbidden).simplified();
    // A title made only of removed characters or blanks gives print.pdf.
    return (name.isEmpty() ? QStringLiteral("print") : name) + QStringLiteral(".pdf");
}

// How far a print is, in a window over the preview whose button stops it;
// it shows only when the print takes a while.
class PrintProgressWindow {
public:
    PrintProgressWindow(QWidget* over, const QString& title) : window_(over) {
        window_.setObjectName(QStringLiteral("printProgress"));
        window_.setWindowTitle(title);
        // Window modal: the preview takes no input while the work runs.
        window_.setWindowModality(Qt::WindowModal);
        window_.setCancelButtonText(QStringLiteral("Остановить"));
        // Qt shows the window only once the work looks like taking longer than 500 ms.
        window_.setMinimumDuration(500);
        window_.setAutoReset(false);
        // Reaching the maximum leaves the window as it is. It goes away when this object is
        // destroyed.
        window_.setAutoClose(false);
    }

    PrintProgress progress() {
        // The callback captures this, so it must not be called after the window is gone. Its
        // result is the answer to whether the work goes on: false once stop has been pressed.
        return [this](int rowsDone, int rowCount) {
            // The maximum is set on every call because only the caller knows the row count.
            window_.setMaximum(rowCount);
            window_.setLabelText(QStringLiteral("Готово строк: %1 из %2").arg(rowsDone).arg(rowCount));
            window_.setValue(rowsDone);
            return !window_.wasCanceled();
        };
    }
    bool stopped() const { return window_.wasCanceled(); }

private:
    QProgressDialog window_;
};

}  // namespace

GridPrintPreview::GridPrintPreview(const GridPrinter& printer, SaveFileChooser chooseFile,
                                   core::Dialogs& dialogs, bool printerInstalled, QWidget* parent)
    : QDialog(parent),
      gridPrinter_(printer),
      chooseFile_(std::move(chooseFile)),
      dialogs_(dialogs),
      printerInstalled_(printerInstalled),
      view_(new PrintPageView(this)) {
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 1000);
    // Set before startLayout, so the first layout is already for this page layout.
    printer_.setPageLayout(gridPageLayout());
    view_->setObjectName(QStringLiteral("printPageView"));
    addToolBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // addToolBar parents its single toolbar to this dialog, so findChild returns it.
    layout->addWidget(findChild<QToolBar*>());
    layout->addWidget(view_, 1);

    // With a zero interval, layOutMore runs whenever the event loop is free. Input and painting
    // are handled between slices.
    layoutSlice_.setInterval(0);
    connect(&layoutSlice_, &QTimer::timeout, this, &GridPrintPreview::layOutMore);
    connect(view_, &PrintPageView::pageShown, this, [this](int page) {
        // Blocked so that setting the box does not call showPage again through valueChanged.
        pageNumber_->blockSignals(true);
        pageNumber_->setValue(page + 1);
        pageNumber_->blockSignals(false);
        // With no showable page, last is -1 and the forward buttons are disabled.
        const int last = showablePages() - 1;
        firstPage_->setEnabled(page > 0);
        previousPage_->setEnabled(page > 0);
        nextPage_->setEnabled(page < last);
        lastPage_->setEnabled(page < last);
    });
    startLayout();
}

GridPrintPreview::~GridPrintPreview() = default;

void GridPrintPreview::addToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    // slot may be a lambda or a member pointer. Both are connected to triggered with this dialog
    // as context, so they stop with it.
    const auto add = [&](const QString& name, const QString& text, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };

    firstPage_ =
        add(QStringLiteral("firstPage"), QStringLiteral("Первая страница"), [this] { view_->showPage(0); });
    firstPage_->setIcon(icon(QStyle::SP_MediaSkipBackward));
    previousPage_ = add(QStringLiteral("previousPage"), QStringLiteral("Предыдущая страница"),
                        [this] { view_->showPage(view_->page() - 1); });
    previousPage_->setIcon(icon(QStyle::SP_ArrowBack));
    previousPage_->setShortcut(QKeySequence::MoveToPreviousPage);
    pageNumber_ = new QSpinBox(bar);
    pageNumber_->setObjectName(QStringLiteral("pageNumber"));
    pageNumber_->setKeyboardTracking(false);  // the page typed is shown at Enter
    pageNumber_->setRange(1, 1);
    // The box is 1-based and the view 0-based. A number beyond the laid-out pages is ignored by
    // showPage.
    connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int number) { view_->showPage(number - 1); });
    bar->addWidget(pageNumber_);
    pageCount_ = new QLabel(bar);
    pageCount_->setObjectName(QStringLiteral("pageCount"));
    bar->addWidget(pageCount_);
    nextPage_ = add(QStringLiteral("nextPage"), QStringLiteral("Следующая страница"),
                    [this] { view_->showPage(std::min(view_->page() + 1, showablePages() - 1)); });
    nextPage_->setIcon(icon(QStyle::SP_ArrowForward));
    nextPage_->setShortcut(QKeySequence::MoveToNextPage);
    lastPage_ = add(QStringLiteral("lastPage"), QStringLiteral("Последняя страница"),
                    [this] { view_->showPage(showablePages() - 1); });
    lastPage_->setIcon(icon(QStyle::SP_MediaSkipForward));
    layoutProgress_ = new QProgressBar(bar);
    layoutProgress_->setObjectName(QStringLiteral("layoutProgress"));
    layoutProgress_->setFormat(QStringLiteral("Разметка страниц: %p%"));
    layoutProgress_->setMaximumWidth(220);
    bar->addWidget(layoutProgress_);
    stopLayout_ = add(QStringLiteral("stopLayout"), QStringLiteral("Остановить разметку"),
                      &GridPrintPreview::stopLayout);

    bar->addSeparator();
    add(QStringLiteral("fitWidth"), QStringLiteral("По ширине"), [this] { view_->fitWidth(); });
    add(QStringLiteral("wholePage"), QStringLiteral("Страница целиком"), [this] { view_->fitWholePage(); });
    add(QStringLiteral("zoomIn"), QStringLiteral("Увеличить"), [this] {
        view_->zoomBy(kZoomStep);
    })->setShortcut(QKeySequence::ZoomIn);
    add(QStringLiteral("zoomOut"), QStringLiteral("Уменьшить"), [this] {
        view_->zoomBy(1 / kZoomStep);
    })->setShortcut(QKeySequence::ZoomOut);

    bar->addSeparator();
    auto* orientation = new QActionGroup(this);
    QAction* portrait = add(QStringLiteral("portrait"), QStringLiteral("Книжная"),
                            [this] { setOrientation(QPageLayout::Portrait); });
    QAction* landscape = add(QStringLiteral("landscape"), QStringLiteral("Альбомная"),
                             [this] { setOrientation(QPageLayout::Landscape); });
    for (QAction* action : {portrait, landscape}) {
        action->setCheckable(true);
        orientation->addAction(action);
    }
    // The action group makes the two orientations exclusive.
    portrait->setChecked(true);

    bar->addSeparator();
    print_ = add(QStringLiteral("print"), QStringLiteral("Печать"), &GridPrintPreview::printOnPaper);
    print_->setShortcut(QKeySequence::Print);
    savePdf_ =
        add(QStringLiteral("savePdf"), QStringLiteral("Сохранить в PDF..."), &GridPrintPreview::saveAsPdf);
    savePdf_->setToolTip(QStringLiteral("Сохранить страницы в файл PDF"));
}

// The first page is laid out at once, so that it shows when the window
// opens; the other pages follow a slice of rows at a time.
void GridPrintPreview::startLayout() {
    layoutStopped_ = false;
    // Replaces the previous pages. setOrientation and printOnPaper detach the view with
    // setPages(nullptr) before they get here, so the view never points at destroyed pages.
    pages_ = std::make_unique<GridPages>(gridPrinter_.job(), printer_);
    // Slices of 50 rows until one page is complete or layOut returns false. This way the window
    // opens on a whole first page without waiting for the rest.
    while (pages_->completePages() == 0 && pages_->layOut(kRowsPerSlice / 8)) {
    }
    layoutProgress_->setRange(0, pages_->rowCount());
    view_->setPages(pages_.get());
    showLaidOutPages();
    // The timer is started only if rows remain. A grid that fits in the first slices needs no
    // timer.
    if (!pages_->laidOut()) layoutSlice_.start();
}

void GridPrintPreview::layOutMore() {
    // Each timer tick lays out 400 more rows.
    pages_->layOut(kRowsPerSlice);
    showLaidOutPages();
}

// The pages without the rows of the one a stopped layout left unfinished.
void GridPrintPreview::stopLayout() {
    layoutSlice_.stop();
    // Nothing restarts the timer but startLayout, so a stopped layout stays stopped until the
    // orientation changes or a print ends.
    layoutStopped_ = true;
    showLaidOutPages();
}

int GridPrintPreview::showablePages() const {
    // While layout runs, the last page may still take rows, so only complete pages count. For
    // example, 3 pages so far with 2 complete gives 2.
    return pages_->laidOut() ? static_cast<int>(pages_->pages().size()) : pages_->completePages();
}

void GridPrintPreview::showLaidOutPages() {
    const bool done = pages_->laidOut();
    const int pages = showablePages();
    // At least 1, because the spin box's range starts at 1.
    pageNumber_->setMaximum(std::max(pages, 1));
    QString count = QStringLiteral(" из %1 ").arg(pages);
    if (!done)
        count = layoutStopped_ ? QStringLiteral(" из %1 (разметка остановлена) ").arg(pages)
                               : QStringLiteral(" из %1… ").arg(pages);
    pageCount_->setText(count);
    layoutProgress_->setValue(pages_->laidOutRows());
    // Progress and the stop button show only while layout is still running.
    layoutProgress_->setVisible(!done && !layoutStopped_);
    stopLayout_->setVisible(!done && !layoutStopped_);
    // Set here too, because pageShown fires only when a page is painted, not when further pages
    // become complete.
    nextPage_->setEnabled(view_->page() < pages - 1);
    lastPage_->setEnabled(view_->page() < pages - 1);
    if (!done) return;
    // Stops the timer once the last row is laid out. laidOut is emitted from the last slice.
    layoutSlice_.stop();
    emit laidOut();
}

void GridPrintPreview::setOrientation(QPageLayout::Orientation orientation) {
    // Choosing the current orientation again keeps the pages already laid out.
    if (printer_.pageLayout().orientation() == orientation) return;
    layoutSlice_.stop();
    // The view lets go of the pages before startLayout destroys them.
    view_->setPages(nullptr);
    printer_.setPageOrientation(orientation);
    startLayout();
}

void GridPrintPreview::printOnPaper() {
    if (!printerInstalled_) {
        dialogs_.information(QStringLiteral("В системе не установлено ни одного принтера."));
        return;
    }
    QPrintDialog dialog(&printer_, this);
    // Without a page range, every page is printed.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return;
    layoutSlice_.stop();
    view_->setPages(nullptr);
    pages_.reset();  // the printer is being painted on; laid out anew for its settings after
    {
        PrintProgressWindow window(this, QStringLiteral("Печать"));
        const PrintProgress progress = window.progress();
        // On a stop the printer's job is aborted, and false tells the grid printer to end.
        gridPrinter_.print(printer_, [&](int done, int count) {
            if (progress(done, count)) return true;
            printer_.abort();
            return false;
        });
    }
    // Laid out anew for whatever settings the print dialog left on the printer.
    startLayout();
}

void GridPrintPreview::saveAsPdf() {
    const QString chosen = chooseFile_(QStringLiteral("Сохранить в PDF"), QStringLiteral("Файлы PDF (*.pdf)"),
                                       proposedPdfName(gridPrinter_.job().texts.title));
    if (chosen.isEmpty()) return;
    // The extension is compared in any case: "Price.PDF" stays as it is, while "price" becomes
    // "price.pdf".
    const QString file = chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                             ? chosen
                             : chosen + QStringLiteral(".pdf");
    // The check is on the name with the extension added, which the file chooser may not have asked
    // about.
    if (QFile::exists(file) &&
        !dialogs_.confirmYesNo(
            QStringLiteral("Файл с именем '%1' уже существует. Хотите заменить его ?").arg(file)))
        return;
    PrintProgressWindow window(this, QStringLiteral("Сохранение в PDF"));
    // An empty result from printToPdf counts as a file not written.
    const bool written = !printToPdf(gridPrinter_, file, printer_.pageLayout(), window.progress()).empty();
    // A stop by the person is not reported as an error.
    if (!written && !window.stopped())
        dialogs_.error(QStringLiteral("Не удается записать файл '%1'.").arg(file));
}

}  // namespace torvix::output
