#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

// The supplier's current catalogue and the changes that bring a customer's
// copy up to it, both as change lines: UTF-8, nineteen tab-separated
// fields, the product number first (catalogue.txt and changes.txt).
namespace torvix::supplier {

class SupplierCatalogue {
public:
    // Throws std::runtime_error when a file cannot be read.
    static SupplierCatalogue load(const QString& catalogueFile, const QString& changesFile);

    bool knows(int productId) const { return current_.count(productId) != 0; }
    std::size_t size() const { return current_.size(); }
    const std::vector<std::string>& changes() const { return changes_; }
    // The line of one product: its change when it has one, else its current
    // line; empty when the supplier has never heard of it.
    std::string lineOf(int productId) const;

private:
    std::map<int, std::string> current_;
    std::vector<std::string> changes_;
    std::map<int, std::size_t> changeIndex_;
};

// The product number in the first field of a change line; 0 when it is none.
int productIdOf(const std::string& line);

}  // namespace torvix::supplier
