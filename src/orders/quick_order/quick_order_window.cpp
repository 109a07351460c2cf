/*
 * A dialog showing a QuickOrder through a QuickOrderModel, with a combo box over the Name cell of
 * each line that several products answer. A choice in a combo goes through the model to
 * QuickOrder::choose, after which showCounts refreshes the summary, the total and the Add button.
 * The dialog only accepts or rejects and writes nothing itself. It keeps the order by reference,
 * and the model is a child of the dialog.
 */
#include "orders/quick_order/quick_order_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "orders/currency.h"
#include "orders/quick_order/quick_order_model.h"

namespace torvix::orders {

QuickOrderWindow::QuickOrderWindow(QuickOrder& order, QWidget* parent)
    : QDialog(parent), order_(order), model_(new QuickOrderModel(order, this)) {
    setObjectName(QStringLiteral("QuickOrderWindow"));
    setWindowTitle(QStringLiteral("Строки заказа из списка"));
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("summaryLabel"));
    layout->addWidget(summary_);

    lines_ = new QTableView;
    lines_->setObjectName(QStringLiteral("previewLines"));
    lines_->setModel(model_);
    // No cell is edited; a line changes only through its combo box.
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines_->verticalHeader()->hide();
    lines_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lines_->horizontalHeader()->setSectionResizeMode(QuickOrderModel::Name, QHeaderView::Stretch);
    for (const int narrow : {QuickOrderModel::LineNumber, QuickOrderModel::ListedQuantity,
                             QuickOrderModel::Quantity, QuickOrderModel::Code})
        lines_->setColumnWidth(narrow, 60);
    lines_->setColumnWidth(QuickOrderModel::Packing, 170);
    layout->addWidget(lines_, 1);
    // placeChoices needs lines_ and model_ in place, since the combos sit on model indexes of that
    // view.
    placeChoices();

    auto* bottom = new QHBoxLayout;
    total_ = new QLabel;
    total_->setObjectName(QStringLiteral("totalLabel"));
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);
    bottom->addWidget(total_, 1);
    auto* copy = new QPushButton(QStringLiteral("Копировать ненайденные"));
    copy->setObjectName(QStringLiteral("copyNotFoundButton"));
    // Set once: choose never changes a line's match, so the not-found count stays as it is.
    copy->setEnabled(order_.notFoundCount() > 0);
    connect(copy, &QPushButton::clicked, this, &QuickOrderWindow::copyNotFound);
    add_ = new QPushButton(QStringLiteral("Добавить"));
    add_->setObjectName(QStringLiteral("addButton"));
    add_->setDefault(true);
    connect(add_, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* button : {copy, add_, cancel}) bottom->addWidget(button);
    layout->addLayout(bottom);
    // Runs after the buttons and labels exist, since showCounts writes to total_ and add_.
    showCounts();
    resize(1100, 560);
}

// A line that several products answer chooses among them in its name cell.
void QuickOrderWindow::placeChoices() {
    for (std::size_t row = 0; row < order_.lines().size(); ++row) {
        const PreviewLine& line = order_.lines()[row];
        if (line.match != LineMatch::Several) continue;
        auto* choice = new QComboBox;
        choice->setObjectName(QStringLiteral("productChoice"));
        // Entry 0 is a prompt, so entry k stands for offered[k - 1].
        choice->addItem(QStringLiteral("Выберите товар (%1)").arg(line.offered.size()));
        for (const OfferedProduct& offered : line.offered)
            choice->addItem(QStringLiteral("%1  %2  %3  %4")
                                .arg(offered.productId)
                                .arg(offered.product.article.trimmed(), offered.product.name.trimmed(),
                                     moneyText(offered.price)));
        // The row is captured by value for the lambda.
        const int at = static_cast<int>(row);
        connect(choice, &QComboBox::currentIndexChanged, this, [this, at](int entry) {
            // Picking the prompt again gives -1, which clears the line's choice.
            model_->choose(at, entry - 1);
            showCounts();
        });
        // The combo covers the Name cell, hiding the model's prompt text behind it.
        lines_->setIndexWidget(model_->index(at, QuickOrderModel::Name), choice);
    }
}

void QuickOrderWindow::showCounts() {
    const int listed = static_cast<int>(order_.lines().size());
    const int ready = order_.readyCount();
    // Ready lines include chosen Several lines and NotFound lines have no product, so what is left
    // are Several lines still unchosen.
    const int waiting = listed - ready - order_.notFoundCount();
    QString summary = QStringLiteral("Строк в списке: %1, к добавлению: %2, не найдено: %3")
                          .arg(listed)
                          .arg(ready)
                          .arg(order_.notFoundCount());
    if (waiting > 0) summary += QStringLiteral(", ждут выбора товара: %1").arg(waiting);
    summary_->setText(summary + QLatin1Char('.'));
    total_->setText(QStringLiteral("Итого: %1").arg(moneyText(order_.total())));
    // Adding is possible only with at least one ready line.
    add_->setEnabled(ready > 0);
}

void QuickOrderWindow::copyNotFound() {
    QGuiApplication::clipboard()->setText(order_.notFoundText());
}

}  // namespace torvix::orders
