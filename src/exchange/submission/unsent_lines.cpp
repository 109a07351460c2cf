#include "exchange/submission/unsent_lines.h"

#include <algorithm>

#include "core/customer_context.h"
#include "core/win1251_codec.h"
#include "orders/unfiltered_view.h"
#include "storage/store_table.h"

namespace torvix::exchange {
namespace {

QString textOf(const storage::TStoreTable& table, const char* field) {
    return core::win1251::toQString(table.fieldByName(field).asString()).trimmed();
}

}  // namespace

UnsentLines::UnsentLines(storage::TStoreTable& orders, const core::CustomerContext& customer, int vid)
    : orders_(orders), idPost_(customer.idPost), idPok_(customer.idPok), vid_(vid) {}

bool UnsentLines::isUnsent() const {
    const auto integer = [&](const char* field) { return orders_.fieldByName(field).asInteger(); };
    if (integer("ID_ORD") != 0 || integer("SOST") != 0 || integer("VID") != vid_) return false;
    return idPost_ == 0 || (integer("ID_POST") == idPost_ && integer("ID_POK") == idPok_);
}

std::vector<OrderDocumentLine> UnsentLines::read() const {
    const orders::UnfilteredView whole(orders_);
    std::vector<OrderDocumentLine> lines;
    for (int row = 0; row < orders_.recordCount(); ++row) {
        orders_.readRow(row, [&] {
            if (!isUnsent()) return;
            lines.push_back({textOf(orders_, "IDD"), textOf(orders_, "PRODUCTID"),
                             textOf(orders_, "AMOUNTORDER"), textOf(orders_, "TIP"), textOf(orders_, "CENA"),
                             textOf(orders_, "KOMENT")});
        });
    }
    return lines;
}

void UnsentLines::stamp(std::int64_t orderId, std::int64_t sentAt,
                        const std::vector<std::int64_t>& rejected) const {
    const orders::UnfilteredView whole(orders_);
    // Found first and written after, so that a sorted view moving rows
    // under the edits cannot skip one.
    std::vector<storage::Bookmark> accepted;
    for (int row = 1; row <= orders_.recordCount(); ++row) {
        orders_.setRecNo(row);
        const std::int64_t idd = orders_.fieldByName("IDD").asInteger();
        if (isUnsent() && std::find(rejected.begin(), rejected.end(), idd) == rejected.end())
            accepted.push_back(orders_.bookmark());
    }
    for (storage::Bookmark line : accepted) {
        orders_.gotoBookmark(line);
        orders_.edit();
        orders_.fieldByName("ID_ORD").setInteger(orderId);
        orders_.fieldByName("SOST").setInteger(1);
        orders_.fieldByName("DATAOTPR").setInteger(sentAt);
        orders_.post();
    }
    orders_.Save();
}

}  // namespace torvix::exchange
