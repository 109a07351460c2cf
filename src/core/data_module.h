#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <set>

#include "core/client_settings.h"
#include "core/customer_context.h"
#include "core/deploy_settings.h"
#include "core/program_home.h"
#include "storage/store_database.h"
#include "storage/store_query.h"
#include "storage/store_table.h"

namespace torvix::core {

class Clock;

// The one owner of every table and query of the program and of the paths
// that lead to them. Tables are opened by the code that uses them; the data
// module only defines them: files, passwords, filters, captions, computed
// fields and query texts.
class TdmVelmar {
public:
    // Resolves the paths, creates velmar.ini when it is missing and fills the
    // catalogue list; without "product.d" in the data directory the program
    // is to end (terminationRequested), silently.
    TdmVelmar(const ProgramPaths& paths, const Clock& clock);
    ~TdmVelmar();
    TdmVelmar(const TdmVelmar&) = delete;
    TdmVelmar& operator=(const TdmVelmar&) = delete;

    bool terminationRequested() const { return terminationRequested_; }
    const ProgramPaths& paths() const { return paths_; }
    const ClientSettings& settings() const { return settings_; }
    const DeploySettings& deploy() const { return deploy_; }
    // "product.d=Рабочий каталог" when the catalogue exists, sorted.
    const QStringList& catalogueList() const { return catalogueList_; }
    QString currentCataloguePath() const { return paths_.dataDirectory + QStringLiteral("product.d"); }
    std::int64_t startStamp() const { return startStamp_; }

    // The price type of the settings window ("Оптовая цена", "Специальная
    // цена", "Крупный опт"), which the catalogue's CENA follows.
    int saleType() const { return saleType_; }
    void setSaleType(int saleType) { saleType_ = saleType; }

    CustomerContext& customer() { return customer_; }
    const CustomerContext& customer() const { return customer_; }
    // "NameFirm;Phone;Contacter;Address;" from velmar.ini.
    QString clientDetails() const;
    // Order lines (IDD) marked in the orders archive.
    std::set<std::int64_t>& selectedLines() { return selectedLines_; }

    storage::TStoreDatabase database;
    storage::TStoreTable vtREFPRODUCT;  // the general catalogue, "OUTLET=0"
    storage::TStoreTable vtOutlet;      // the OUTLET catalogue, "OUTLET=1"
    storage::TStoreTable vtOrders;
    storage::TStoreTable vtComments;
    storage::TStoreTable vtSettings;
    storage::TStoreTable vtManagers;
    storage::TStoreTable vtSettlements;
    storage::TStoreTable vtBrands;
    storage::TStoreTable vtActions;
    storage::TStoreTable vtOrderProperties;
    storage::TStoreQuery qvORDER;       // the current order, table parameters as full paths
    storage::TStoreQuery qvOrdersList;  // the orders archive
    storage::TStoreQuery qvORDERS;      // the lines of one archived order
    storage::TStoreQuery vqPrice;       // the catalogue digest of the shop window

private:
    void defineCatalogue(storage::TStoreTable& table, const char* filter);
    void defineOrders();
    void defineOtherTables();
    void defineQueries();

    ProgramPaths paths_;
    ClientSettings settings_;
    DeploySettings deploy_;
    QStringList catalogueList_;
    bool terminationRequested_ = false;
    std::int64_t startStamp_ = 0;
    int saleType_;
    CustomerContext customer_;
    std::set<std::int64_t> selectedLines_;
};

}  // namespace torvix::core
