#pragma once

#include <QDateTime>
#include <QString>
#include <mutex>
#include <optional>
#include <vector>

// Orders the stand-in server has received: each one numbered and kept as an
// XML file of its own in the orders directory ("order-000012.xml"), so the
// numbers go on where they stopped after a restart.
namespace torvix::supplier {

struct OrderLine {
    int number = 0;  // the client's line number
    int productId = 0;
    QString quantity, type, price;  // as the client wrote them
    QString comment;
};

struct ReceivedOrder {
    QString idPost, idPok, idAccount, account, login, representative;
    bool outlet = false;
    QString customerText;
    QString comment;
    std::vector<OrderLine> lines;
};

// The lines of an order document ("document" / "STRORDER" / "ORDERSTR");
// nothing when the document is not well-formed XML.
std::optional<std::vector<OrderLine>> parseOrderDocument(const QString& document);

class OrderBook {
public:
    // Throws std::runtime_error when the directory cannot be made.
    explicit OrderBook(QString directory);

    // Numbers the order, writes its file with the lines whose products are
    // known and the numbers of the rejected ones, and returns the number.
    // Throws std::runtime_error when the file cannot be written.
    int store(const ReceivedOrder& order, const std::vector<int>& rejectedLines, const QDateTime& receivedAt);

    QString fileOf(int orderId) const;

private:
    QString directory_;
    std::mutex mutex_;
    int lastNumber_ = 0;
};

}  // namespace torvix::supplier
