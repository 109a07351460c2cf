/*
 * Builds the filter dialog with two tabbed pages: ticked mark boxes on one page, and a checkable
 * list of product groups on the other. The group list is read from the general catalogue table.
 * Ticking a box writes all box states into the AttributeFilter at once and emits filterChanged and
 * captionChanged. Every button closes through the overridden done, which asks closingFor what to
 * do for the button's result and the current page. Depending on the answer, done clears the boxes,
 * takes or clears the ticked groups, and closes or keeps the window open.
 */
#include "catalog/filters/form_filter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtMath>

#include "core/win1251_codec.h"
#include "storage/store_query.h"

namespace torvix::catalog {
namespace {

constexpr int kPictureSize = 16;

// The ":RefProductTableName" parameter is filled in fillGroups with the general catalogue's table
// file.
const char* const kGroupsQuery =
    "select distinct p.SNAMEGROUP as TG\r\n"
    "from :RefProductTableName p";

// Each AttributeBox value gets its own caption; the final return covers a value outside the
// enumeration.
QString boxCaption(AttributeBox box) {
    switch (box) {
        case AttributeBox::PriceLowered:
            return QStringLiteral("Снижение цены");
        case AttributeBox::PriceRaised:
            return QStringLiteral("Повышение цены");
        case AttributeBox::ProductOfTheMonth:
            return QStringLiteral("Товар месяца");
        case AttributeBox::Promotion:
            return QStringLiteral("Акция");
        case AttributeBox::HasPhoto:
            return QStringLiteral("Есть фото");
        case AttributeBox::HasDescription:
            return QStringLiteral("Есть описание товара");
        case AttributeBox::NewProduct:
            return QStringLiteral("Новинка");
        case AttributeBox::Seasonal:
            return QStringLiteral("Сезонный товар");
    }
    return {};
}

void drawArrow(QPainter& p, bool up, const QColor& colour) {
    // The arrow points up inside the 16-by-16 picture, with its tip at (8, 1) and its shaft down
    // to y = 15.
    QPolygonF arrow{{8, 1}, {15, 8}, {11, 8}, {11, 15}, {5, 15}, {5, 8}, {1, 8}};
    // The transform maps y to 16 − y, so the tip moves to (8, 15) and the arrow points down.
    if (!up) arrow = QTransform(1, 0, 0, -1, 0, 16).map(arrow);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    p.drawPolygon(arrow);
}

void drawStar(QPainter& p) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 7.5 : 3.2;
        // Ten points, 36° apart, starting straight up. Even points sit on the outer radius and odd
        // ones on the inner, which gives a five-pointed star.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
    }
    p.setPen(QColor(0xb0, 0x80, 0x00));
    p.setBrush(QColor(0xff, 0xc8, 0x00));
    p.drawPolygon(star);
}

void drawPercentBadge(QPainter& p) {
    p.setPen(QColor(0xc0, 0x20, 0x20));
    p.setBrush(QColor(0xff, 0xf0, 0x00));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 1.5));
    p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3.5, 3.5, 3, 3));
    p.drawEllipse(QRectF(9.5, 9.5, 3, 3));
}

void drawCamera(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x48, 0x58));
    p.drawRoundedRect(QRectF(0.5, 4, 15, 10), 2, 2);
    p.drawRect(QRectF(5, 2, 6, 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(4.5, 5.5, 7, 7));
    p.setBrush(QColor(0x30, 0x70, 0xc0));
    p.drawEllipse(QRectF(6, 7, 4, 4));
}

void drawPage(QPainter& p) {
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 0.5, 11, 15));
    p.setPen(QColor(0x30, 0x60, 0xb0));
    for (int y = 4; y <= 12; y += 3) p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
}

void drawNewBadge(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x90, 0x30));
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
    p.setPen(QPen(Qt::white, 1.6));
    p.drawPolyline(QPolygonF{{5, 11}, {5, 5}, {11, 11}, {11, 5}});
}

void drawSun(QPainter& p) {
    p.setPen(QPen(QColor(0xf0, 0x80, 0x00), 1.4));
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        p.drawLine(QPointF(8 + 5.2 * std::cos(angle), 8 + 5.2 * std::sin(angle)),
                   QPointF(8 + 7.5 * std::cos(angle), 8 + 7.5 * std::sin(angle)));
    }
    p.setBrush(QColor(0xff, 0xc0, 0x20));
    p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
}

// The small picture beside each box, drawn here: the kind of mark it chooses.
QIcon boxPicture(AttributeBox box) {
    // Starts from a transparent pixmap, so only the drawn mark shows beside the check box caption.
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (box) {
        case AttributeBox::PriceLowered:
            drawArrow(p, false, QColor(0x20, 0xa0, 0x40));
            break;
        case AttributeBox::PriceRaised:
            drawArrow(p, true, QColor(0xd0, 0x30, 0x30));
            break;
        case AttributeBox::ProductOfTheMonth:
            drawStar(p);
            break;
        case AttributeBox::Promotion:
            drawPercentBadge(p);
            break;
        case AttributeBox::HasPhoto:
            drawCamera(p);
            break;
        case AttributeBox::HasDescription:
            drawPage(p);
            break;
        case AttributeBox::NewProduct:
            drawNewBadge(p);
            break;
        case AttributeBox::Seasonal:
            drawSun(p);
            break;
    }
    return QIcon(pixmap);
}

// autoDefault is switched off so Enter does not press a button by itself. A click calls done with
// the button's result, which runs the override below rather than closing straight away.
QPushButton* closeButton(const QString& caption, QDialog* dialog, int result) {
    auto* button = new QPushButton(caption);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
    return button;
}

// The leading stretch pushes the buttons to the right edge of the row.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    return row;
}

}  // namespace

TForm2::TForm2(AttributeFilter& filter, const QString& generalCatalogueFile, const QString& notes,
               QWidget* parent)
    : QDialog(parent), filter_(filter) {
    setWindowTitle(QStringLiteral("Фильтр"));
    // Only the title hint is set on top of the customize hint, so the usual title-bar buttons are
    // not requested and the window's own buttons do the closing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    pages_ = new QTabWidget;
    // marksPage_ is kept so that done can tell whether the marks page is the current tab.
    marksPage_ = createMarksPage(notes);
    pages_->addTab(marksPage_, QStringLiteral("Фильтр по признакам"));
    pages_->addTab(createGroupsPage(generalCatalogueFile),
                   QStringLiteral("Множественный фильтр  по товарным группам"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(560, 420);
}

QWidget* TForm2::createMarksPage(const QString& notes) {
    auto* page = new QWidget;
    auto* boxColumn = new QVBoxLayout;
    // The boxes start from the filter's current state, not from unticked.
    const BoxStates ticked = filter_.tickedBoxes();
    for (int index = 0; index < kAttributeBoxCount; ++index) {
        const auto box = static_cast<AttributeBox>(index);
        auto* checkBox = new QCheckBox(boxCaption(box));
        checkBox->setIcon(boxPicture(box));
        checkBox->setChecked(ticked[index]);
        // clicked, not toggled: unticking the boxes from here never calls
        // the handler, so an application cannot start another.
        connect(checkBox, &QCheckBox::clicked, this, &TForm2::applyBoxes);
        boxColumn->addWidget(checkBox);
        // boxes_ is indexed by the AttributeBox value; boxStates and clearBoxes depend on that
        // order.
        boxes_[index] = checkBox;
    }
    boxColumn->addStretch();

    auto* memo = new QPlainTextEdit(notes);
    memo->setReadOnly(true);
    auto* content = new QHBoxLayout;
    content->addLayout(boxColumn);
    content->addWidget(memo, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(content);
    // "Отменить" closes with ResultAbort and "Закрыть" with Rejected; done decides what each of
    // them means.
    layout->addLayout(buttonRow({closeButton(QStringLiteral("Отменить"), this, ResultAbort),
                                 closeButton(QStringLiteral("Закрыть"), this, QDialog::Rejected)}));
    return page;
}

QWidget* TForm2::createGroupsPage(const QString& generalCatalogueFile) {
    auto* page = new QWidget;
    groupList_ = new QListWidget;
    // groupList_ must exist before fillGroups adds items to it.
    fillGroups(generalCatalogueFile);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Товарные группы")));
    layout->addWidget(groupList_, 1);
    // "Применить", "Отменить" and "Выход" give ResultApply, ResultAbort and ResultIgnore
    // respectively.
    layout->addLayout(buttonRow({closeButton(QStringLiteral("Применить"), this, ResultApply),
                                 closeButton(QStringLiteral("Отменить"), this, ResultAbort),
                                 closeButton(QStringLiteral("Выход"), this, ResultIgnore)}));
    return page;
}

void TForm2::fillGroups(const QString& generalCatalogueFile) {
    storage::TStoreQuery qvTG;
    qvTG.name = "qvTG";
    qvTG.readOnly = true;
    qvTG.setSQL(kGroupsQuery);
    // The table file name is passed as UTF-8 bytes from toStdString; if the engine cannot read the
    // file, open throws storage::StoreError.
    qvTG.paramByName("RefProductTableName").setString(generalCatalogueFile.toStdString());
    qvTG.open();
    // The field is looked up once and read again on each row as the query moves.
    const storage::Field& tg = qvTG.fieldByName("TG");
    for (qvTG.first(); !qvTG.eof(); qvTG.next()) {
        // Group names are decoded from Windows-1251 and trimmed, and blank names are skipped, so
        // the trimmed text is what is matched against the filter's groups.
        const QString group = core::win1251::toQString(tg.asString()).trimmed();
        if (group.isEmpty()) continue;
        auto* item = new QListWidgetItem(group, groupList_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // A group already chosen in the filter starts ticked.
        item->setCheckState(filter_.groups().contains(group) ? Qt::Checked : Qt::Unchecked);
    }
}

// Snapshot of every box in AttributeBox order.
BoxStates TForm2::boxStates() const {
    BoxStates ticked{};
    for (int index = 0; index < kAttributeBoxCount; ++index) ticked[index] = boxes_[index]->isChecked();
    return ticked;
}

// The filter receives the whole set of states, not just the box that was clicked.
void TForm2::applyBoxes() {
    filter_.applyBoxes(boxStates());
    apply();
}

// setChecked does not emit clicked, so the boxes are unticked without re-entering applyBoxes, and
// the filter is then applied only once.
void TForm2::clearBoxes() {
    for (QCheckBox* box : boxes_) box->setChecked(false);
    applyBoxes();
}

// Ticked groups are returned in list order.
QStringList TForm2::tickedGroups() const {
    QStringList groups;
    for (int row = 0; row < groupList_->count(); ++row) {
        const QListWidgetItem* item = groupList_->item(row);
        if (item->checkState() == Qt::Checked) groups << item->text();
    }
    return groups;
}

// The filter is cleared first, and then the list items are unticked to match before filterChanged
// is emitted.
void TForm2::clearGroups() {
    filter_.clearGroups();
    for (int row = 0; row < groupList_->count(); ++row) groupList_->item(row)->setCheckState(Qt::Unchecked);
    apply();
}

// filterChanged comes first so the grid filters again before the button caption is updated.
void TForm2::apply() {
    emit filterChanged();
    emit captionChanged(filter_.filterButtonCaption());
}

// Any result other than ResultApply or ResultAbort, including Rejected and ResultIgnore, is
// treated as Other.
void TForm2::done(int result) {
    const FilterWindowResult kind = result == ResultApply   ? FilterWindowResult::Apply
                                    : result == ResultAbort ? FilterWindowResult::Abort
                                                            : FilterWindowResult::Other;
    const FilterWindowClosing closing = closingFor(kind, pages_->currentWidget() == marksPage_);
    if (closing.clearBoxes) clearBoxes();
    switch (closing.groups) {
        case FilterWindowClosing::Groups::Keep:
            break;
        case FilterWindowClosing::Groups::TakeTicked:
            filter_.setGroups(tickedGroups());
            apply();
            break;
        case FilterWindowClosing::Groups::Clear:
            clearGroups();
            break;
    }
    // Sent on every close, even when the groups are kept, so the toolbar caption always matches
    // the filter.
    emit captionChanged(filter_.filterButtonCaption());
    // When closingFor keeps the window open, the base done is skipped and the dialog stays shown.
    if (!closing.keepOpen) QDialog::done(result);
}

}  // namespace torvix::catalog
