#include "catalog/price_list/grid_find_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalog/price_list/catalogue_grid.h"
#include "catalog/price_list/catalogue_model.h"

namespace torvix::catalog {

// Builds a search box over a catalogue grid: one text field, a result label, and find-next and
// close buttons; each press of find-next searches once from the grid's current cell.
GridFindDialog::GridFindDialog(CatalogueGrid* grid) : QDialog(grid), grid_(grid) {
    setWindowTitle(QStringLiteral("Поиск"));
    text_ = new QLineEdit;
    result_ = new QLabel;
    auto* next = new QPushButton(QStringLiteral("Найти далее"));
    auto* close = new QPushButton(QStringLiteral("Закрыть"));
    // The default button, so Enter in the text field runs a search.
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, &GridFindDialog::findNext);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Найти:"), text_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(result_, 1);
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

bool GridFindDialog::findNext() {
    const QModelIndex current = grid_->currentIndex();
    // With no current cell the column is -1, so the search uses the first column and passes row
    // -1.
    const int column = std::max(0, current.column());
    const int row =
        grid_->catalogueModel()->findNext(column, text_->text(), current.isValid() ? current.row() : -1);
    // On no match the current cell stays where it was and the label says so.
    if (row < 0) {
        result_->setText(QStringLiteral("Не найдено"));
        return false;
    }
    result_->clear();
    // The found row is shown in the column that was searched, and scrolled into view.
    const QModelIndex found = grid_->model()->index(row, column);
    grid_->setCurrentIndex(found);
    grid_->scrollTo(found);
    return true;
}

}  // namespace torvix::catalog
