// The merge half of the price renewal: the change file into product.d and
// Comments.d, then the customer's news of its XML tail.
#include "core/data_module.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "exchange/renewal/change_file.h"
#include "exchange/renewal/price_renewal.h"
#include "exchange/renewal/xml_tree.h"
#include "storage/store_error.h"
#include "storage/store_table.h"

namespace torvix::exchange {

std::optional<RenewalOutcome> PriceRenewal::RenewPriceOrder0() {
    const QString directory = dm_.paths().dataDirectory;
    ChangeFile changes;
    try {
        changes = readChangeFile(directory + QLatin1String(kChangeFile));
    } catch (const ChangeFileError& e) {
        dialogs_.message(QStringLiteral("Файл изменений прайса не прочитан, прайс не обновлен: ") +
                         core::errorReason(e));
        return std::nullopt;
    }
    log_.write(QStringLiteral("1:RenewPriceOrder"));
    if (display_.progressMaximum) display_.progressMaximum(changes.declaredLines);

    RenewalOutcome outcome;
    try {
        // The merge works on copies of the tables read from their files, so
        // that a failure on the way leaves the files and the windows' tables
        // as they were; each file is then written in one step.
        storage::TStoreTable catalogue;
        catalogue.setTableName((directory + QStringLiteral("product.d")).toStdString());
        catalogue.open();
        storage::TStoreTable comments;
        comments.setTableName((directory + QStringLiteral("Comments.d")).toStdString());
        comments.setPassword(dm_.deploy().commentsPassword.toStdString());
        comments.open();
        comments.saveOptions = storage::savSortOnIndex;  // Comments.d is kept sorted by PRODUCTID
        log_.write(QStringLiteral("2:RenewPriceOrder"));

        outcome.counts = mergeChangeLines(catalogue, comments, changes.lines, [this](int done) {
            if (display_.progressPosition) display_.progressPosition(done);
            if (display_.processEvents) display_.processEvents();
        });
        outcome.catalogueSaved = catalogue.changeCount() > 0 || comments.changeCount() > 0;
        catalogue.Save();
        comments.Save();
    } catch (const storage::StoreError& e) {
        dialogs_.message(QStringLiteral("Прайс не обновлен: ") + core::errorReason(e));
        return std::nullopt;
    }
    log_.write(QStringLiteral("3:RenewPriceOrder TvrId=") + QString::number(changes.lastProductId));

    const core::ClientSettings& settings = dm_.settings();
    settings.setValue(QStringLiteral("PriceKlientId"), QString::number(settings.klientId()));
    settings.setValue(QStringLiteral("PriceKlientName"), dm_.customer().name.trimmed());
    storeNews(changes.tail, outcome);
    return outcome;
}

void PriceRenewal::storeNews(const QByteArray& tail, RenewalOutcome& outcome) {
    TXMLTree tree;
    tree.Load(tail);
    const core::ClientSettings& settings = dm_.settings();
    outcome.news.tickerLines = storeGreetings(tree, settings);
    try {
        storeCatalogueDate(tree, dm_);
    } catch (const storage::StoreError& e) {
        dialogs_.message(QStringLiteral("Дата прайса не сохранена: ") + core::errorReason(e));
    }
    storeStaffNames(tree, settings, outcome.news);
    try {
        storeManagers(tree, dm_);
    } catch (const storage::StoreError& e) {
        dialogs_.message(QStringLiteral("Список менеджеров не сохранен: ") + core::errorReason(e));
    }
}

}  // namespace torvix::exchange
