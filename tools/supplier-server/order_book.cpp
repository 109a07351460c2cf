/*
 * Reads an order document's lines and files received orders as numbered XML files in a directory.
 * parseOrderDocument turns the ORDERSTR rows under document/STRORDER into OrderLine values.
 * OrderBook creates its directory and finds the highest order number already there. store then
 * writes each order under the next number, leaving out rejected lines but listing their numbers,
 * and holds the mutex so that concurrent stores get distinct numbers.
 */
#include "order_book.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "storage/file_io.h"

namespace torvix::supplier {
namespace {

// A missing attribute reads as empty text.
QString attribute(const pugi::xml_node& node, const char* name) {
    return QString::fromStdString(node.attribute(name).value()).trimmed();
}

void setAttribute(pugi::xml_node node, const char* name, const QString& value) {
    node.append_attribute(name) = value.toStdString().c_str();
}

// All text and CDATA sections of an element: a comment that holds "]]>"
// arrives split across several sections.
QString content(const pugi::xml_node& node) {
    std::string text;
    for (const pugi::xml_node& part : node.children())
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) text += part.value();
    return QString::fromStdString(text);
}

bool contains(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

}  // namespace

std::optional<std::vector<OrderLine>> parseOrderDocument(const QString& document) {
    pugi::xml_document xml;
    // toStdString gives UTF-8, which matches the encoding passed to pugixml.
    const std::string bytes = document.toStdString();
    // Only unparsable XML gives nothing. A parsed document without document/STRORDER gives an
    // empty list.
    if (!xml.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;
    std::vector<OrderLine> lines;
    for (const pugi::xml_node& row : xml.child("document").child("STRORDER").children("ORDERSTR")) {
        OrderLine line;
        // Numbers that do not parse become 0. Quantity, type and price are kept as text.
        line.number = attribute(row, "IDD").toInt();
        line.productId = attribute(row, "PID").toInt();
        line.quantity = attribute(row, "KOL");
        line.type = attribute(row, "TIP");
        line.price = attribute(row, "CENA");
        line.comment = content(row);
        lines.push_back(std::move(line));
    }
    return lines;
}

OrderBook::OrderBook(QString directory) : directory_(std::move(directory)) {
    QDir dir(directory_);
    // Creates the directory and its parents, and throws when that fails.
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("cannot make the orders directory " + directory_.toStdString());
    // Only files named order-<digits>.xml count. With order-000007.xml and order-000041.xml
    // present, the last number is 41, so the next order is 42 even after a restart.
    static const QRegularExpression name(QStringLiteral("^order-(\\d+)\\.xml$"));
    for (const QString& file : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch()) lastNumber_ = std::max(lastNumber_, match.captured(1).toInt());
    }
}

QString OrderBook::fileOf(int orderId) const {
    // Pads to six digits, so 42 gives order-000042.xml. Longer numbers are not cut.
    return directory_ + QStringLiteral("/order-%1.xml").arg(orderId, 6, 10, QLatin1Char('0'));
}

int OrderBook::store(const ReceivedOrder& order, const std::vector<int>& rejectedLines,
                     const QDateTime& receivedAt) {
    std::lock_guard lock(mutex_);
    // The last number advances only after the file is written, so a failed write leaves the same
    // number for the next order.
    const int number = lastNumber_ + 1;

    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("order");
    root.append_attribute("number") = number;
    setAttribute(root, "received", receivedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    root.append_attribute("kind") = order.outlet ? "OUTLET" : "general";
    pugi::xml_node customer = root.append_child("customer");
    setAttribute(customer, "idPost", order.idPost);
    setAttribute(customer, "idPok", order.idPok);
    setAttribute(customer, "idAccount", order.idAccount);
    setAttribute(customer, "account", order.account);
    setAttribute(customer, "login", order.login);
    setAttribute(customer, "representative", order.representative);
    root.append_child("customerText").text().set(order.customerText.toStdString().c_str());
    root.append_child("comment").text().set(order.comment.toStdString().c_str());
    for (const OrderLine& line : order.lines) {
        // A rejected line gets no line element. Its number still appears in the rejected list.
        if (contains(rejectedLines, line.number)) continue;
        pugi::xml_node row = root.append_child("line");
        row.append_attribute("number") = line.number;
        row.append_attribute("product") = line.productId;
        setAttribute(row, "quantity", line.quantity);
        setAttribute(row, "type", line.type);
        setAttribute(row, "price", line.price);
        row.text().set(line.comment.toStdString().c_str());
    }
    QStringList rejected;
    for (int line : rejectedLines) rejected << QString::number(line);
    setAttribute(root.append_child("rejected"), "lines", rejected.join(','));

    std::ostringstream out;
    xml.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    // A write failure is rethrown with the order number, and the last number is left as it was.
    try {
        storage::files::writeAtomically(fileOf(number).toStdString(), out.str());
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot write order " + std::to_string(number) + ": " + e.what());
    }
    lastNumber_ = number;
    return number;
}

}  // namespace torvix::supplier
