/*
 * Builds the archive dialog over an OrdersArchive. A vertical splitter holds the orders list, the
 * comment and the mark buttons on top, and the shown order's lines with their sums footer below.
 * Every user action goes through run, which calls the archive and turns an exception into an error
 * box. showArchiveState then rebinds both grids to the archive's queries, resets the sort markers
 * and refreshes the footer, caption and comment. Mark changes go through LineMarks and repaint
 * only the check column, while sorting keeps one marker per column and shows it in the header.
 */
#include "orders/archive/archive_window.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "core/table_error.h"
#include "orders/archive/archive_columns.h"
#include "orders/archive/archive_lines_model.h"
#include "orders/archive/archive_mark_pictures.h"
#include "orders/archive/archive_sums_footer.h"

namespace torvix::orders {
namespace {

// Both grids share this setup: read-only, one whole row selected at a time, a fixed row height of
// one text line plus 6 pixels, and no row header.
QTableView* makeGrid(QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->hide();
    return grid;
}

// Flat tool button showing the drawn mark picture, with the command named in its hint.
QToolButton* makeMarkButton(MarkCommand command, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(markCommandPicture(command));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// The archive is opened for the data module's current supplier and customer, and for the kind of
// catalogue shown.
TForm1::TForm1(core::TdmVelmar& dm, core::Dialogs& dialogs, const core::Clock& clock,
               storage::TStoreTable& currentCatalogue, OrderKind catalogueKind, QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      catalogue_(currentCatalogue),
      archive_(dm, dialogs, clock, {dm.customer().idPost, dm.customer().idPok, catalogueKind}) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Список заявок"));
    resize(900, 640);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->addWidget(buildTop());
    Splitter1->addWidget(buildLines());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter1);
    connectControls();
    // Enter in a grid must not press a button: the first of them deletes the selected order.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

    Label4->setText(catalogueKind == OrderKind::Outlet ? QStringLiteral("Выбран прайс OUTLET")
                                                       : QStringLiteral("Выбран ОБЩИЙ прайс"));
    // open may throw; run then shows the error, and showArchiveState binds the grids to whatever
    // state the archive is left in.
    run([&] { archive_.open(); });
    showArchiveState();
}

// The grids go with the dialog's children, after the archive has closed the
// datasets they read: they are unbound first.
TForm1::~TForm1() {
    listModel_->setDataset(nullptr, {});
    linesModel_->setLines(nullptr);
}

QWidget* TForm1::buildTop() {
    auto* top = new QWidget(this);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Выберите заявку"), top));
    choice->addSpacing(16);
    choice->addWidget(new QLabel(QStringLiteral("Фильтр по состоянию:"), top));
    ComboBox1 = new QComboBox(top);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The item order must match the SOST values: "Не отправлен" at index 1 filters SOST = 0, and
    // "Архив" at index 6 filters SOST = 5.
    ComboBox1->addItems({QStringLiteral("Все"), QStringLiteral("Не отправлен"), QStringLiteral("Отправлен"),
                         QStringLiteral("Получен"), QStringLiteral("Обработан"), QStringLiteral("Отказ"),
                         QStringLiteral("Архив")});
    choice->addWidget(ComboBox1);
    Label4 = new QLabel(top);
    choice->addWidget(Label4);
    choice->addStretch();
    Button3 = new QPushButton(QStringLiteral("Удалить выбранную заявку"), top);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = new QPushButton(QStringLiteral("Закрыть"), top);
    Button1->setObjectName(QStringLiteral("Button1"));
    choice->addWidget(Button3);
    choice->addWidget(Button1);

    DBGridEhOrdersList = makeGrid(top);
    DBGridEhOrdersList->setObjectName(QStringLiteral("DBGridEhOrdersList"));
    listModel_ = new core::DatasetTableModel(this);
    DBGridEhOrdersList->setModel(listModel_);
    // The filter catches key releases, so moving through the list by keyboard also shows the
    // order.
    DBGridEhOrdersList->installEventFilter(this);

    Memo1 = new QPlainTextEdit(top);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // At most four text lines high, so a long comment cannot crowd out the list.
    Memo1->setMaximumHeight(Memo1->fontMetrics().height() * 4);

    auto* marks = new QHBoxLayout;
    Label2 = new QLabel(top);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    SpeedButton1 = makeMarkButton(MarkCommand::MarkAll, QStringLiteral("Пометить все"), top);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = makeMarkButton(MarkCommand::UnmarkAll, QStringLiteral("Снять все пометки"), top);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3 = makeMarkButton(MarkCommand::Invert, QStringLiteral("Инвертировать пометки"), top);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    Button2 = new QPushButton(QStringLiteral("Добавить в заказ помеченные"), top);
    Button2->setObjectName(QStringLiteral("Button2"));
    marks->addWidget(Label2);
    marks->addStretch();
    marks->addWidget(SpeedButton1);
    marks->addWidget(SpeedButton2);
    marks->addWidget(SpeedButton3);
    marks->addWidget(Button2);

    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choice);
    layout->addWidget(DBGridEhOrdersList);
    layout->addWidget(Memo1);
    layout->addLayout(marks);
    return top;
}

QWidget* TForm1::buildLines() {
    auto* bottom = new QWidget(this);
    DBGridEhCurOrder = makeGrid(bottom);
    DBGridEhCurOrder->setObjectName(QStringLiteral("DBGridEhCurOrder"));
    linesModel_ = new ArchiveLinesModel(this);
    DBGridEhCurOrder->setModel(linesModel_);
    // Clickable sections reach DBGridEhCurOrderTitleBtnClick, which sorts the lines.
    DBGridEhCurOrder->horizontalHeader()->setSectionsClickable(true);
    // The footer reads this grid's header and model to place and fill its labels.
    footer = new ArchiveSumsFooter(DBGridEhCurOrder, linesModel_, bottom);
    auto* layout = new QVBoxLayout(bottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DBGridEhCurOrder);
    layout->addWidget(footer);
    return bottom;
}

void TForm1::connectControls() {
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
    // A click on a row of the list shows that order at once.
    connect(DBGridEhOrdersList, &QTableView::clicked, this, &TForm1::showSelectedOrder);
    connect(DBGridEhCurOrder, &QTableView::clicked, this, &TForm1::DBGridEhCurOrderMouseUp);
    connect(DBGridEhCurOrder->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TForm1::DBGridEhCurOrderTitleBtnClick);
    // The three mark buttons share applyToMarks, which does nothing while no order is shown.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { applyToMarks(&LineMarks::markAll); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { applyToMarks(&LineMarks::unmarkAll); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { applyToMarks(&LineMarks::invert); });
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    // Closing accepts the dialog; the destructor then unbinds the grids before the archive closes
    // its queries.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Any key in the list shows the order it then stands on.
    if (watched == DBGridEhOrdersList && event->type() == QEvent::KeyRelease) showSelectedOrder();
    return QDialog::eventFilter(watched, event);
}

void TForm1::run(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        // A failed step may have closed a query the grids read: they follow
        // before the message box lets them paint.
        showArchiveState();
        dialogs_.errorWithDetail(QStringLiteral("Ошибка при работе с архивом заказов."),
                                 core::errorReason(e));
    }
}

void TForm1::showArchiveState() {
    // Both models are rebound on every call, so a query that was closed or reopened by the step
    // just run is read afresh. The lines model gets null while no order is shown.
    listModel_->setDataset(&archive_.list(), archiveListFields());
    linesModel_->setLines(archive_.orderShown() ? &archive_.lines() : nullptr);
    // Every column's marker returns to None and the header indicator hides, matching lines shown
    // in their unsorted order.
    sortMarkers_.assign(linesModel_->columnCount(), widgets::SortMarker::None);
    DBGridEhCurOrder->horizontalHeader()->setSortIndicatorShown(false);
    footer->refresh();
    Label2->setText(archive_.caption());
    Memo1->setPlainText(archive_.comment());
}

void TForm1::ComboBox1Change() {
    run([&] { archive_.setStateFilter(ComboBox1->currentIndex()); });
    showArchiveState();
}

void TForm1::showSelectedOrder() {
    // The view's current index was moved by the click or key. An invalid index means the list has
    // no row to show.
    const QModelIndex current = DBGridEhOrdersList->currentIndex();
    if (!current.isValid()) return;
    run([&] {
        // The dataset counts records from 1 and the view counts rows from 0, so row 0 is record 1.
        archive_.list().setRecNo(current.row() + 1);
        archive_.showSelectedOrder();
    });
    showArchiveState();
}

void TForm1::DBGridEhCurOrderMouseUp(const QModelIndex& index) {
    // Only clicks in the FLAG column toggle a mark; clicks elsewhere just select.
    if (!index.isValid() || !linesModel_->isCheckColumn(index.column())) return;
    const int row = index.row();
    applyToMarks([row](LineMarks& marks) { marks.toggle(row); });
}

void TForm1::applyToMarks(const std::function<void(LineMarks&)>& change) {
    if (!archive_.orderShown()) return;
    run([&] { change(archive_.marks()); });
    linesModel_->marksChanged();
}

void TForm1::DBGridEhCurOrderTitleBtnClick(int column) {
    // Sections beyond the marker vector, sized in showArchiveState, are ignored.
    if (column < 0 || column >= static_cast<int>(sortMarkers_.size())) return;
    // The clicked column's next marker is worked out from the one it shows now.
    const widgets::SortMarker marker = widgets::nextSortMarker(sortMarkers_[column]);
    bool sorted = false;
    run([&] { sorted = archive_.sortLines(linesModel_->fieldAt(column), marker); });
    // A refused sort (lines closed, unknown field or calculated field) leaves the markers and the
    // indicator as they were.
    if (!sorted) return;
    // Only one column carries a marker at a time.
    std::fill(sortMarkers_.begin(), sortMarkers_.end(), widgets::SortMarker::None);
    sortMarkers_[column] = marker;
    QHeaderView* header = DBGridEhCurOrder->horizontalHeader();
    header->setSortIndicatorShown(true);
    // Up is shown with Qt's descending indicator, and any other marker as ascending.
    header->setSortIndicator(column,
                             marker == widgets::SortMarker::Up ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The model is reloaded so the grid reads the lines in their new index order.
    linesModel_->reload();
}

void TForm1::Button2Click() {
    bool copied = false;
    run([&] {
        // has_value is false when no order with lines is shown. aboutToCopyLines fires only just
        // before lines are actually copied.
        copied = archive_.copyMarkedLines(catalogue_, [this] { emit aboutToCopyLines(); }).has_value();
    });
    // Emitted whenever copyMarkedLines gave a result, even one that reported missing codes.
    if (copied) emit currentOrderChanged();
}

void TForm1::Button3Click() {
    bool deleted = false;
    run([&] { deleted = archive_.deleteSelectedOrder(); });
    // On a refusal, or when no line was deleted, the window stays as it was. After a delete, the
    // archive has reopened the list and no order is shown.
    if (deleted) showArchiveState();
}

}  // namespace torvix::orders
