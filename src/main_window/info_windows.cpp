/*
 * Builds and runs the two modal help windows: the list of keys and the about box. Each window is a
 * QDialog on the stack. Its layouts and labels are parented to it and freed with it, and exec
 * blocks until OK accepts the dialog. A local helper paints the about box's 64-pixel emblem.
 */
#include "main_window/info_windows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace torvix::main_window {
namespace {

// The program's emblem for the about box: a gear on the company's colour.
QPixmap emblem() {
    // On a transparent 64×64 pixmap, a rounded square inset by 2 with corner radius 10 is drawn
    // first. Then the origin moves to the centre at (32, 32).
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1F, 0x4E, 0x8C));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setBrush(Qt::white);
    p.translate(32, 32);
    // Eight 8×10 teeth are drawn, each straight up from the centre, with the painter turned 45
    // degrees after each one. Eight turns of 45 make 360, so the teeth go evenly round.
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.drawRect(QRectF(-4, -24, 8, 10));
        p.rotate(45);
    }
    // A white disc of radius 16 joins the inner ends of the teeth. A disc of radius 7 in the
    // background colour is then painted over its middle.
    p.drawEllipse(QPointF(0, 0), 16, 16);
    p.setBrush(QColor(0x1F, 0x4E, 0x8C));
    p.drawEllipse(QPointF(0, 0), 7, 7);
    return pixmap;
}

}  // namespace

void showHotKeys(QWidget* parent) {
    QDialog box(parent);
    box.setWindowTitle(QStringLiteral("Клавиши управления"));
    // The window is filled with the palette's tooltip base colour. setAutoFillBackground is what
    // makes the Window colour get painted at all.
    box.setAutoFillBackground(true);
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    box.setPalette(palette);
    auto* layout = new QVBoxLayout(&box);
    auto* keys = new QGridLayout;
    // Each key and description pair is a UTF-8 literal. They are laid out one per grid row, with
    // the key in bold in column 0 and the text in column 1.
    const std::pair<const char*, const char*> rows[] = {
        {"Ctrl+Home", "- переход в начало таблицы;"},
        {"Ctrl+End", "- переход в конец таблицы;"},
        {"Home", "- переход в начало строки;"},
        {"End", "- переход в конец строки;"},
        {"Стрелки", "- перемещение по таблице;"},
        {"Enter", "- приступить к набору товара;"},
        {"Ctrl+Enter", "- посмотреть фотографию товара;"},
        {"Ctrl+Del", "- удалить выбранную позицию из формы заказа;"},
        {"Tab", "- перемещение между элементами окна вперед;"},
        {"Shift+Tab", "- перемещение между элементами окна назад;"},
        {"Ctrl+N", "- создать новый заказ;"},
        {"Ctrl+O", "- открыть существующий заказ;"},
        {"Ctrl+Shift+F", "- поиск товара по артикулу или коду;"},
        {"Ctrl+V", "- вставить строки заказа (на странице заявки)."},
    };
    int row = 0;
    for (const auto& [key, text] : rows) {
        auto* keyLabel = new QLabel(QString::fromUtf8(key));
        QFont bold = keyLabel->font();
        bold.setBold(true);
        keyLabel->setFont(bold);
        keys->addWidget(keyLabel, row, 0);
        keys->addWidget(new QLabel(QString::fromUtf8(text)), row, 1);
        ++row;
    }
    layout->addLayout(keys);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // OK accepts the dialog, which returns from exec.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.exec();
}

void showAboutBox(QWidget* parent) {
    QDialog box(parent);
    box.setWindowTitle(QStringLiteral(" О программе"));
    auto* layout = new QGridLayout(&box);
    auto* picture = new QLabel;
    picture->setPixmap(emblem());
    // The emblem spans the three text rows in column 0 and is aligned to the top; the OK row below
    // spans both columns.
    layout->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(new QLabel(QStringLiteral("Программа удаленного составления заказов по прайс-листу.")),
                      0, 1);
    layout->addWidget(new QLabel(QStringLiteral("КВТ-Заказ. Версия 2.0.5.2")), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("ГК \"КВТ\"")), 2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons, 3, 0, 1, 2);
    box.exec();
}

}  // namespace torvix::main_window
