#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

// How the slide window divides itself between the photo and the description.
namespace torvix::catalog {

struct SlideLayout {
    bool photoVisible = false;
    bool panelVisible = false;
    QRect photo;  // the photo as drawn: centred in its area, stretched in proportion
    QRect panel;  // the description panel at the right
};

// The panel is 203 pixels wide beside a photo and fills the window (less a
// 5-pixel edge) without one. An empty photo size means no photo.
SlideLayout slideLayoutFor(QSize window, QSize photo, bool hasDescription);

// Where the logo goes: its bottom-right corner on the photo's.
QRect slideLogoPlacement(const QRect& photo, QSize logo);

// The product's name followed by "  [code]".
QString slideCaption(const QString& productName, std::int64_t code);

}  // namespace torvix::catalog
