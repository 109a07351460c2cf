#include "stored_order.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace torvix::test {

StoredOrder readStoredOrder(const QString& file) {
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_file(file.toStdString().c_str())) << file.toStdString();
    const pugi::xml_node order = xml.child("order");
    const pugi::xml_node customer = order.child("customer");
    const auto text = [](const char* value) { return QString::fromUtf8(value); };
    StoredOrder stored{text(order.attribute("kind").value()),
                       text(customer.attribute("idPost").value()),
                       text(customer.attribute("idPok").value()),
                       text(customer.attribute("representative").value()),
                       text(order.child_value("customerText")),
                       text(order.child_value("comment")),
                       text(order.child("rejected").attribute("lines").value()),
                       {}};
    for (const pugi::xml_node& line : order.children("line"))
        stored.lines.push_back({line.attribute("number").as_int(), line.attribute("product").as_int(),
                                text(line.attribute("quantity").value()),
                                text(line.attribute("price").value()), text(line.child_value())});
    return stored;
}

}  // namespace torvix::test
