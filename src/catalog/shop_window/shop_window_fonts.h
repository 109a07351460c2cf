#pragma once

#include <QFont>
#include <cmath>

// The shop window's fonts are given as sizes in points of a 96-dpi screen
// (size 16 is a character cell of 21 pixels); pixel sizes keep the same look
// whatever the screen's resolution.
namespace torvix::catalog {

inline QFont shopWindowFont(QFont base, int pointSize, bool bold) {
    base.setPixelSize(static_cast<int>(std::lround(pointSize * 96.0 / 72.0)));
    base.setBold(bold);
    return base;
}

}  // namespace torvix::catalog
