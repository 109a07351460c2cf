/*
 * Paints the small square pictures for a price list's row marks and caches them: paint draws one
 * mark from vector shapes onto a transparent pixmap, and markPicture paints each mark on its first
 * request and returns the stored copy after that.
 */
#include "catalog/price_list/mark_pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace torvix::catalog {
namespace {

// A body rounded and lowered by 2 pixels, a small bump on top, and a lens whose radius is a
// quarter of the width, drawn with whatever pen the caller set.
void camera(QPainter& p, const QRectF& r) {
    p.setBrush(QColor(0x45, 0x55, 0x64));
    p.drawRoundedRect(r.adjusted(0, 2, 0, 0), 2, 2);
    p.drawRect(QRectF(r.left() + 2, r.top() + 1, 3, 2));
    p.setBrush(QColor(0xBF, 0xE3, 0xFF));
    p.drawEllipse(QPointF(r.center().x(), r.center().y() + 1), r.width() / 4, r.width() / 4);
}

void page(QPainter& p, const QRectF& r) {
    p.setBrush(Qt::white);
    p.drawRect(r.adjusted(1, 0, -1, 0));
    p.setPen(QPen(QColor(0x3B, 0x6E, 0xA5), 1));
    for (int line = 0; line < 3; ++line)
        p.drawLine(QPointF(r.left() + 3, r.top() + 3 + line * 3),
                   QPointF(r.right() - 3, r.top() + 3 + line * 3));
}

// A head from the tip to the middle across the full width, then a shaft 4 pixels wide to the other
// edge; up puts the tip at the top.
void arrow(QPainter& p, const QRectF& r, bool up, const QColor& colour) {
    QPainterPath path;
    const qreal mid = r.center().x();
    if (up) {
        path.moveTo(mid, r.top());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(mid + 2, r.center().y());
        path.lineTo(mid + 2, r.bottom());
        path.lineTo(mid - 2, r.bottom());
        path.lineTo(mid - 2, r.center().y());
        path.lineTo(r.left(), r.center().y());
    } else {
        path.moveTo(mid, r.bottom());
        path.lineTo(r.right(), r.center().y());
        path.lineTo(mid + 2, r.center().y());
        path.lineTo(mid + 2, r.top());
        path.lineTo(mid - 2, r.top());
        path.lineTo(mid - 2, r.center().y());
        path.lineTo(r.left(), r.center().y());
    }
    path.closeSubpath();
    p.fillPath(path, colour);
}

void star(QPainter& p, const QRectF& r, const QColor& colour) {
    QPainterPath path;
    const QPointF c = r.center();
    const qreal outer = r.width() / 2, inner = outer * 0.45;
    // Ten points 36 degrees apart, starting at the top and alternating between the outer radius
    // and 0.45 of it, make a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const qreal radius = i % 2 ? inner : outer;
        const QPointF point(c.x() + radius * qCos(angle), c.y() + radius * qSin(angle));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    p.fillPath(path, colour);
}

void snowflake(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(0x1E, 0x88, 0xE5), 1.4));
    const QPointF c = r.center();
    // Three strokes through the centre, 60 degrees apart, give six spokes.
    for (int i = 0; i < 3; ++i) {
        const qreal angle = qDegreesToRadians(i * 60.0);
        const QPointF d(qCos(angle) * r.width() / 2, qSin(angle) * r.width() / 2);
        p.drawLine(c - d, c + d);
    }
}

QPixmap paint(GridMark mark) {
    QPixmap pixmap(kMarkSize, kMarkSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Inset by half a pixel so that 1-pixel strokes lie on pixel centres inside the pixmap.
    const QRectF r(0.5, 0.5, kMarkSize - 1, kMarkSize - 1);
    switch (mark) {
        case GridMark::Photo:
            camera(p, r);
            break;
        case GridMark::Description:
            // page switches to its own pen for the lines after drawing the outline, so this grey
            // pen draws only the page's border.
            p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
            page(p, r);
            break;
        case GridMark::PhotoAndDescription:
            p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
            page(p, r);
            // The pen goes back to none so the camera over the page's lower-left part is drawn
            // with no outline.
            p.setPen(Qt::NoPen);
            camera(p, QRectF(r.left(), r.center().y() - 1, r.width() * 0.6, r.height() * 0.55));
            break;
        case GridMark::Lowered:
            arrow(p, r, false, QColor(0x2E, 0x9E, 0x3E));
            break;
        case GridMark::Raised:
            arrow(p, r, true, QColor(0xD3, 0x2F, 0x2F));
            break;
        case GridMark::New:
            star(p, r, QColor(0x1E, 0x63, 0xD6));
            break;
        case GridMark::SpecialOffer:
            star(p, r, QColor(0xF5, 0x7C, 0x00));
            break;
        case GridMark::Seasonal:
            snowflake(p, r);
            break;
    }
    return pixmap;
}

}  // namespace

const QPixmap& markPicture(GridMark mark) {
    static QHash<int, QPixmap> pictures;
    auto found = pictures.find(static_cast<int>(mark));
    if (found == pictures.end()) found = pictures.insert(static_cast<int>(mark), paint(mark));
    return *found;
}

}  // namespace torvix::catalog
