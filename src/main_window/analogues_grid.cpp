/*
 * A read-only table with single-row selection over AnaloguesModel; Enter, Return and double clicks
 * all go through requestAdding, which emits addRequested with the row's product code.
 */
#include "main_window/analogues_grid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "main_window/analogues_model.h"

namespace torvix::main_window {

AnaloguesGrid::AnaloguesGrid(QWidget* parent) : QTableView(parent), model_(new AnaloguesModel(this)) {
    setObjectName(QStringLiteral("analoguesGrid"));
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(AnaloguesModel::Name, QHeaderView::Stretch);
    setColumnWidth(AnaloguesModel::Code, 70);
    setColumnWidth(AnaloguesModel::Article, 120);
    setColumnWidth(AnaloguesModel::Availability, 70);
    connect(this, &QAbstractItemView::doubleClicked, this, &AnaloguesGrid::requestAdding);
}

void AnaloguesGrid::setAnalogues(std::vector<orders::Analogue> analogues) {
    model_->setAnalogues(std::move(analogues));
    // Selecting the first row lets Enter order that product at once, without a click.
    if (model_->rowCount() > 0) setCurrentIndex(model_->index(0, 0));
}

void AnaloguesGrid::keyPressEvent(QKeyEvent* event) {
    // Enter and Return are handled here and are not passed on to QTableView.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        requestAdding(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

void AnaloguesGrid::requestAdding(const QModelIndex& index) {
    // An invalid current index has row -1, for which productIdAt gives 0, so nothing is emitted; a
    // row whose code is 0 is ignored as well.
    if (const std::int64_t productId = model_->productIdAt(index.row()); productId != 0)
        emit addRequested(productId);
}

}  // namespace torvix::main_window
