/*
 * Loads the catalogue and change files as lines keyed by the product number in their first field.
 * It then answers which products exist and which line to send for one of them. Current lines go
 * into a map, while change lines stay in a vector in file order with an index by product.
 */
#include "supplier_catalogue.h"

#include <charconv>
#include <stdexcept>

#include "storage/file_io.h"

namespace torvix::supplier {
namespace {

std::vector<std::string> linesOf(const QString& file) {
    const std::optional<std::string> read = storage::files::readAll(file.toStdString());
    if (!read) throw std::runtime_error("cannot read " + file.toStdString());
    const std::string& text = *read;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Splits on '\n', drops one trailing '\r' and skips empty lines: "a\r\n\r\nb" gives "a"
        // and "b".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

int productIdOf(const std::string& line) {
    const std::size_t tab = line.find('\t');
    const std::string_view field(line.data(), tab == std::string::npos ? line.size() : tab);
    int id = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), id);
    // The whole first field must parse: "12\tx" gives 12, while "12a", an empty field or a value
    // out of int range gives 0.
    if (error != std::errc() || end != field.data() + field.size()) return 0;
    return id;
}

SupplierCatalogue SupplierCatalogue::load(const QString& catalogueFile, const QString& changesFile) {
    SupplierCatalogue catalogue;
    for (std::string& line : linesOf(catalogueFile)) {
        const int id = productIdOf(line);
        // A later line for the same product replaces an earlier one.
        if (id != 0) catalogue.current_[id] = std::move(line);
    }
    for (std::string& line : linesOf(changesFile)) {
        const int id = productIdOf(line);
        if (id == 0) continue;
        // Every change line is kept, but the index points at the last one for a product, and
        // lineOf prefers that line over the current one.
        catalogue.changeIndex_[id] = catalogue.changes_.size();
        catalogue.changes_.push_back(std::move(line));
    }
    return catalogue;
}

std::string SupplierCatalogue::lineOf(int productId) const {
    if (const auto change = changeIndex_.find(productId); change != changeIndex_.end())
        return changes_[change->second];
    if (const auto line = current_.find(productId); line != current_.end()) return line->second;
    return {};
}

}  // namespace torvix::supplier
