#pragma once

#include <QString>
#include <cstdint>

#include "demo_catalogue.h"

namespace torvix::demo {

// The client's home as the program finds it after installation and some
// use: DATA/ with the catalogue, descriptions, shop window, managers and the
// empty working tables, FOTO/ with the photos downloaded so far, and the
// help text readme.txt.
void writeClientHome(const QString& home, const DemoCatalogue& catalogue, std::uint64_t seed);

}  // namespace torvix::demo
