/*
 * Shows the dialog for adding or changing one order line, and leaves the line's data work to
 * editor_. showFor fills the controls from the form the editor prepares and then runs the dialog.
 * The quantity box drives the shown sum, PgUp and PgDown step by packs, and F3 reloads the price
 * through refreshPrice. On accept, done rounds the quantity to packs, refuses zero and asks the
 * editor to insert or update; confirm sets the write mode that done passes on.
 */
#include "orders/form_order_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/data_module.h"
#include "core/ports.h"
#include "core/table_error.h"
#include "orders/currency.h"
#include "orders/packing.h"

namespace torvix::orders {
namespace {

// An emptied quantity box reads 0 when it is left, not the value before.
class QuantityBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // Blank text becomes 0, which the range accepts; any other text is left to the spin box's own
    // correction.
    void fixup(QString& input) const override {
        if (input.trimmed().isEmpty()) input = QStringLiteral("0");
    }
};

QLineEdit* moneyBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

TFormOrderDlg::TFormOrderDlg(core::TdmVelmar& dm, core::Dialogs& dialogs, const core::Clock& clock,
                             QWidget* parent)
    : QDialog(parent), dm_(dm), dialogs_(dialogs), editor_(dm, clock) {
    setObjectName(QStringLiteral("TFormOrderDlg"));
    setWindowTitle(QStringLiteral("Набор заказа"));
    const QString hint =
        QStringLiteral(" Используйте KeyUp/KeyDown, PgUp/PgDown для набора товара поштучно или поблочно");
    setToolTip(hint);
    setStatusTip(hint);

    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    QFont bold = Label7->font();
    bold.setBold(true);
    Label7->setFont(bold);

    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Заявка"), QStringLiteral("Недостача"), QStringLiteral("Излишек"),
                         QStringLiteral("Брак")});
    RxSpinEditAmount = new QuantityBox(this);
    RxSpinEditAmount->setObjectName(QStringLiteral("RxSpinEditAmount"));
    RxSpinEditAmount->setAlignment(Qt::AlignRight);
    RxSpinEditAmount->setRange(0, static_cast<int>(kLargestQuantity));
    RxSpinEditAmount->findChild<QLineEdit*>()->setMaxLength(8);
    // The filter lets eventFilter take PgUp and PgDown before the spin box pages by its own ten
    // steps.
    RxSpinEditAmount->installEventFilter(this);
    CurrencyEditPrice = moneyBox(this);
    CurrencyEditPrice->setObjectName(QStringLiteral("CurrencyEditPrice"));
    CurrencyEditSum = moneyBox(this);
    CurrencyEditSum->setObjectName(QStringLiteral("CurrencyEditSum"));
    Label4 = new QLabel(QStringLiteral("Данная номенклатура поставляется под заказ.\r\n"
                                       "Свяжитесь с менеджером продаж для уточнения\r\n"
                                       "сроков поставки и цены"),
                        this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QPalette red = Label4->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label4->setPalette(red);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(longestLineComment());
    Edit1->setPlaceholderText(lineCommentHint());
    Edit1->setToolTip(lineCommentHint());
    Edit1->setObjectName(QStringLiteral("Edit1"));

    Button2 = new QPushButton(QStringLiteral("Обновить цену (F3)"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setShortcut(Qt::Key_F3);
    // With auto-default off, focus on this button does not make Enter press it; Enter stays with
    // the button that fillControls makes default.
    Button2->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    ButtonOk = new QPushButton(QStringLiteral("Изменить"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Тип записи:"), ComboBox1);
    fields->addRow(QStringLiteral("Количество:"), RxSpinEditAmount);
    fields->addRow(QStringLiteral("Цена:"), CurrencyEditPrice);
    fields->addRow(QStringLiteral("Сумма:"), CurrencyEditSum);
    fields->addRow(Label4);
    fields->addRow(QStringLiteral("Комментарий:"), Edit1);
    // The record type stays as the line has it: the list is not offered.
    fields->setRowVisible(ComboBox1, false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label7);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The sum follows every keystroke, even of a text that is not a number yet (the box's own
    // signal skips those), and every step of the arrows, the spin buttons and the pack keys (they
    // change the text with the line edit's signals blocked).
    connect(RxSpinEditAmount->findChild<QLineEdit*>(), &QLineEdit::textChanged, this,
            &TFormOrderDlg::showSum);
    connect(RxSpinEditAmount, &QSpinBox::valueChanged, this, &TFormOrderDlg::showSum);
    // Both buttons accept the dialog; they differ only in the WriteMode that done passes to the
    // editor.
    connect(Button1, &QPushButton::clicked, this, [this] { confirm(WriteMode::Insert); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { confirm(WriteMode::Update); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &TFormOrderDlg::renewPrice);
}

int TFormOrderDlg::showFor(const OrderLineInputs& inputs, int orderPageTag, int orderPage) {
    try {
        // If prepare throws while reading the line, the dialog never opens and Rejected is
        // returned.
        fillControls(editor_.prepare(inputs, orderPageTag, orderPage));
    } catch (const std::runtime_error& e) {
        dialogs_.errorWithDetail(QStringLiteral("Не удается прочитать строку заказа."), core::errorReason(e));
        return QDialog::Rejected;
    }
    // F3 is enabled only when a refreshPrice callback is set.
    productId_ = inputs.productId;
    Button2->setEnabled(static_cast<bool>(refreshPrice));
    return exec();
}

void TFormOrderDlg::fillControls(const OrderLineForm& form) {
    setWindowTitle(form.caption);
    Label7->setText(form.header);
    Label4->setVisible(form.onOrderNote);
    CurrencyEditPrice->setText(moneyText(form.price));
    RxSpinEditAmount->setSingleStep(form.spinStep);
    RxSpinEditAmount->setValue(static_cast<int>(form.quantity));
    // showSum is called directly because setValue emits nothing when the value is unchanged, while
    // the price may have changed.
    showSum();
    // The record type is set even though its row is hidden, so write gets the line's own TIP back.
    ComboBox1->setCurrentIndex(form.tip);
    Edit1->setText(form.comment);
    Button1->setVisible(!form.existingLine);
    ButtonOk->setVisible(form.existingLine);
    // Only one of Add and Change is shown and made default, so Enter confirms the matching write
    // mode.
    Button1->setDefault(!form.existingLine);
    ButtonOk->setDefault(form.existingLine);
}

void TFormOrderDlg::showSum() {
    // The sum comes from the box's raw text, so a half-typed quantity still gets a sum.
    CurrencyEditSum->setText(moneyText(editor_.sumForText(RxSpinEditAmount->text())));
}

void TFormOrderDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RxSpinEditAmount->setFocus();
    RxSpinEditAmount->selectAll();
}

bool TFormOrderDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RxSpinEditAmount && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // editor_.paged gives the next pack quantity up or down from the current value; the
            // key is consumed, so the spin box does not page as well.
            RxSpinEditAmount->setValue(
                static_cast<int>(editor_.paged(RxSpinEditAmount->value(), key == Qt::Key_PageUp)));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormOrderDlg::confirm(WriteMode mode) {
    mode_ = mode;
    accept();
}

void TFormOrderDlg::done(int result) {
    if (result != QDialog::Accepted) {
        QDialog::done(result);
        return;
    }
    // An emptied box still holds its previous value(), so emptiness is read from the text and
    // counted as 0.
    const bool emptied = RxSpinEditAmount->text().trimmed().isEmpty();
    const std::int64_t quantity = editor_.packed(emptied ? 0 : RxSpinEditAmount->value());
    // The pack-rounded quantity is written back, so the box shows what is stored, or 0 when the
    // line is refused.
    RxSpinEditAmount->setValue(static_cast<int>(quantity));
    if (quantity == 0) {
        // Returning without QDialog::done keeps the dialog open for a corrected quantity.
        dialogs_.warning(zeroQuantityMessage());
        RxSpinEditAmount->setFocus();
        return;
    }
    try {
        editor_.write(mode_, static_cast<double>(quantity), ComboBox1->currentIndex(), Edit1->text());
    } catch (const std::runtime_error& e) {
        dialogs_.errorWithDetail(QStringLiteral("Не удается записать строку заказа."), core::errorReason(e));
        // After a write failure the dialog closes as Rejected, although the user pressed a confirm
        // button.
        QDialog::done(QDialog::Rejected);
        return;
    }
    QDialog::done(result);
}

void TFormOrderDlg::renewPrice() {
    if (dm_.settings().klientId() == 0) {
        dialogs_.information(QStringLiteral("Не определен клиент в настройках !"));
        return;
    }
    // If no callback is set, or the callback returns false, the shown price stays as it was.
    if (!refreshPrice || !refreshPrice(productId_)) return;
    try {
        CurrencyEditPrice->setText(moneyText(editor_.reloadPrice()));
        CurrencyEditSum->setText(
            moneyText(lineSum(static_cast<double>(RxSpinEditAmount->value()), editor_.form().price)));
    } catch (const std::runtime_error& e) {
        dialogs_.errorWithDetail(QStringLiteral("Не удается обновить цену товара."), core::errorReason(e));
    }
}

}  // namespace torvix::orders
