// Opens arbitrary bytes as a table the way `torvix-table dump` does (through
// TStoreTable, trying the fixed fuzz password) and writes the text export of
// whatever opens, with TAB and with a quoting separator.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_password.h"
#include "storage/store_error.h"
#include "storage/store_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvix::storage;
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    TStoreTable table;
    table.setLoadMode(lmStream);
    table.setLoadStream(&stream);
    table.setPassword(torvix::fuzz::kFuzzPassword);
    // Damaged images are read as far as they are sound, so more of them reach the export.
    table.partialOpen = true;
    try {
        table.open();
    } catch (const StoreError&) {
        return 0;
    }
    const std::string tab = table.exportText('\t');
    const std::string quoted = table.exportText(';');
    // Every line, the header included, ends with CR LF.
    const auto lines = static_cast<std::size_t>(table.recordCount()) + 1;
    if (tab.size() < 2 * lines || quoted.size() < 2 * lines) __builtin_trap();
    return 0;
}
