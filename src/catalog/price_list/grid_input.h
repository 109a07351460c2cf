#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

// What keys and the mouse do on a price list.
namespace torvix::catalog {

enum class GridCommand { None, AddProduct, Slide, RefreshPhoto, Find };

// Enter alone adds the product; Ctrl+Enter or F12 opens the slide; F3 asks
// for the product's photo; Ctrl+F opens the find dialog.
GridCommand commandForKey(int key, Qt::KeyboardModifiers modifiers);

// A double click adds the product only beyond the first two columns.
bool doubleClickAddsProduct(int column);

struct GridColumn {
    QString fieldName;
    int width = 0;
};

// A click on a data row opens the slide when it falls in the left quarter of
// the code column (where its photo mark is drawn), that column being one of
// the first three. x counts from the grid's left edge.
bool clickOpensSlide(int x, const std::vector<GridColumn>& columns);

// Type-to-find: the letters typed into a column make a prefix that lasts
// while the keystrokes come within the time-out of each other.
class TypeToFind {
public:
    static constexpr qint64 kTimeoutMs = 60000;

    // The prefix to look for after this keystroke.
    QString type(QChar letter, const QDateTime& now);
    void reset() { prefix_.clear(); }

private:
    QString prefix_;
    QDateTime last_;
};

}  // namespace torvix::catalog
