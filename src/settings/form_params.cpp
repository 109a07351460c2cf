/*
 * Builds the Параметры dialog and keeps its widgets and ParamsLogic's form in step. The
 * constructor lays out the boxes, runs FormCreate, fills the controls with showForm and only then
 * connects them. Typed edits flow into logic_.form() through signal lambdas, which do nothing
 * while showing_ is set, so refilling the controls never writes back. Actions that change the
 * account call the logic and then run showForm again. Each showing refreshes the controls and
 * calls FormShow; every close passes through done, which runs FormClose.
 */
#include "settings/form_params.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include "settings/people_lists.h"

namespace torvix::settings {
namespace {

const QString kHint = QStringLiteral(" Внесите информацию о заказчике и нажмите OK");

// NoInsert keeps typed text out of the list, so it lives only as the current text. The box is
// sized for about 40 characters.
QComboBox* editableList(const QStringList& entries) {
    auto* box = new QComboBox;
    box->setEditable(true);
    box->addItems(entries);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(40);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

// Skips setText when the box already holds the text, so an unchanged box is not reset.
void setText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

}  // namespace

TFormParams::TFormParams(ParamsServices services, QWidget* parent)
    : QDialog(parent), logic_(std::move(services)) {
    setObjectName(QStringLiteral("TFormParams"));
    setWindowTitle(QStringLiteral("Параметры"));
    setToolTip(kHint);
    setStatusTip(kHint);

    auto* left = new QVBoxLayout;
    left->addWidget(buildAccountBox());
    left->addWidget(buildCustomerBox());
    left->addWidget(buildPeopleBox());
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(buildColumnsBox(), 1);
    right->addWidget(buildFontSizeBox());
    right->addWidget(buildPhotoBox());
    right->addWidget(buildChecksBox());
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    OKBtn = new QPushButton(QStringLiteral("OK"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    auto* hint = new QLabel(kHint);
    // A disabled label draws the hint greyed out.
    hint->setEnabled(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(OKBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    // The logic's state is built before the controls are filled, and the signals are connected
    // only after that first fill.
    logic_.FormCreate();
    showForm();
    connectControls();
}

QWidget* TFormParams::buildAccountBox() {
    auto* box = new QGroupBox;
    auto* form = new QFormLayout(box);
    cbKlnt = new QComboBox;
    cbKlnt->setObjectName(QStringLiteral("cbKlnt"));
    cbKlnt->setMinimumContentsLength(30);
    MaskEdit1 = new QLineEdit;
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // The password is never shown in the clear, not even while it is typed anew.
    Edit2->setEchoMode(QLineEdit::Password);
    Button1 = new QPushButton(QStringLiteral("Применить"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Поменять код и пароль "));
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    form->addRow(QStringLiteral("Клиент:"), cbKlnt);
    form->addRow(QStringLiteral("Код клиента:"), MaskEdit1);
    form->addRow(QStringLiteral("Пароль клиента:"), Edit2);
    form->addRow(buttons);
    return box;
}

QGroupBox* TFormParams::buildCustomerBox() {
    auto* box = new QGroupBox(QStringLiteral("Информация о клиенте"));
    auto* form = new QFormLayout(box);
    EditNameFirm = new QLineEdit;
    EditNameFirm->setObjectName(QStringLiteral("EditNameFirm"));
    EditAddress = new QLineEdit;
    EditAddress->setObjectName(QStringLiteral("EditAddress"));
    EditPhone = new QLineEdit;
    EditPhone->setObjectName(QStringLiteral("EditPhone"));
    EditContacter = new QLineEdit;
    EditContacter->setObjectName(QStringLiteral("EditContacter"));
    LabelSaleType = new QLabel(QStringLiteral("Вид расценки:"));
    ComboBoxSaleType = new QComboBox;
    ComboBoxSaleType->setObjectName(QStringLiteral("ComboBoxSaleType"));
    ComboBoxSaleType->addItems(
        {QStringLiteral("Оптовая цена"), QStringLiteral("Специальная цена"), QStringLiteral("Крупный опт")});
    form->addRow(QStringLiteral("Название организации"), EditNameFirm);
    form->addRow(QStringLiteral("Адрес"), EditAddress);
    form->addRow(QStringLiteral("Телефон"), EditPhone);
    form->addRow(QStringLiteral("Контактное лицо"), EditContacter);
    form->addRow(LabelSaleType, ComboBoxSaleType);
    return box;
}

QWidget* TFormParams::buildPeopleBox() {
    auto* box = new QGroupBox;
    auto* layout = new QVBoxLayout(box);
    // The manager and representative lists are filled once, here. showForm later sets only their
    // current text.
    ComboBoxManager = editableList(managerEntries());
    ComboBoxManager->setObjectName(QStringLiteral("ComboBoxManager"));
    ComboBoxTP = editableList(representativeEntries());
    ComboBoxTP->setObjectName(QStringLiteral("ComboBoxTP"));
    Prt = new QLineEdit;
    Prt->setObjectName(QStringLiteral("Prt"));
    Prt->setMaximumWidth(80);
    layout->addWidget(new QLabel(QStringLiteral("Персональный менеджер")));
    layout->addWidget(ComboBoxManager);
    layout->addWidget(new QLabel(QStringLiteral("Торговый представитель")));
    layout->addWidget(ComboBoxTP);
    auto* port = new QHBoxLayout;
    port->addWidget(new QLabel(QStringLiteral("Номер порта для подключения (по умолчанию 80):")));
    port->addWidget(Prt);
    port->addStretch(1);
    layout->addLayout(port);
    return box;
}

QGroupBox* TFormParams::buildPhotoBox() {
    auto* box = new QGroupBox(QStringLiteral("Путь к фотографиям"));
    auto* layout = new QHBoxLayout(box);
    DirectoryEditImages = new QLineEdit;
    auto* choose = new QToolButton;
    choose->setText(QStringLiteral("..."));
    connect(choose, &QToolButton::clicked, this, &TFormParams::choosePhotoFolder);
    layout->addWidget(DirectoryEditImages, 1);
    layout->addWidget(choose);
    return box;
}

QGroupBox* TFormParams::buildColumnsBox() {
    auto* box = new QGroupBox(QStringLiteral("Видимые поля таблицы прайса"));
    auto* layout = new QVBoxLayout(box);
    LBPriceFields = new QListWidget;
    LBPriceFields->setObjectName(QStringLiteral("LBPriceFields"));
    layout->addWidget(LBPriceFields);
    return box;
}

QGroupBox* TFormParams::buildFontSizeBox() {
    auto* box = new QGroupBox(QStringLiteral("Размер шрифта:"));
    auto* layout = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    const QString captions[] = {QStringLiteral("Мелкий"), QStringLiteral("Средний"),
                                QStringLiteral("Крупный")};
    for (int i = 0; i < 3; ++i) {
        fontSizeItems[i] = new QRadioButton(captions[i]);
        // Each button's id equals its array index, which is the font size value the logic stores.
        group->addButton(fontSizeItems[i], i);
        layout->addWidget(fontSizeItems[i]);
    }
    // Clicks apply the font size through the logic at once. idClicked comes only from clicks, so
    // showForm's setChecked does not reach it.
    connect(group, &QButtonGroup::idClicked, this, [this](int item) { logic_.RadioGroup1Click(item); });
    return box;
}

QWidget* TFormParams::buildChecksBox() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    CheckBox1 = new QCheckBox(QStringLiteral("Не проверять обновление прайса"));
    CheckBox2 = new QCheckBox(QStringLiteral("Не проверять обновление программы"));
    CheckBox3 = new QCheckBox(QStringLiteral("Показать панель \"Поиск\" по прайсу"));
    // The search box is never shown, but its value still travels through showForm and the form.
    CheckBox3->setVisible(false);
    auto* atStart = new QLabel(QStringLiteral("при старте программы"));
    atStart->setIndent(22);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    layout->addWidget(atStart);
    layout->addWidget(CheckBox3);
    return box;
}

void TFormParams::connectControls() {
    // keep binds a line edit to one QString member of ParamsForm through a pointer to member.
    const auto keep = [this](QLineEdit* edit, QString ParamsForm::*field) {
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            // showing_ blocks the write-back while showForm fills the boxes, so a refill cannot
            // overwrite the form with half-set values.
            if (!showing_) logic_.form().*field = text;
        });
    };
    keep(MaskEdit1, &ParamsForm::code);
    keep(Edit2, &ParamsForm::password);
    keep(EditNameFirm, &ParamsForm::organisation);
    keep(EditAddress, &ParamsForm::address);
    keep(EditPhone, &ParamsForm::phone);
    keep(EditContacter, &ParamsForm::contact);
    keep(DirectoryEditImages, &ParamsForm::photoFolder);
    keep(Prt, &ParamsForm::port);
    // In the editable boxes, currentTextChanged covers both a picked entry and typed text.
    connect(ComboBoxManager, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!showing_) logic_.form().manager = text;
    });
    connect(ComboBoxTP, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!showing_) logic_.form().representative = text;
    });
    connect(ComboBoxSaleType, &QComboBox::currentIndexChanged, this, [this](int item) {
        if (!showing_) logic_.form().saleType = item;
    });
    // activated fires only on a user choice, so showForm's clear and setCurrentIndex cannot
    // re-enter here. The index is stored before cbKlntChange reads it.
    connect(cbKlnt, &QComboBox::activated, this, [this](int index) {
        logic_.form().accountIndex = index;
        logic_.cbKlntChange();
        showForm();
    });
    // The whole form is shown again, since the logic may change many fields and the lock.
    connect(Button1, &QPushButton::clicked, this, [this] {
        logic_.Button1Click();
        showForm();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        logic_.Button2Click();
        showForm();
        // Focus goes to the code box that the unlock just enabled.
        MaskEdit1->setFocus();
    });
    // itemChanged also fires while showForm creates items and sets their check state; showing_
    // keeps those out of the logic. Items are added in form.columns order, so the row is the
    // column's index.
    connect(LBPriceFields, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!showing_)
            logic_.LBPriceFieldsClickCheck(LBPriceFields->row(item), item->checkState() == Qt::Checked);
    });
    const auto tick = [this](QCheckBox* box, bool ParamsForm::*flag) {
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
            if (!showing_) logic_.form().*flag = on;
        });
    };
    tick(CheckBox1, &ParamsForm::skipPriceCheck);
    tick(CheckBox2, &ParamsForm::skipProgramCheck);
    tick(CheckBox3, &ParamsForm::showPriceSearch);
    // OK only accepts. The values are stored by done through FormClose, as with any other way of
    // closing.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormParams::showForm() {
    // showing_ stays true for the whole refill and is restored on every exit.
    const QScopedValueRollback<bool> guard(showing_, true);
    const ParamsForm& form = logic_.form();
    // The account box is rebuilt from form.accounts each time, and an accountIndex of -1 leaves it
    // with no selection.
    cbKlnt->clear();
    for (const ListEntry& entry : form.accounts)
        cbKlnt->addItem(entry.text, QVariant::fromValue(entry.value));
    cbKlnt->setCurrentIndex(form.accountIndex);
    setText(MaskEdit1, form.code);
    setText(Edit2, form.password);
    // A locked account disables the code, the password and Применить, and enables only the change
    // button; unlocking reverses this.
    MaskEdit1->setEnabled(!form.locked);
    Edit2->setEnabled(!form.locked);
    Button1->setEnabled(!form.locked);
    Button2->setEnabled(form.locked);
    setText(EditNameFirm, form.organisation);
    EditNameFirm->setReadOnly(!form.organisationEditable);
    setText(EditAddress, form.address);
    setText(EditPhone, form.phone);
    setText(EditContacter, form.contact);
    ComboBoxSaleType->setCurrentIndex(form.saleType);
    ComboBoxSaleType->setEnabled(form.keepsSaleType());
    // The tooltip explains why the price kind box is disabled, and is empty while the box is
    // enabled.
    ComboBoxSaleType->setToolTip(
        form.keepsSaleType() ? QString()
                             : QStringLiteral("Вид расценки выбирается только для первого клиента в списке"));
    LabelSaleType->setVisible(form.saleTypeVisible);
    ComboBoxSaleType->setVisible(form.saleTypeVisible);
    setText(DirectoryEditImages, form.photoFolder);
    // On an editable box, setCurrentText shows any text, listed or not.
    ComboBoxManager->setCurrentText(form.manager);
    ComboBoxTP->setCurrentText(form.representative);
    setText(Prt, form.port);
    LBPriceFields->clear();
    for (const PriceColumn& column : form.columns) {
        auto* item = new QListWidgetItem(column.title, LBPriceFields);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(column.visible ? Qt::Checked : Qt::Unchecked);
    }
    // A font size outside 0 to 2 leaves the radio buttons as they were.
    if (form.fontSize >= 0 && form.fontSize < 3) fontSizeItems[form.fontSize]->setChecked(true);
    CheckBox1->setChecked(form.skipPriceCheck);
    CheckBox2->setChecked(form.skipProgramCheck);
    CheckBox3->setChecked(form.showPriceSearch);
}

void TFormParams::choosePhotoFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Путь к фотографиям"),
                                                             DirectoryEditImages->text());
    // A cancelled dialog (empty result) changes nothing. A chosen folder gets a trailing "/", like
    // the default FOTO/, and reaches form.photoFolder through the edit's textChanged connection.
    if (!folder.isEmpty())
        DirectoryEditImages->setText(folder.endsWith(QLatin1Char('/')) ? folder : folder + '/');
}

void TFormParams::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The controls are refreshed on every showing, then FormShow records the price kind the window
    // opened with.
    showForm();
    logic_.FormShow();
}

void TFormParams::done(int result) {
    // FormClose runs before the dialog closes, whatever the result, so Escape and the close button
    // store the form too.
    logic_.FormClose();
    QDialog::done(result);
}

}  // namespace torvix::settings
