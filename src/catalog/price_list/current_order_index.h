#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <unordered_set>

// The products in the customer's current orders (general and OUTLET): order
// lines with ID_ORD 0 and SOST 0 of the customer. The price lists colour
// these rows, and ask for every row they draw, so the codes are gathered
// once and gathered again when the orders or the customer change — never a
// scan of the orders table per drawn row.
namespace torvix::catalog {

class CurrentOrderIndex {
public:
    // Reads the orders file; a missing file gives no codes. Throws the
    // engine's StoreError when the file cannot be read.
    void rebuild(const QString& ordersFile, const std::string& password, std::int64_t idPost,
                 std::int64_t idPok);
    void clear() { codes_.clear(); }

    bool contains(std::int64_t productId) const { return codes_.count(productId) != 0; }
    std::size_t size() const { return codes_.size(); }

private:
    std::unordered_set<std::int64_t> codes_;
};

}  // namespace torvix::catalog
