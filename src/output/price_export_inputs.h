#pragma once

#include <QString>

#include "output/price_export.h"

namespace torvix::core {
struct DeploySettings;
}

// What the price list export takes from the program: the supplier's lines
// of the deployment and the catalogue file's time.
namespace torvix::output {

SupplierLines supplierLinesOf(const core::DeploySettings& deploy);
// The file's modification time, to the minute.
FileTime modificationTimeOf(const QString& file);

}  // namespace torvix::output
