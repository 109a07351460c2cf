/*
 * Draws the held picture centred in the contents rectangle, scaled down with its aspect kept only
 * when it is larger, and shows the caption label while the picture is null. The refresh label is a
 * child placed at the top left whose events the box filters, turning a press into
 * refreshPhotoRequested; a left double click emits slideRequested.
 */
#include "catalog/shop_window/product_info_photo_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace torvix::catalog {

ProductPhotoBox::ProductPhotoBox(QWidget* parent)
    : QFrame(parent),
      caption_(new QLabel(QStringLiteral("Нет фотографии"), this)),
      refreshLabel_(new QLabel(QStringLiteral("F3 - Обновить"), this)) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setMinimumSize(120, 90);
    caption_->setObjectName(QStringLiteral("photoCaption"));
    caption_->setAlignment(Qt::AlignCenter);
    // Transparent to the mouse, so a double click over the caption still reaches the box.
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    refreshLabel_->setObjectName(QStringLiteral("refreshPhotoLabel"));
    refreshLabel_->setCursor(Qt::PointingHandCursor);
    refreshLabel_->move(4, 2);
    // The box watches the label's events; see eventFilter.
    refreshLabel_->installEventFilter(this);
}

void ProductPhotoBox::setPicture(const QImage& picture) {
    picture_ = picture;
    caption_->setVisible(picture_.isNull());
    update();
}

void ProductPhotoBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(this);
    const QRect room = contentsRect();
    // An 800x600 picture in a 400x400 room becomes 400x300 and is drawn 50 pixels down; a smaller
    // picture keeps its size and is never enlarged.
    const QSize drawn = picture_.width() > room.width() || picture_.height() > room.height()
                            ? picture_.size().scaled(room.size(), Qt::KeepAspectRatio)
                            : picture_.size();
    const QRect target(room.x() + (room.width() - drawn.width()) / 2,
                       room.y() + (room.height() - drawn.height()) / 2, drawn.width(), drawn.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

void ProductPhotoBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit slideRequested();
}

bool ProductPhotoBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == refreshLabel_ && event->type() == QEvent::MouseButtonPress) {
        emit refreshPhotoRequested();
        // Returning true consumes the press, so the label itself gets no press event.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace torvix::catalog
