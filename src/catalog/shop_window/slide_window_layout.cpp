/*
 * Computes where the slide window puts its photo, description panel and logo, and builds its
 * caption.
 */
#include "catalog/shop_window/slide_window_layout.h"

namespace torvix::catalog {
namespace {

constexpr int kPanelBesidePhoto = 203;
constexpr int kEdgeWithoutPhoto = 5;

}  // namespace

SlideLayout slideLayoutFor(QSize window, QSize photo, bool hasDescription) {
    SlideLayout layout;
    layout.photoVisible = !photo.isEmpty();
    layout.panelVisible = hasDescription;
    int photoAreaWidth = window.width();
    if (hasDescription) {
        // Beside a photo, the panel is 203 pixels wide at the right. Without a photo, it fills the
        // window except for 5 pixels at the left.
        const int panelWidth = layout.photoVisible ? kPanelBesidePhoto : window.width() - kEdgeWithoutPhoto;
        layout.panel = QRect(window.width() - panelWidth, 0, panelWidth, window.height());
        photoAreaWidth -= panelWidth;
    }
    if (layout.photoVisible) {
        // Example: a 1280 x 1024 window and an 800 x 600 photo with a description put the panel at
        // x 1077; the photo is scaled into 1077 x 1024 as 1077 x 807 and placed at (0, 108).
        const QSize drawn = photo.scaled(QSize(photoAreaWidth, window.height()), Qt::KeepAspectRatio);
        layout.photo = QRect(
            QPoint((photoAreaWidth - drawn.width()) / 2, (window.height() - drawn.height()) / 2), drawn);
    }
    return layout;
}

QRect slideLogoPlacement(const QRect& photo, QSize logo) {
    // The logo's bottom-right corner meets the photo's bottom-right corner.
    return QRect(QPoint(photo.x() + photo.width() - logo.width(), photo.y() + photo.height() - logo.height()),
                 logo);
}

QString slideCaption(const QString& productName, std::int64_t code) {
    // The name, two spaces and the code in brackets, as in "Tea  [42]".
    return productName + QStringLiteral("  [%1]").arg(code);
}

}  // namespace torvix::catalog
