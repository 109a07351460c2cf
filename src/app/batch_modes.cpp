/*
 * Runs the command-line conversion jobs. isBatchStart decides from the first argument whether a
 * job is asked for, and runBatchMode sends it to one helper per switch. Each helper catches its
 * own exceptions, reports the failing argument through the Dialogs port and returns whether it
 * finished. The catalogue jobs first set the data module's customer type to the base-price type.
 * Output names come from input names by swapping the suffix with withExtension. Table text goes
 * through table_files, and raw table bytes through storage::files.
 */
#include "app/batch_modes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/data_module.h"
#include "core/order_file_text.h"
#include "core/ports.h"
#include "core/table_files.h"
#include "output/output_error.h"
#include "output/price_export_inputs.h"
#include "storage/file_io.h"
#include "storage/store_error.h"
#include "storage/value_text.h"

namespace torvix::app {
namespace {

using core::TdmVelmar;
namespace table_files = core::table_files;

// The customer type whose catalogue price is the base price.
constexpr int kBasePriceCustomer = 2;

// Cuts only the last suffix of the file name and appends the extension, or just appends when there
// is none: "orders/a.db" with ".txt" gives "orders/a.txt", "orders/a" gives "orders/a.txt", and
// "a.tar.gz" gives "a.tar.txt". A dot in a directory name is not a suffix, because QFileInfo looks
// at the file name only.
QString withExtension(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    return base + extension;
}

// Every failed step shows this same text naming the argument; the exception's own text is not
// shown.
void reportFailure(core::Dialogs& dialogs, const QString& argument) {
    dialogs.message(QStringLiteral("Ошибка конвертации или файл '%1' не найден.").arg(argument));
}

// An argument of "0", with blanks around it allowed, skips its step in -txt.
bool skipped(const QString& argument) {
    return argument.trimmed() == QLatin1String("0");
}

// "-d": every order table named becomes a text file beside it.
bool exportOrderTables(const QStringList& files, core::Dialogs& dialogs) {
    // One failing table does not stop the others; each failure is reported on its own and the
    // result is false if any failed.
    bool allDone = true;
    for (const QString& file : files) {
        // The text file goes beside the table with the same base name, so an existing .txt of that
        // name is the target.
        const QString text = withExtension(file, QStringLiteral(".txt"));
        try {
            table_files::exportTextDated(file, text, '\t');
        } catch (const std::exception&) {
            reportFailure(dialogs, file);
            allDone = false;
        }
    }
    return allDone;
}

void importPrice(const QString& priceText, TdmVelmar& dm) {
    const QString catalogue = dm.currentCataloguePath();
    table_files::importTextDated(catalogue, priceText);
    // The new table is read once, for its compressed copy and its copy beside the text.
    const auto table = storage::files::readAll(catalogue.toStdString());
    // readAll gives an empty optional when the file cannot be read; turning that into a StoreError
    // lets the caller's single catch report it.
    if (!table) throw storage::StoreError("Error opening file " + catalogue.toStdString());
    const QString zip = dm.paths().dataDirectory + QStringLiteral("product.zip");
    // The old archive is removed first, so a failed write leaves no earlier product.zip beside the
    // new catalogue.
    QFile::remove(zip);
    storage::files::writeAtomically(zip.toStdString(), table_files::compressed(*table));
    storage::files::writeAtomically(withExtension(priceText, QStringLiteral(".d")).toStdString(), *table);
}

// Imports the comments text into Comments.d with the deployment's comments password, then
// compresses that table to Comments.zip, removing the old archive first.
void importComments(const QString& commentsText, TdmVelmar& dm) {
    const QString comments = dm.paths().dataDirectory + QStringLiteral("Comments.d");
    const QString password = dm.deploy().commentsPassword;
    // The table is created only when missing, with an integer PRODUCTID field and a COMMENT string
    // of size 700. An existing table keeps its structure and takes the import.
    if (!QFileInfo::exists(comments)) {
        storage::TStoreTable table;
        table.setTableName(comments.toStdString());
        table.fieldDefs = {{"PRODUCTID", storage::DataType::Integer, 0, true},
                           {"COMMENT", storage::DataType::String, 700, true}};
        table.CreateTable();
    }
    table_files::importText(comments, commentsText, password);
    const QString zip = dm.paths().dataDirectory + QStringLiteral("Comments.zip");
    QFile::remove(zip);
    table_files::compressFile(comments, zip);
}

// The ticker file is named relative to the program directory. Its text, with blanks trimmed,
// becomes the catalogue table's notes, and the table is saved. A missing file raises StoreError.
void storeTicker(const QString& tickerFile, TdmVelmar& dm) {
    const auto bytes = storage::files::readAll((dm.paths().programDirectory + tickerFile).toStdString());
    if (!bytes) throw storage::StoreError("Error opening file " + tickerFile.toStdString());
    // An empty ticker file leaves the notes as they are, and the catalogue is never opened.
    if (bytes->empty()) return;
    storage::TStoreTable catalogue;
    catalogue.setTableName(dm.currentCataloguePath().toStdString());
    catalogue.open();
    catalogue.setNotes(std::string(storage::trimBlanks(*bytes)));
    catalogue.Save();
}

// "-txt": the catalogue, its comments and its ticker text from text files;
// "0" skips a step.
bool prepareCatalogue(const QStringList& arguments, TdmVelmar& dm, core::Dialogs& dialogs) {
    // Set before any step, in the same way as exportPriceList does.
    dm.customer().type = kBasePriceCustomer;
    try {
        // The steps run in order and the first exception stops the rest, so a failed price import
        // leaves comments and ticker untouched. arguments[0] exists because isBatchStart needs a
        // file after -txt; missing later arguments just skip their steps.
        if (!skipped(arguments[0])) importPrice(arguments[0], dm);
        if (arguments.size() > 1 && !skipped(arguments[1])) importComments(arguments[1], dm);
        if (arguments.size() > 2 && !skipped(arguments[2])) storeTicker(arguments[2], dm);
    } catch (const std::exception&) {
        // The message names the first argument even when the comments or ticker step failed.
        reportFailure(dialogs, arguments[0]);
        return false;
    }
    return true;
}

// "-pxls": the general catalogue as "PriceKVT.xls" in the data directory.
bool exportPriceList(TdmVelmar& dm, core::Dialogs& dialogs) {
    // The spreadsheet is built from vtREFPRODUCT opened here, with the deployment's supplier lines
    // and the catalogue file's modification time.
    dm.customer().type = kBasePriceCustomer;
    const QString target = dm.paths().dataDirectory + QStringLiteral("PriceKVT.xls");
    try {
        dm.vtREFPRODUCT.open();
        output::ExportPriceToExcel(target.toStdString(), dm.vtREFPRODUCT,
                                   output::supplierLinesOf(dm.deploy()),
                                   output::modificationTimeOf(dm.currentCataloguePath()));
        dm.vtREFPRODUCT.close();
    } catch (const std::exception&) {
        // Closed on the failure path too, so a failed export does not leave the table open.
        dm.vtREFPRODUCT.close();
        reportFailure(dialogs, target);
        return false;
    }
    return true;
}

// "-k": an order file next to the text file. A refused line is named with
// its own message, which says what is wrong where.
bool importOrder(const QString& text, core::Dialogs& dialogs) {
    // The order file takes the text's base name with .kvt, so an existing file of that name is the
    // target.
    const QString order = withExtension(text, QStringLiteral(".kvt"));
    try {
        // A missing input becomes the generic failure message and never reaches the converter.
        if (!QFileInfo::exists(text)) throw storage::StoreError("Error opening file " + text.toStdString());
        table_files::makeOrderFileFromText(text, order);
    } catch (const core::order_file_text::RefusedLine& refused) {
        dialogs.message(refused.message());
        return false;
    } catch (const std::exception&) {
        reportFailure(dialogs, text);
        return false;
    }
    return true;
}

}  // namespace

// "-pxls" alone is a batch start. "-d", "-txt" and "-k" count only with at least one more
// argument, so "torvix -k" alone opens the windows. Any other first argument, or none, means the
// interactive start.
bool isBatchStart(const QStringList& arguments) {
    if (arguments.isEmpty()) return false;
    const QString& mode = arguments.front();
    if (mode == QLatin1String("-pxls")) return true;
    // "-d", "-txt" and "-k" need their files; without them the start is interactive.
    const bool needsFiles =
        mode == QLatin1String("-d") || mode == QLatin1String("-txt") || mode == QLatin1String("-k");
    return needsFiles && arguments.size() > 1;
}

BatchOutcome runBatchMode(const QStringList& arguments, TdmVelmar& dm, core::Dialogs& dialogs) {
    // Checked again here so runBatchMode can be called on its own. After this check, rest holds at
    // least one element for -d, -txt and -k.
    if (!isBatchStart(arguments)) return BatchOutcome::Interactive;
    const QString& mode = arguments.front();
    const QStringList rest = arguments.mid(1);
    bool done;
    if (mode == QLatin1String("-pxls")) {
        done = exportPriceList(dm, dialogs);
    } else if (mode == QLatin1String("-d")) {
        done = exportOrderTables(rest, dialogs);
    } else if (mode == QLatin1String("-txt")) {
        done = prepareCatalogue(rest, dm, dialogs);
    } else {
        done = importOrder(rest.front(), dialogs);
    }
    // Failed means a helper reported at least one failure; the reason was already shown.
    return done ? BatchOutcome::Succeeded : BatchOutcome::Failed;
}

}  // namespace torvix::app
