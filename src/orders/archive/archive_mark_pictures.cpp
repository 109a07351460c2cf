/*
 * Draws each mark button's picture at run time: a transparent 16-pixel square with two small check
 * boxes, one above the other, each with a grey line to its right. MarkCommand picks which boxes
 * are ticked.
 */
#include "orders/archive/archive_mark_pictures.h"

#include <QPainter>
#include <QPixmap>

namespace torvix::orders {
namespace {

constexpr int kSize = 16;

void drawBox(QPainter& painter, int top, bool ticked) {
    const QRect box(2, top, 6, 6);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    if (ticked) {
        painter.setPen(QPen(QColor(0, 128, 0), 1.5));
        painter.drawLine(box.left() + 1, box.center().y(), box.center().x(), box.bottom() - 1);
        painter.drawLine(box.center().x(), box.bottom() - 1, box.right() + 1, box.top() - 1);
    }
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawLine(11, top + 3, kSize - 1, top + 3);
}

}  // namespace

QIcon markCommandPicture(MarkCommand command) {
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // MarkAll ticks both boxes and UnmarkAll ticks neither. Invert ticks only the upper one, so a
    // ticked box stands next to an empty one.
    const bool upper = command != MarkCommand::UnmarkAll;
    const bool lower = command == MarkCommand::MarkAll;
    drawBox(painter, 1, upper);
    drawBox(painter, 9, lower);
    return QIcon(picture);
}

}  // namespace torvix::orders
