/*
 * Turns the options' local time into a time stamp and rejects one out of range with
 * std::invalid_argument. It then generates the catalogue once and writes the client home, the
 * supplier's side or both from that same catalogue and seed.
 */
#include "demo_data.h"

#include <stdexcept>

#include "client_home.h"
#include "core/time_stamp.h"
#include "demo_catalogue.h"
#include "supplier_side.h"

namespace torvix::demo {

void generateDemo(const DemoOptions& options) {
    const std::optional<std::int32_t> now = core::timeStampOf(options.now);
    if (!now) throw std::invalid_argument("the time lies outside the range of time stamps");
    const DemoCatalogue catalogue = generateCatalogue(options.seed, options.products, *now);
    if (!options.home.isEmpty()) writeClientHome(options.home, catalogue, options.seed);
    if (!options.supplier.isEmpty())
        writeSupplierSide(options.supplier, catalogue, options.seed, options.now);
}

}  // namespace torvix::demo
