#pragma once

#include <QStringList>
#include <QTableView>
#include <QWidget>

#include "core/dataset_table_model.h"

class QLabel;

namespace torvix::main_window {

// A grid of the current order: the order lines of one kind, titles that
// sort, and a footer row with the sums of the line sums and weights.
class OrderGrid : public QWidget {
    Q_OBJECT
public:
    // name: the grid's object name; its table view is named name + "View".
    explicit OrderGrid(const QString& name, QWidget* parent = nullptr);

    QTableView* view() const { return view_; }
    // Binds the orders table (open, filtered) with the fields shown.
    void setDataset(storage::TStoreDataset* dataset, const QStringList& fields, const QStringList& summed);
    storage::TStoreDataset* dataset() const { return model_.dataset(); }
    // After the rows changed: the view, the sums, and the highlighted row on
    // the dataset's current record (the one the commands act on).
    void reload();
    // Moves the grid to the dataset's current record.
    void followDataset();
    // The sum of a column as the footer shows it.
    QString footerText(int column) const;
    // Room for the titles, one line, the scroll bar and the footer: a grid
    // squeezed smaller would show no line at all.
    QSize minimumSizeHint() const override;

signals:
    void editRequested();
    void titleClicked(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFooter();
    void showRows(int currentColumn);
    void showCurrentRecord(int column);

    QTableView* view_;
    QWidget* footer_;
    std::vector<QLabel*> sums_;
    QStringList summed_;
    core::DatasetTableModel model_;
};

}  // namespace torvix::main_window
