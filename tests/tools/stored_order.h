#pragma once

#include <QString>
#include <vector>

// An order as the stand-in server kept it in its orders directory.
namespace torvix::test {

struct StoredOrder {
    QString kind, idPost, idPok, representative, customerText, comment, rejected;
    struct Line {
        int number = 0;
        int product = 0;
        QString quantity, price, comment;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines;
};

// The order file; a file that cannot be read fails the test and reads empty.
StoredOrder readStoredOrder(const QString& file);

}  // namespace torvix::test
