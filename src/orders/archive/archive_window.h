#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "core/dataset_table_model.h"
#include "orders/archive/orders_archive.h"
#include "widgets/sort_marker.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;

namespace torvix::orders {

class ArchiveLinesModel;
class ArchiveSumsFooter;

// "Список заявок": the current customer's orders that left the current
// order, one order's lines with the supplier's comment, marks, copying the
// marked lines into the current order and deleting an order. Made anew for
// each opening and shown modally.
class TForm1 : public QDialog {
    Q_OBJECT
public:
    // currentCatalogue: the main window's open catalogue (general or OUTLET),
    // in which copied products are looked up; catalogueKind tells which
    // (the kind of the catalogue page shown).
    TForm1(core::TdmVelmar& dm, core::Dialogs& dialogs, const core::Clock& clock,
           storage::TStoreTable& currentCatalogue, OrderKind catalogueKind, QWidget* parent = nullptr);
    ~TForm1() override;

    QComboBox* ComboBox1 = nullptr;  // "Фильтр по состоянию:"
    QLabel* Label4 = nullptr;        // the catalogue kind
    QPushButton* Button3 = nullptr;  // "Удалить выбранную заявку"
    QPushButton* Button1 = nullptr;  // "Закрыть"
    QTableView* DBGridEhOrdersList = nullptr;
    QPlainTextEdit* Memo1 = nullptr;      // the supplier's comment
    QLabel* Label2 = nullptr;             // the order shown
    QToolButton* SpeedButton1 = nullptr;  // mark every line
    QToolButton* SpeedButton2 = nullptr;  // unmark every line
    QToolButton* SpeedButton3 = nullptr;  // invert the marks
    QPushButton* Button2 = nullptr;       // "Добавить в заказ помеченные"
    QSplitter* Splitter1 = nullptr;
    QTableView* DBGridEhCurOrder = nullptr;
    ArchiveSumsFooter* footer = nullptr;
    ArchiveLinesModel* linesModel() const { return linesModel_; }

signals:
    // Marked lines are about to be copied: the main window's order page
    // follows its catalogue page, so that the lines copied are the ones it shows.
    void aboutToCopyLines();
    // Lines were copied into the current order and Orders.d saved.
    void currentOrderChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTop();
    QWidget* buildLines();
    void connectControls();

    void ComboBox1Change();
    void showSelectedOrder();
    void DBGridEhCurOrderMouseUp(const QModelIndex& index);
    void applyToMarks(const std::function<void(LineMarks&)>& change);
    void DBGridEhCurOrderTitleBtnClick(int column);
    void Button2Click();
    void Button3Click();
    // The list and the lines as the archive now has them.
    void showArchiveState();
    // Runs a user action; an engine failure is shown, never thrown out of a slot.
    void run(const std::function<void()>& action);

    core::Dialogs& dialogs_;
    storage::TStoreTable& catalogue_;
    OrdersArchive archive_;
    core::DatasetTableModel* listModel_ = nullptr;
    ArchiveLinesModel* linesModel_ = nullptr;
    std::vector<widgets::SortMarker> sortMarkers_;
};

}  // namespace torvix::orders
