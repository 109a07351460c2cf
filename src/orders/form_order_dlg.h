#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

#include "orders/order_line_editor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace torvix::core {
class Clock;
class Dialogs;
class TdmVelmar;
}  // namespace torvix::core

namespace torvix::orders {

// "Набор заказа": one line of the current order, its quantity by the
// product's packs and its comment, with the price of the customer's category
// and the sum. On OK it writes the line into the data module's orders table
// itself. Made once with the main window and shown again for every line.
//
// How the main window opens it:
// - adding (Enter in a price list): inputsForAdding(price list dataset,
//   dm.customer(), kindOfCataloguePage(catalogue page), dialogs); when it
//   gives inputs, set the order page control's tag to 0 and call
//   showFor(inputs, 0, order page index);
// - editing (an order grid's row): inputsForEditing(dm.vtOrders, the active
//   price list's dataset, dm.customer(), kindOfCataloguePage(catalogue page),
//   dialogs); when it gives inputs, call showFor(inputs, order page control's
//   tag, order page index) — with a tag above 0 the kind is the order page's.
// After QDialog::Accepted the line is written and saved: the window follows
// the catalogue page with the order page when the tag is 0, opens the
// current order again (openCurrentOrder) and repaints the order grid.
class TFormOrderDlg : public QDialog {
    Q_OBJECT
public:
    TFormOrderDlg(core::TdmVelmar& dm, core::Dialogs& dialogs, const core::Clock& clock,
                  QWidget* parent = nullptr);

    // Prepares the dialog and runs it modally; the QDialog result. Engine
    // errors while preparing are shown and the dialog is not opened (Rejected).
    int showFor(const OrderLineInputs& inputs, int orderPageTag, int orderPage);

    // "Обновить цену (F3)": renews the product's prices in the catalogue from
    // the server; true when it ran. Until it is set the button is disabled.
    std::function<bool(std::int64_t productId)> refreshPrice;

    QLabel* Label7;        // the product's heading
    QComboBox* ComboBox1;  // the line's kind: "Заявка", "Недостача", "Излишек", "Брак"
    QSpinBox* RxSpinEditAmount;
    QLineEdit* CurrencyEditPrice;
    QLineEdit* CurrencyEditSum;
    QLabel* Label4;  // "Данная номенклатура поставляется под заказ..."
    QLineEdit* Edit1;      // the line's comment
    QPushButton* Button2;  // "Обновить цену (F3)"
    QPushButton* Button1;  // "Добавить"
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // Confirming checks the packing rule and the zero quantity, then writes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillControls(const OrderLineForm& form);
    void showSum();
    void confirm(WriteMode mode);
    void renewPrice();

    core::TdmVelmar& dm_;
    core::Dialogs& dialogs_;
    OrderLineEditor editor_;
    WriteMode mode_ = WriteMode::Update;
    std::int64_t productId_ = 0;
};

}  // namespace torvix::orders
