#include "output/print_preview.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>

#include "core/ports.h"
#include "output/busy_cursor.h"

namespace torvix::output {
namespace {

// The title without the characters that file names on Windows may not hold.
QString proposedPdfName(const QString& title) {
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|']"));
    const QString name = QString(title).remove(forbidden).simplified();
    return (name.isEmpty() ? QStringLiteral("print") : name) + QStringLiteral(".pdf");
}

}  // namespace

GridPrintPreview::GridPrintPreview(const GridPrinter& printer, SaveFileChooser chooseFile,
                                   core::Dialogs& dialogs, bool printerInstalled, QWidget* parent)
    : QPrintPreviewDialog(parent), printer_(printer), chooseFile_(std::move(chooseFile)), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
    this->printer()->setPageLayout(gridPageLayout());
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { printer_.print(*target); });

    print_ = toolBarPrintAction();
    if (print_ && !printerInstalled) {
        // Qt's own answer would be a PDF export under its own name; the PDF has a button of its own.
        print_->disconnect(this);
        connect(print_, &QAction::triggered, this, [this] {
            dialogs_.information(QStringLiteral("В системе не установлено ни одного принтера."));
        });
    }

    savePdf_ = new QAction(QStringLiteral("Сохранить в PDF..."), this);
    savePdf_->setToolTip(QStringLiteral("Сохранить страницы в файл PDF"));
    connect(savePdf_, &QAction::triggered, this, &GridPrintPreview::saveAsPdf);
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addAction(savePdf_);
    }
}

// Qt's preview gives its print button no name of its own: its caption, in
// the language Qt speaks, finds it.
QAction* GridPrintPreview::toolBarPrintAction() const {
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    if (const auto* toolBar = findChild<QToolBar*>())
        for (QAction* action : toolBar->actions())
            if (action->text() == caption) return action;
    return nullptr;
}

void GridPrintPreview::saveAsPdf() {
    const QString chosen = chooseFile_(QStringLiteral("Сохранить в PDF"), QStringLiteral("Файлы PDF (*.pdf)"),
                                       proposedPdfName(printer_.job().texts.title));
    if (chosen.isEmpty()) return;
    const QString file = chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                             ? chosen
                             : chosen + QStringLiteral(".pdf");
    if (QFile::exists(file) &&
        !dialogs_.confirmYesNo(
            QStringLiteral("Файл с именем '%1' уже существует. Хотите заменить его ?").arg(file)))
        return;
    bool written;
    {
        const BusyCursor busy;
        written = !printToPdf(printer_, file, printer()->pageLayout()).empty();
    }
    if (!written) dialogs_.error(QStringLiteral("Не удается записать файл '%1'.").arg(file));
}

}  // namespace torvix::output
