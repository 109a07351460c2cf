/*
 * Opens and runs the single slide window that shows a product's photo and description. showSlide
 * gathers the product's photo path and description and decodes the photo. It then builds a
 * SlideWindow and records it in a static guarded pointer, which openSlide returns and which clears
 * itself when the window deletes itself on closing. The window places its photo, description panel
 * and logo through the slide layout functions at every resize. It closes at the first key, click
 * or loss of activation.
 */
#include "catalog/shop_window/slide_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "catalog/photo_directory.h"
#include "catalog/shop_window/jpeg_image.h"
#include "catalog/shop_window/product_info_content.h"
#include "catalog/shop_window/slide_window_layout.h"
#include "core/ports.h"
#include "storage/store_error.h"

namespace torvix::catalog {
namespace {

// A QPointer turns null once the slide is deleted, which lets the next showSlide open another.
QPointer<SlideWindow>& currentSlide() {
    static QPointer<SlideWindow> slide;
    return slide;
}

// The program's mark in the photo's corner: a small white badge with its name.
QPixmap slideLogo() {
    // A 78 x 24 transparent pixmap holding a rounded, mostly opaque white badge with a blue
    // outline and bold centred text.
    QPixmap logo(78, 24);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath badge;
    badge.addRoundedRect(QRectF(0.5, 0.5, 77, 23), 6, 6);
    painter.fillPath(badge, QColor(255, 255, 255, 210));
    painter.setPen(QColor(30, 60, 140));
    painter.drawPath(badge);
    QFont font;
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Torvix"));
    return logo;
}

}  // namespace

QWidget* openSlide() {
    return currentSlide();
}

bool showSlide(std::int64_t code, const QString& productName, const PhotoDirectory& photos,
               DescriptionIndex& descriptions, core::Dialogs& dialogs, QWidget* parent) {
    // Only one slide at a time: while one is open, nothing is opened or reported.
    if (currentSlide()) return false;
    // The photo file name is taken first, because the failure message names it.
    const QString photoFile = photos.photoPath(code);
    const auto fail = [&] {
        dialogs.information(QStringLiteral("Воспроизвести слайд ") + photoFile +
                            QStringLiteral(" не удалось."));
        return false;
    };
    ProductInfoContent content;
    try {
        content = productInfoOf(code, photos, descriptions);
    } catch (const storage::StoreError&) {
        // A StoreError while reading the product's information is reported through the dialogs,
        // not passed on.
        return fail();
    }
    QImage photo;
    if (!content.photoPath.isEmpty()) {
        photo = decodeJpegFile(content.photoPath).image;
        // A photo path that does not decode counts as a failure, even when a description exists.
        if (photo.isNull()) return fail();
    }
    // With neither a photo nor a description, this returns false and shows no message.
    if (photo.isNull() && !content.description) return false;
    auto* slide = new SlideWindow(photo, content.description, slideCaption(productName, code), parent);
    // Recorded before showing, so openSlide sees the slide at once.
    currentSlide() = slide;
    slide->showMaximized();
    // A tool window is not given the keyboard by every window manager: the
    // keys meant for the slide would move the grid behind it.
    slide->raise();
    slide->activateWindow();
    slide->setFocus(Qt::ActiveWindowFocusReason);
    return true;
}

SlideWindow::SlideWindow(const QImage& photo, const std::optional<QString>& description,
                         const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      photo_(photo),
      panel_(new QWidget(this)),
      logo_(new QLabel(this)),
      hasDescription_(description.has_value()) {
    // The window deletes itself when closed, which also clears currentSlide.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    // The window is grey around the photo; the description keeps the usual colours.
    const QPalette usual = palette();
    QPalette grey = usual;
    grey.setColor(QPalette::Window, Qt::gray);
    setAutoFillBackground(true);
    setPalette(grey);

    panel_->setObjectName(QStringLiteral("slideDescription"));
    panel_->setAutoFillBackground(true);
    panel_->setPalette(usual);
    auto* title = new QLabel(QStringLiteral("Информация о товаре"), panel_);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* text = new QPlainTextEdit(description.value_or(QString()), panel_);
    text->setReadOnly(true);
    // Keys reach the window, which closes on any of them.
    text->setFocusPolicy(Qt::NoFocus);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->addWidget(title);
    panelLayout->addWidget(text, 1);
    // Hidden without a description; the layout then gives it no rectangle.
    panel_->setVisible(hasDescription_);

    logo_->setObjectName(QStringLiteral("slideLogo"));
    logo_->setPixmap(slideLogo());
    // Hidden without a photo, because it is placed in the photo's corner.
    logo_->setVisible(!photo_.isNull());
    // A click on the logo closes the window like a click on the photo.
    logo_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SlideWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // photoRect_ is kept for paintEvent, which draws the photo scaled into it.
    const SlideLayout layout = slideLayoutFor(size(), photo_.size(), hasDescription_);
    photoRect_ = layout.photo;
    panel_->setGeometry(layout.panel);
    logo_->setGeometry(slideLogoPlacement(layout.photo, logo_->pixmap().size()));
}

void SlideWindow::paintEvent(QPaintEvent*) {
    if (photo_.isNull()) return;
    QPainter painter(this);
    // The photo is scaled into photoRect_, so smooth transformation keeps it from looking jagged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(photoRect_, photo_);
}

void SlideWindow::keyPressEvent(QKeyEvent*) {
    close();
}

void SlideWindow::mousePressEvent(QMouseEvent*) {
    close();
}

void SlideWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // wasActive_ makes the window close only when it loses an activation it once had, so an
    // activation change before it first becomes active does not close it.
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        wasActive_ = true;
    else if (wasActive_)
        close();
}

}  // namespace torvix::catalog
