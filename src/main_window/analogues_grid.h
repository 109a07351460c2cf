#pragma once

#include <QTableView>
#include <cstdint>
#include <vector>

#include "orders/quick_order/analogues.h"

namespace torvix::main_window {

class AnaloguesModel;

// The page "Аналоги" of the order panel: the current product's analogues,
// one a row. Enter or a double click on a row asks to order its product.
class AnaloguesGrid : public QTableView {
    Q_OBJECT
public:
    explicit AnaloguesGrid(QWidget* parent = nullptr);

    void setAnalogues(std::vector<orders::Analogue> analogues);

signals:
    void addRequested(qint64 productId);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void requestAdding(const QModelIndex& index);

    AnaloguesModel* model_;
};

}  // namespace torvix::main_window
