/*
 * A self-painted column of category buttons, one row per entry of shopCategories, given a fixed
 * size from its size hint at construction. Presses and the Up and Down keys only emit
 * categoryClicked with a row; the highlighted row changes only when setChosenRow is called.
 */
#include "catalog/shop_window/shop_window_category_buttons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "catalog/shop_window/shop_window_catalogue.h"
#include "catalog/shop_window/shop_window_fonts.h"

namespace torvix::catalog {
namespace {

// The height of one button; five categories give a widget 235 pixels high.
constexpr int kRowHeight = 47;
constexpr int kNarrowestButton = 160;
constexpr int kTextTop = 14;
constexpr int kTextEndMargin = 8;

int rowCount() {
    return static_cast<int>(shopCategories().size());
}

}  // namespace

ShopWindowCategoryButtons::ShopWindowCategoryButtons(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StringGrid3"));
    setFocusPolicy(Qt::StrongFocus);
    // The size is fixed from the font in effect at construction.
    setFixedSize(sizeHint());
}

// Wide enough for every text at its offset, whatever font stands in for the
// one the offsets were chosen for.
QSize ShopWindowCategoryButtons::sizeHint() const {
    // With offset 8, a text advance of 120 and margin 8, the need is 136, so the width stays at
    // the 160 minimum.
    const QFontMetrics metrics(shopWindowFont(font(), 16, true));
    int width = kNarrowestButton;
    for (const ShopCategory& category : shopCategories())
        width = std::max(
            width, category.textOffset + metrics.horizontalAdvance(category.buttonText) + kTextEndMargin);
    return {width, kRowHeight * rowCount()};
}

void ShopWindowCategoryButtons::setChosenRow(int row) {
    chosenRow_ = row;
    update();
}

void ShopWindowCategoryButtons::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(shopWindowFont(font(), 16, true));
    const int ascent = painter.fontMetrics().ascent();
    for (int row = 0; row < rowCount(); ++row) {
        const ShopCategory& category = shopCategories()[static_cast<std::size_t>(row)];
        const QRect button(0, row * kRowHeight, width(), kRowHeight);
        const bool pressed = row == chosenRow_;
        // The chosen row is drawn darker and with its bevel reversed, so it looks pressed.
        painter.fillRect(button, pressed ? category.colour.darker(115) : category.colour);
        // A bevel: light above and left, dark below and right; reversed when pressed.
        const QColor light = category.colour.lighter(145);
        const QColor dark = category.colour.darker(160);
        const QRect edge = button.adjusted(0, 0, -1, -1);
        painter.setPen(pressed ? dark : light);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(pressed ? light : dark);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
        painter.setPen(Qt::white);
        const int shift = pressed ? 1 : 0;
        // The baseline is the row top plus 14 plus the ascent, which puts the text top 14 pixels
        // below the button top; a pressed button shifts the text one pixel right and down.
        painter.drawText(category.textOffset + shift, button.top() + kTextTop + ascent + shift,
                         category.buttonText);
    }
    // The dotted focus frame, inset inside the chosen button, is drawn only while the widget has
    // focus.
    if (hasFocus() && chosenRow_ >= 0) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(QRect(0, chosenRow_ * kRowHeight, width(), kRowHeight).adjusted(3, 3, -4, -4));
    }
}

void ShopWindowCategoryButtons::mousePressEvent(QMouseEvent* event) {
    // The row comes from integer division, so y 100 gives row 2; a y below the last row fails the
    // range check.
    const int row = static_cast<int>(event->position().y()) / kRowHeight;
    if (event->button() == Qt::LeftButton && row >= 0 && row < rowCount()) emit categoryClicked(row);
}

void ShopWindowCategoryButtons::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With no chosen row (-1), both Down and Up clamp to row 0; at either end the row does not
    // change, so nothing is emitted.
    const int row = std::clamp(chosenRow_ + step, 0, rowCount() - 1);
    if (row != chosenRow_) emit categoryClicked(row);
}

}  // namespace torvix::catalog
