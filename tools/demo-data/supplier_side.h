#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

#include "demo_catalogue.h"

namespace torvix::demo {

// The supplier's side that the stand-in server serves:
//   supplier.json           the supplier, accounts with settlements, managers
//   catalogue.txt           the current catalogue as change lines
//   changes.txt             the change lines from the client's catalogue to the current one
//   img/                    product.zip, Comments.zip, Actions.d, Akcii.txt, Torvix.exe,
//                           TorvixSetup.exe and TorvixSetup.exe.sig
//   setup-signing-key.pub   the setup's public key in hexadecimal
//   FOTO/f<code>.jpg        the product photos
//   catalog/index.html      the web shop's page
void writeSupplierSide(const QString& root, const DemoCatalogue& catalogue, std::uint64_t seed,
                       const QDateTime& now);

}  // namespace torvix::demo
