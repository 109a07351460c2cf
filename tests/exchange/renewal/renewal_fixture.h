#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "exchange/renewal/price_renewal.h"
#include "exchange_home.h"
#include "renewal_home.h"

// A program home with a catalogue (101, 104), their comments, the customer's
// row of Settings.d and an old row of Mngr.d; the supplier's changes change
// 101, add 105 and withdraw 104.
namespace torvix::exchange::test {

class RenewalFixture : public ExchangeFixture {
protected:
    RenewalFixture();

    QString dataFile(const char* name) const { return paths.dataDirectory + QLatin1String(name); }
    static QStringList product(std::int64_t id, const char* price);
    void writeChanges(const QList<QStringList>& lines) const;

    // The data module anew, its deployment naming this order server (and web
    // server), the demo customer chosen, and a renewal over it.
    void useOrderServer(int port);
    void startStandIn(supplier::ServerOptions options = {});

    QString setting(const char* key) const { return dm->settings().value(QLatin1String(key)); }
    QString logText() const;

    std::unique_ptr<PriceRenewal> renewal;
};

}  // namespace torvix::exchange::test
