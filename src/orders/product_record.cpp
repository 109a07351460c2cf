/*
 * Reads one catalogue product into a ProductRecord through a parameterised query. The table name
 * and code are set on each call, and the query is opened and closed within each read.
 */
#include "orders/product_record.h"

#include "core/win1251_codec.h"

namespace torvix::orders {

ProductInfoQuery::ProductInfoQuery() {
    qvProductInfo.name = "qvProductInfo";
    qvProductInfo.setSQL(
        "select p.PRODUCTID, p.NAMEPRODUCT, p.BAMOUNTPRODUCT, p.PRICEPRODUCT, p.MPRICEPRODUCT, "
        "p.LPRICEPRODUCT, p.CANSPLITPRODUCT, p.VEIGHT\r\n"
        "from :RefProductTableName p\r\n"
        "where PRODUCTID = :PRODUCTID");
}

std::optional<ProductRecord> ProductInfoQuery::read(const QString& catalogueFile, std::int64_t productId) {
    // Closing first lets the parameters change even when an earlier read threw while the query was
    // open.
    qvProductInfo.close();
    qvProductInfo.paramByName("RefProductTableName").setString(catalogueFile.toStdString());
    qvProductInfo.paramByName("PRODUCTID").setInteger(productId);
    qvProductInfo.open();
    std::optional<ProductRecord> product;
    // An empty result leaves the optional empty, which tells the caller the product is missing.
    if (!qvProductInfo.isEmpty()) {
        const auto number = [this](const char* field) { return qvProductInfo.fieldByName(field).asFloat(); };
        product = ProductRecord{
            core::win1251::toQString(qvProductInfo.fieldByName("NAMEPRODUCT").asString()),
            static_cast<int>(qvProductInfo.fieldByName("BAMOUNTPRODUCT").asInteger()),
            qvProductInfo.fieldByName("CANSPLITPRODUCT").asInteger() == 1,
            core::Prices{number("PRICEPRODUCT"), number("MPRICEPRODUCT"), number("LPRICEPRODUCT")},
            number("VEIGHT"),
        };
    }
    // Only the values are kept while the dialog is open.
    qvProductInfo.close();
    return product;
}

}  // namespace torvix::orders
