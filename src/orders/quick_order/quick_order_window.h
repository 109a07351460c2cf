#pragma once

#include <QDialog>

#include "orders/quick_order/quick_order.h"

class QLabel;
class QPushButton;
class QTableView;

namespace torvix::orders {

class QuickOrderModel;

// The preview of a pasted or imported list: every line with what was found
// for it, a choice where several products answer, the total. "Добавить"
// accepts (the caller adds the ready lines), "Копировать ненайденные" puts
// the lines nothing was found for on the clipboard.
class QuickOrderWindow : public QDialog {
public:
    explicit QuickOrderWindow(QuickOrder& order, QWidget* parent = nullptr);

private:
    void placeChoices();
    void showCounts();
    void copyNotFound();

    QuickOrder& order_;
    QuickOrderModel* model_;
    QTableView* lines_;
    QLabel* summary_;
    QLabel* total_;
    QPushButton* add_;
};

}  // namespace torvix::orders
